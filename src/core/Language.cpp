// The language table by the current language, the desktop locale as a language id, and the change listeners.
#include "core/Language.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/Constant.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"

namespace {

// Picks the language id from the stored choice or the desktop locale, then serves texts and the
// font for it. GetInstance runs Init on first use, so GetText and GetFont need no setup by the
// caller. Set switches the id and font, stores the choice and then calls the change listeners,
// which can fetch their texts again.
std::string Lowercase(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, which a plain char above 127 may be, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "zh_Hant_TW.UTF-8@euro" -> {"zh", "hant", "tw"}: the codeset and modifier say nothing of the language.
std::vector<std::string> LocaleParts(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= locale.size()) {
    const size_t end = locale.find_first_of("_-", start);
    const std::string_view part = locale.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Doubled or trailing separators give empty parts, which are dropped: "zh__TW" still yields
    // "zh", "tw".
    if (!part.empty()) parts.push_back(Lowercase(part));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

bool HasPart(const std::vector<std::string>& parts, std::initializer_list<std::string_view> wanted) {
  // Starts at 1 because part 0 is the language itself: the "my" of a language code must not pass
  // for a region.
  for (size_t i = 1; i < parts.size(); ++i) {
    for (std::string_view w : wanted) {
      if (parts[i] == w) return true;
    }
  }
  return false;
}

int ChineseVariant(const std::vector<std::string>& parts) {
  // Traditional is tested first and wins when parts disagree: "zh_Hant_CN" is traditional. A bare
  // "zh" matches neither list and stays kChinese, which MapInitialId turns into simplified.
  if (HasPart(parts, {"hant", "tw", "hk", "mo"})) return Language::kChineseTraditional;
  if (HasPart(parts, {"hans", "cn", "sg", "my"})) return Language::kChineseSimplified;
  return Language::kChinese;
}

}  // namespace

Language& Language::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<Language>();
    platform::Singletons::Register([] { m_instance.reset(); });
    m_instance->Init();
  }
  return *m_instance;
}

void Language::Init() {
  m_id = MapInitialId(StoredId());
  LoadFont();
  spdlog::debug("language {}", m_id);
}

// Every language of the settings list keeps its own id (the table has a column for each,
// traditional Chinese included), so a choice and a desktop locale hold across starts.
int Language::MapInitialId(int id) {
  switch (id) {
    case kChinese:
      return kChineseSimplified;
    case kIndonesian:
    case kJapanese:
    case kPortuguese:
    case kRussian:
    case kChineseSimplified:
    case kChineseTraditional:
      return id;
    default:
      return kEnglish;
  }
}

std::string Language::GetText(std::string_view id) {
  const TLanguage* row = Configs::TLanguages.Find(id);
  // A missing row returns the id behind a marker, so the gap shows on screen instead of an empty
  // label.
  if (!row) return kMissingText + std::string(id);
  return ColumnFor(*row, GetInstance().m_id);
}

const std::string& Language::GetFont() { return GetInstance().m_fonts; }

void Language::Set(int id) {
  m_id = id;
  LoadFont();
  platform::KeyValueStore::Current().SetInt(Constant::LOCAL_LANUAGE_ID, id);
  spdlog::debug("language set to {}", id);
  // Raised last, so listeners that call GetText or GetFont already get the new language.
  m_transformHandle.Invoke();
}

int Language::StoredId() {
  // The locale is only the default; an id stored by Set takes precedence.
  return platform::KeyValueStore::Current().GetInt(Constant::LOCAL_LANUAGE_ID, SystemLanguage());
}

int Language::SystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty is passed over, so LC_ALL="" lets LANG decide.
    if (value && *value) return LanguageFromLocale(value);
  }
  return kEnglish;
}

int Language::LanguageFromLocale(std::string_view locale) {
  const std::vector<std::string> parts = LocaleParts(locale);
  if (parts.empty()) return kEnglish;
  const std::string& language = parts.front();
  if (language == "zh") return ChineseVariant(parts);
  if (language == "id" || language == "in") return kIndonesian;  // "in" is the old code
  if (language == "ja") return kJapanese;
  if (language == "pt") return kPortuguese;
  if (language == "ru") return kRussian;
  // Other languages end here, as does the plain "C" locale.
  return kEnglish;
}

const std::string& Language::ColumnFor(const TLanguage& row, int id) {
  switch (id) {
    case kChinese:
    case kChineseSimplified:
      return row.L_ZH_CN;
    case kChineseTraditional:
      return row.L_ZH_TW;
    case kIndonesian:
      return row.L_ID;
    case kJapanese:
      return row.L_JP;
    case kPortuguese:
      return row.L_PT;
    case kRussian:
      return row.L_RU;
    default:
      return row.L_EN;
  }
}

// Japanese and the two Chinese scripts draw their characters with the face of their
// region: many kanji and hanzi have shapes of their own in each.
const std::string& Language::FontFor(int id) {
  static const std::string common = kFontCommon;
  static const std::string russian = kFontRu;
  static const std::string japanese = kFontJapanese;
  static const std::string simplified = kFontChineseSimplified;
  static const std::string traditional = kFontChineseTraditional;
  switch (id) {
    case kRussian:
      return russian;
    case kJapanese:
      return japanese;
    case kChinese:
    case kChineseSimplified:
      return simplified;
    case kChineseTraditional:
      return traditional;
    default:
      return common;
  }
}
