// Localised text views: key, suffix, font and line spacing, the refresh on a change, and the end of listening.
#include <gtest/gtest.h>

#include "LocaleTestSupport.h"
#include "core/Configs.h"
#include "core/Language.h"
#include "core/views/CoreViews.h"
#include "core/views/LanguageComponent.h"
#include "platform/ui/Template.h"
#include "platform/ui/UiTestSupport.h"
#include "support/TestSupport.h"

namespace {

// Builds text views under a canvas root and checks what LanguageComponent writes into them as the
// language changes. The English locale is in force from the fixture's construction, before SetUp
// loads the text rows and registers the views. The labels follow the one shared Language instance:
// once a label has had its first frame, Set refreshes it directly, so the tests read the view
// straight after Set without another frame.
class LocalisedText : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    Configs::LoadLanguage();
    RegisterCoreViews();
  }

  // A text view with a localisation component showing `key`, before its first frame.
  LanguageComponent& Label(const std::string& key, float ruSpacing = 0.5f, float defaultSpacing = 0.5f) {
    // The child count is read before the child is added, so labels added one after another get
    // different names.
    ui::View& view = Root().AddChild("label_" + std::to_string(Root().ChildCount()));
    // 1.25 differs from the spacings the tests give the component, so a kept spacing can be told
    // from one the component has set.
    view.AddText().lineSpacing = 1.25f;
    auto& component = view.AddComponent<LanguageComponent>();
    component.m_id = key;
    component.m_linespace_ru = ruSpacing;
    component.m_linespace_default = defaultSpacing;
    return component;
  }

  // Dereferences the text without a check, so it suits only components whose view had AddText
  // called.
  static const ui::Text& TextOf(const LanguageComponent& c) { return *c.Owner().GetText(); }

  localetest::ScopedLocale m_locale{"en_US.UTF-8"};
};

TEST_F(LocalisedText, ShowsItsKeyAndSuffixFromTheFirstFrame) {
  LanguageComponent& label = Label("TXT_NO_10007");
  // The suffix is appended as it stands, so it brings its own space: "Level" and " 12" give "Level
  // 12".
  label.m_suffix = " 12";
  Frames(1);
  EXPECT_EQ(TextOf(label).value, "Level 12");
  EXPECT_EQ(TextOf(label).font, "font/font_common");
  EXPECT_FLOAT_EQ(TextOf(label).lineSpacing, 0.5f);

  const LanguageComponent fresh;
  EXPECT_EQ(fresh.m_id, "TXT_NO_10001");
  EXPECT_FLOAT_EQ(fresh.m_linespace_default, 0.5f);
}

TEST_F(LocalisedText, RussianSwitchesEveryLabelToItsFontAndSpacing) {
  LanguageComponent& tuned = Label("TXT_NO_50001", 1.4f, 0.9f);
  LanguageComponent& untuned = Label("TXT_NO_50006", 0.0f, 0.0f);  // 0 keeps the view's spacing
  Frames(1);
  ASSERT_EQ(TextOf(tuned).value, "Not enough diamonds");

  Language::GetInstance().Set(Language::kRussian);
  EXPECT_EQ(TextOf(tuned).value, "Недостаточно алмазов");
  EXPECT_EQ(TextOf(untuned).value, "Получено");
  for (const LanguageComponent* label : {&tuned, &untuned}) EXPECT_EQ(TextOf(*label).font, "font/font_ru");
  // Russian takes m_linespace_ru, here 1.4. The second label has 0 there, so its view keeps the
  // 1.25 from Label.
  EXPECT_FLOAT_EQ(TextOf(tuned).lineSpacing, 1.4f);
  EXPECT_FLOAT_EQ(TextOf(untuned).lineSpacing, 1.25f);

  Language::GetInstance().Set(Language::kJapanese);
  EXPECT_EQ(TextOf(tuned).value, "ダイヤが足りません");
  EXPECT_EQ(TextOf(tuned).font, "font/font_jp");
  // Japanese has no spacing field of its own and falls to m_linespace_default: 0.9, not the 1.4
  // left from Russian.
  EXPECT_FLOAT_EQ(TextOf(tuned).lineSpacing, 0.9f);
}

