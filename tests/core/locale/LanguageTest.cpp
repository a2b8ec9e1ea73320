// The language: the desktop locale as an id, the mapping of the first use, texts, fonts, Set and listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocaleTestSupport.h"
#include "core/Configs.h"
#include "core/Constant.h"
#include "core/Language.h"
#include "support/TestSupport.h"

namespace {

using localetest::ScopedLocale;

// The store key of the chosen language id. Tests write it to play an earlier choice, and check
// with HasKey that a start alone stores nothing.
constexpr const char* kStoredId = "LocalData_LanguageId";

// A locale string and the id expected from it before Init maps it, so the bare Chinese code 6
// still appears here.
struct LocaleCase {
  const char* locale;
  int id;
};

// The encoding after "." and the modifier after "@" do not count, nor does letter case ("RU_ru" is
// 30). For Chinese the script or region decides: CN, SG and Hans give 40, TW, HK and Hant give 41,
// and "zh" alone gives 6. "in" is the older code for Indonesian. Whatever is left, Hindi and the
// empty string included, gives 10.
TEST(LanguageLocale, DesktopLocalesMapToTheSystemLanguageCodes) {
  const std::vector<LocaleCase> cases = {
      {"zh_CN.UTF-8", 40}, {"zh_SG", 40},     {"zh-Hans-CN", 40}, {"zh_TW.UTF-8", 41}, {"zh_HK.Big5", 41},
      {"zh-Hant", 41},     {"zh", 6},         {"ja_JP.UTF-8", 22}, {"id_ID.UTF-8", 20}, {"in_ID", 20},
      {"pt_BR.UTF-8", 28}, {"pt_PT@euro", 28}, {"ru_RU.KOI8-R", 30}, {"RU_ru", 30},      {"en_GB.UTF-8", 10},
      {"de_DE.UTF-8", 10}, {"hi_IN", 10},     {"C", 10},          {"C.UTF-8", 10},     {"POSIX", 10},
      {"", 10},            {"_.@", 10},
  };
  for (const LocaleCase& c : cases) EXPECT_EQ(Language::LanguageFromLocale(c.locale), c.id) << c.locale;
}

TEST(LanguageLocale, LcAllWinsOverLcMessagesWhichWinsOverLang) {
  {
    // The arguments are LANG, LC_ALL and LC_MESSAGES in that order. Each block ends the object's
    // life, so the variables are put back before the next case sets them.
    ScopedLocale locale("ru_RU.UTF-8", "ja_JP.UTF-8", "pt_BR.UTF-8");
    EXPECT_EQ(Language::SystemLanguage(), Language::kJapanese);
  }
  {
    // The empty second argument unsets LC_ALL, which lets LC_MESSAGES decide over LANG.
    ScopedLocale locale("ru_RU.UTF-8", "", "pt_BR.UTF-8");
    EXPECT_EQ(Language::SystemLanguage(), Language::kPortuguese);
  }
  {
    ScopedLocale locale("ru_RU.UTF-8");
    EXPECT_EQ(Language::SystemLanguage(), Language::kRussian);
  }
  {
    ScopedLocale locale("");
    EXPECT_EQ(Language::SystemLanguage(), Language::kEnglish);
  }
}

struct InitCase {
  int stored;
  int id;
};

// Every language of the list survives the first use (the bare Chinese code becomes the
// simplified one); anything else is English.
TEST(LanguageInit, TheStoredIdIsMappedAndNotWrittenBack) {
  const std::vector<InitCase> cases = {{6, 40},  {40, 40}, {41, 41}, {20, 20}, {22, 22}, {28, 28},
                                       {30, 30}, {10, 10}, {0, 10},  {43, 10}, {-1, 10}, {999, 10}};
  ScopedLocale locale("ja_JP.UTF-8");  // never read: an id is stored
  for (const InitCase& c : cases) {
    testsupport::Store().SetInt(kStoredId, c.stored);
    // A fresh object for each case, because the mapping under test belongs to Init and must not
    // start from the previous case's id.
    Language language;
    language.Init();
    EXPECT_EQ(language.Id(), c.id) << "stored " << c.stored;
    // The store keeps the raw value: with 6 stored, Id() is 40 but the store still holds 6.
    EXPECT_EQ(testsupport::Store().GetInt(kStoredId), c.stored);
  }
}

// Loads the shipped rows first, since GetText looks its keys up in them and would otherwise answer
// with the error text.
class LanguageShipped : public ::testing::Test {
 protected:
  void SetUp() override { Configs::LoadLanguage(); }
};

TEST_F(LanguageShipped, ChineseDesktopWithNothingStoredShowsSimplifiedChinese) {
  ScopedLocale locale("zh.UTF-8");  // the bare Chinese code, 6
  // No Init call is made here: asking the shared instance is enough to read the locale and map 6
  // to 40.
  EXPECT_EQ(Language::GetInstance().Id(), Language::kChineseSimplified);
  EXPECT_EQ(Language::GetText("TXT_NO_50001"), "钻石不足");
  EXPECT_EQ(Language::GetFont(), "font/font_zh_cn");
  // A language taken from the desktop is not saved, so a later start follows the desktop locale
  // again.
  EXPECT_FALSE(testsupport::Store().HasKey(kStoredId));
}

struct ComebackCase {
  int stored;
  const char* text;  // TXT_NO_50001 in that language
};

// A language chosen in the settings is the language of the next start.
TEST_F(LanguageShipped, AStoredChoiceComesBackInItsOwnColumn) {
  const std::vector<ComebackCase> cases = {{Language::kIndonesian, "Berlian tidak cukup"},
                                           {Language::kPortuguese, "Diamantes insuficientes"},
                                           {Language::kChineseTraditional, "鑽石不足"},
                                           {Language::kChineseSimplified, "钻石不足"}};
  // An English desktop, so an expected text can only come from the stored id.
  ScopedLocale locale("en_US.UTF-8");
  for (const ComebackCase& c : cases) {
    testsupport::Store().SetInt(kStoredId, c.stored);
    Language language;
    language.Init();
    // GetText is static and reads the shared instance, so the id found by the local object is
    // handed over. SetId is enough for that, as the column depends on the id alone.
    Language::GetInstance().SetId(language.Id());
    EXPECT_EQ(language.Id(), c.stored);
    EXPECT_EQ(Language::GetText("TXT_NO_50001"), c.text) << "stored " << c.stored;
  }
}

struct DesktopCase {
  const char* locale;
  int id;
  const char* text;
};

// With nothing stored, a traditional Chinese, Indonesian or Portuguese desktop starts in its language.
TEST_F(LanguageShipped, TheDesktopLocaleStartsInItsOwnColumn) {
  const std::vector<DesktopCase> cases = {{"zh_TW.UTF-8", 41, "鑽石不足"},
                                          {"id_ID.UTF-8", 20, "Berlian tidak cukup"},
                                          {"pt_BR.UTF-8", 28, "Diamantes insuficientes"}};
  for (const DesktopCase& c : cases) {
    // Lives for one pass of the loop, so each case starts from the restored variables.
    ScopedLocale locale(c.locale);
    Language language;
    language.Init();
    Language::GetInstance().SetId(language.Id());
    EXPECT_EQ(language.Id(), c.id) << c.locale;
    EXPECT_EQ(Language::GetText("TXT_NO_50001"), c.text) << c.locale;
    // Also keeps the cases apart: an id stored by one pass would win over the locale of the next.
    EXPECT_FALSE(testsupport::Store().HasKey(kStoredId));
  }
}

TEST_F(LanguageShipped, SetZeroShowsEnglishAndStoresZero) {
  // Must come before GetFont, whose first use of the language reads the stored id.
  testsupport::Store().SetInt(kStoredId, Language::kRussian);
  ASSERT_EQ(Language::GetFont(), "font/font_ru");
  Language::GetInstance().Set(0);
  // Set keeps 0 as it is, where Init would turn a stored 0 into 10. Texts and font treat 0 as
  // English all the same.
  EXPECT_EQ(Language::GetInstance().Id(), 0);
  EXPECT_EQ(Language::GetText("TXT_NO_50052"), "Quit the game?");
  EXPECT_EQ(Language::GetFont(), "font/font_common");
  EXPECT_TRUE(testsupport::Store().HasKey(kStoredId));
  // The fallback of -1 tells a stored 0 from a missing entry.
  EXPECT_EQ(testsupport::Store().GetInt(kStoredId, -1), 0);
}

TEST_F(LanguageShipped, AKeyWithoutARowShowsErrorNoAndTheKey) {
  EXPECT_EQ(Language::GetText("TXT_NO_99999"), "ERROR NO TXT_NO_99999");
  EXPECT_EQ(Language::GetText(""), "ERROR NO ");
  Language::GetInstance().Set(Language::kRussian);
  EXPECT_EQ(Language::GetText("txt_no_50001"), "ERROR NO txt_no_50001");  // keys are exact
}

TEST(LanguageColumns, EachIdReadsItsColumnAndNoneReadsHindi) {
  // The row goes straight into the table, without the shipped texts. Each column holds its own
  // name, so the text returned names the column that was read.
  Configs::TLanguages.Set("TXT_TEST", localetest::ColumnNamesRow("TXT_TEST"));
  const std::vector<std::pair<int, std::string>> cases = {
      {6, "zh_cn"}, {40, "zh_cn"}, {41, "zh_tw"}, {20, "id"}, {22, "jp"}, {28, "pt"},
      {30, "ru"},   {10, "en"},    {0, "en"},     {43, "en"}, {-7, "en"}};
  for (const auto& [id, column] : cases) {
    // SetId does no mapping, so 6 itself must read zh_cn. Ids without a column, such as 43 or -7,
    // fall back to en.
    Language::GetInstance().SetId(id);
    EXPECT_EQ(Language::GetText("TXT_TEST"), column) << "id " << id;
  }
}

TEST(LanguageSet, SetLoadsTheFontStoresAndTellsEveryListenerOnce) {
  ScopedLocale locale("en_US.UTF-8");
  std::vector<std::string> told;
  struct Listener {
    std::vector<std::string>* log;
    std::string name;
    // Logs the font as it is at the moment of the call, which proves that Set has switched the
    // font before it tells the listeners.
    void Changed() { log->push_back(name + " " + Language::GetFont()); }
  };
  Listener first{&told, "first"};
  Listener second{&told, "second"};
  Language& language = Language::GetInstance();
  language.AddEvent(Callback<>(&first, &Listener::Changed));
  language.AddEvent(Callback<>(&second, &Listener::Changed));

  language.Set(Language::kRussian);
  // One entry for each listener, in the order they were added.
  EXPECT_EQ(told, (std::vector<std::string>{"first font/font_ru", "second font/font_ru"}));
  EXPECT_EQ(testsupport::Store().GetInt(kStoredId), Language::kRussian);

  told.clear();
  // A newly built Callback removes the earlier one, so two callbacks are equal when object and
  // method match, not only when they are the same object.
  language.RemoveEvent(Callback<>(&first, &Listener::Changed));
  language.RemoveEvent(Callback<>(&first, &Listener::Changed));  // a second removal changes nothing
  language.Set(Language::kJapanese);
  EXPECT_EQ(told, (std::vector<std::string>{"second font/font_jp"}));
}

// Japanese and the two Chinese scripts have fonts of their own (their region's CJK face),
// as Russian has; every other id draws with the common font.
TEST(LanguageFonts, EachLanguageDrawsWithTheFontOfItsScript) {
  const struct {
    int id;
    const char* font;
  } cases[] = {{Language::kJapanese, "font/font_jp"},         {Language::kChinese, "font/font_zh_cn"},
               {Language::kChineseSimplified, "font/font_zh_cn"}, {Language::kChineseTraditional, "font/font_zh_tw"},
               {Language::kRussian, "font/font_ru"},          {Language::kEnglish, "font/font_common"},
               {Language::kIndonesian, "font/font_common"},   {Language::kPortuguese, "font/font_common"},
               {0, "font/font_common"},                       {99, "font/font_common"}};
  // FontFor answers for the id it is given, whatever the current language; unlisted ids such as 99
  // get the common font.
  for (const auto& c : cases) EXPECT_EQ(Language::FontFor(c.id), c.font) << c.id;
}

TEST(LanguageSet, TheIdPropertyChangesNeitherFontNorStoreNorListeners) {
  ScopedLocale locale("en_US.UTF-8");
  int calls = 0;
  Language& language = Language::GetInstance();
  language.AddEvent(Callback<>(&calls, [&calls] { ++calls; }));
  language.SetId(Language::kRussian);
  EXPECT_EQ(language.Id(), Language::kRussian);
  // The loaded font is held apart from the id: after SetId(kRussian) it is still the common one,
  // and only Set brings font, store and listeners along.
  EXPECT_EQ(Language::GetFont(), "font/font_common");
  EXPECT_FALSE(testsupport::Store().HasKey(kStoredId));
  EXPECT_EQ(calls, 0);
}

}  // namespace
