// Helpers of the localisation tests: a desktop locale set for one test, and a text row with one word per column.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "core/ConfigRecords.h"

namespace localetest {

// Sets the locale variables for the test's lifetime (an empty value unsets one) and puts them back after.
class ScopedLocale {
 public:
  ScopedLocale(const char* lang, const char* lcAll = "", const char* lcMessages = "") {
    Apply("LANG", lang);
    Apply("LC_ALL", lcAll);
    Apply("LC_MESSAGES", lcMessages);
  }
  ~ScopedLocale() {
    for (const Saved& saved : m_saved) {
      if (saved.value) {
        setenv(saved.name, saved.value->c_str(), 1);
      } else {
        unsetenv(saved.name);
      }
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };

  void Apply(const char* name, const char* value) {
    const char* old = std::getenv(name);
    m_saved[m_count++] = {name, old ? std::optional<std::string>(old) : std::nullopt};
    if (*value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

  Saved m_saved[3] = {};
  int m_count = 0;
};

// A row whose every column holds its own name ("L_ZH_CN" -> "zh_cn"), to see which column a language reads.
inline TLanguage ColumnNamesRow(const std::string& id) {
  return TLanguage{id, "zh_cn", "zh_tw", "en", "id", "hi", "pt", "jp", "ru"};
}

}  // namespace localetest