TEST_F(LocalisedText, SetTextShowsAnotherKeyAtOnceAndAMissingKeyShowsErrorNo) {
  LanguageComponent& label = Label("TXT_NO_50001");
  label.m_suffix = "!";
  label.SetText("TXT_NO_20001");  // before the first frame: the view's text is already taken
  EXPECT_EQ(TextOf(label).value, "Claim!");
  label.SetText("TXT_NO_00000");
  EXPECT_EQ(TextOf(label).value, "ERROR NO TXT_NO_00000!");
  Frames(1);
  // The change looks the key up again; it has no row in Chinese either, so the error text and the
  // suffix stay.
  Language::GetInstance().Set(Language::kChineseSimplified);
  EXPECT_EQ(TextOf(label).value, "ERROR NO TXT_NO_00000!");
  // SetText replaces the key only: the "!" set at the start still follows the Chinese text.
  label.SetText("TXT_NO_20001");
  EXPECT_EQ(TextOf(label).value, "领取!");
}

TEST_F(LocalisedText, ADestroyedLabelStopsListening) {
  LanguageComponent& stays = Label("TXT_NO_50001");
  LanguageComponent& goes = Label("TXT_NO_50006");
  Frames(1);
  ASSERT_EQ(Language::GetInstance().ListenerCount(), 2u);
  goes.Owner().Destroy();
  // The count is read after a further frame, so the test does not demand that the listener is gone
  // as soon as Destroy returns.
  Frames(1);
  EXPECT_EQ(Language::GetInstance().ListenerCount(), 1u);
  Language::GetInstance().Set(Language::kPortuguese);  // would touch the freed label if it still listened
  EXPECT_EQ(TextOf(stays).value, "Diamantes insuficientes");
}

TEST_F(LocalisedText, AHiddenLabelCatchesUpWhenShown) {
  ui::View& panel = Root().AddChild("panel");
  // The panel is hidden before the label exists, so the frame below and the language change both
  // pass while the label is inactive.
  panel.SetActive(false);
  ui::View& view = panel.AddChild("txt");
  view.AddText();
  view.AddComponent<LanguageComponent>().m_id = "TXT_NO_50052";
  Frames(1);
  Language::GetInstance().Set(Language::kIndonesian);
  panel.SetActive(true);
  Frames(1);
  EXPECT_EQ(view.GetText()->value, "Keluar dari game?");
}

TEST_F(LocalisedText, AViewWithoutTextIsLeftAlone) {
  // With no AddText, the first frame, SetText and the language change each meet a view whose text
  // is null; none may crash or create one.
  ui::View& view = Root().AddChild("no_text");
  auto& component = view.AddComponent<LanguageComponent>();
  Frames(1);
  component.SetText("TXT_NO_50001");
  Language::GetInstance().Set(Language::kRussian);
  EXPECT_EQ(view.GetText(), nullptr);
}

TEST_F(LocalisedText, TemplatesSetTheKeySuffixAndSpacings) {
  ui::View& view = ui::Template::FromText(R"json({
        "name": "tips",
        "text": {"value": "", "size": 28},
        "components": [{"type": "LanguageComponent",
                        "fields": {"m_text": ".", "m_id": "TXT_NO_50039", "m_suffix": " (1)",
                                   "m_linespace_ru": 1.1, "m_linespace_default": 1.0}}]
      })json", "Prefabs/test_tips").InstantiateUnder(Root());
  // Stores the id and runs Init before the first frame, so the label's first text is already
  // Russian although the locale is English.
  testsupport::Store().SetInt("LocalData_LanguageId", Language::kRussian);
  Language::GetInstance().Init();
  Frames(1);
  EXPECT_EQ(view.GetText()->value, "Нажмите на число, чтобы уменьшить его на 1 (1)");
  EXPECT_EQ(view.GetText()->font, "font/font_ru");
  EXPECT_FLOAT_EQ(view.GetText()->lineSpacing, 1.1f);
}

}  // namespace
