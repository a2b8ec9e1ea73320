// The current language: its id, its font, the texts of the language table and the listeners told of a change.
//
// Ids are the system-language codes the device reports (10 English, 40 simplified Chinese,
// 30 Russian, ...). The stored id (or, when none is stored, the desktop's locale) is
// mapped once, on first use: 6 becomes 40; 20, 22, 28, 30, 40 and 41 stay (each reads its
// own column, 41 the traditional one); anything else becomes 10.
// Set() changes the language for good: it stores the id and tells every listener.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/ConfigRecords.h"
#include "core/EventSlot.h"

class Language {
 public:
  // The system-language codes the game knows.
  static constexpr int kChinese = 6;
  static constexpr int kEnglish = 10;
  static constexpr int kIndonesian = 20;
  static constexpr int kJapanese = 22;
  static constexpr int kPortuguese = 28;
  static constexpr int kRussian = 30;
  static constexpr int kChineseSimplified = 40;
  static constexpr int kChineseTraditional = 41;

  static constexpr const char* kFontCommon = "font/font_common";
  static constexpr const char* kFontRu = "font/font_ru";
  static constexpr const char* kFontJapanese = "font/font_jp";
  static constexpr const char* kFontChineseSimplified = "font/font_zh_cn";
  static constexpr const char* kFontChineseTraditional = "font/font_zh_tw";
  // What a key without a row shows, followed by the key.
  static constexpr const char* kMissingText = "ERROR NO ";

  Language() = default;
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

  // The instance, made and initialised on the first call.
  static Language& GetInstance();
  static bool HasInstance() { return m_instance != nullptr; }

  // Reads the stored id (absent: the device's language) and maps it; the result is not stored.
  void Init();
  // The text of `id` in the current language, or "ERROR NO " and `id` when the table has no such row.
  static std::string GetText(std::string_view id);
  // The font resource of the current language.
  static const std::string& GetFont();
  // Switches to `id`, stores it and tells every listener.
  void Set(int id);

  void AddEvent(Callback<> callback) { m_transformHandle.Add(std::move(callback)); }
  void RemoveEvent(const Callback<>& callback) { m_transformHandle.Remove(callback); }
  size_t ListenerCount() const { return m_transformHandle.Count(); }

  // The current id, read and written without loading a font, storing or telling anyone.
  int Id() const { return m_id; }
  void SetId(int id) { m_id = id; }

  // The id stored by the last Set(), or the device's language when nothing is stored.
  static int StoredId();
  // The device's language: the desktop locale (LC_ALL, then LC_MESSAGES, then LANG).
  static int SystemLanguage();
  // A locale name ("zh_TW.UTF-8", "pt_BR", "ru", "C") as a system-language code; a
  // language the game has no column for is English.
  static int LanguageFromLocale(std::string_view locale);
  // The column of `row` that language `id` reads.
  static const std::string& ColumnFor(const TLanguage& row, int id);
  // The font that goes with language `id`.
  static const std::string& FontFor(int id);

 private:
  static int MapInitialId(int id);
  void LoadFont() { m_fonts = FontFor(m_id); }

  int m_id = kEnglish;
  std::string m_fonts = kFontCommon;
  EventSlot<> m_transformHandle;

  static inline std::unique_ptr<Language> m_instance;
};
