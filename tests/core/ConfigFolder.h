// A throwaway assets folder with hand-written configuration tables, for the loader tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/Resources.h"
#include "support/TestSupport.h"

class ConfigFolder {
 public:
  static constexpr std::string_view kTables[] = {"Player", "Life",     "Life2", "Achive", "Task",
                                                 "Activity", "Sound", "Language", "G003",   "G00301"};

  // Points the resources at an empty folder with every table present as "[]".
  ConfigFolder() : m_root(testsupport::TempDir() / "assets") {
    std::filesystem::create_directories(m_root / "Config");
    for (std::string_view table : kTables) Write(table, "[]");
    platform::Resources::SetRoot(m_root);
  }
  ~ConfigFolder() { platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS); }
  ConfigFolder(const ConfigFolder&) = delete;
  ConfigFolder& operator=(const ConfigFolder&) = delete;

  void Write(std::string_view table, std::string_view text) const {
    std::ofstream(m_root / "Config" / (std::string(table) + ".json")) << text;
  }
  void Remove(std::string_view table) const { std::filesystem::remove(m_root / "Config" / (std::string(table) + ".json")); }

 private:
  std::filesystem::path m_root;
};
