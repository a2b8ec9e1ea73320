// The texts the progression rows take from the tables fit their views in every language:
// every achievement tier's title and description, every task's description, every day's name.
#include <gtest/gtest.h>

#include <string>

#include "core/Configs.h"
#include "core/Language.h"
#include "platform/render/FontManifest.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "support/AppDriver.h"

namespace {

// Each id goes both to SetId, which picks the text, and to FontFor, which picks the font; a
// language left out of this list is not measured.
const int kLanguages[] = {Language::kEnglish,    Language::kChineseSimplified, Language::kChineseTraditional,
                          Language::kIndonesian, Language::kPortuguese,        Language::kJapanese, Language::kRussian};

class RowTexts : public ::testing::Test {
 protected:
  // Measures key's text in each listed language with the size, spacing and minimum of the Text at
  // path. A failed ASSERT returns from this helper only, so the caller still goes on to its next
  // row.
  void ExpectFits(const ui::View& root, const std::string& path, const std::string& key) {
    const ui::View* view = root.Find(path);
    ASSERT_TRUE(view && view->GetText()) << path;
    const ui::Text& text = *view->GetText();
    for (int language : kLanguages) {
      Language::GetInstance().SetId(language);
      const std::string shown = Language::GetText(key);
      render::TextStyle style;
      style.fontPath = Language::FontFor(language);
      style.pixelSize = text.size;
      style.lineSpacing = text.lineSpacing;
      // Fractions are cut off, so a 199.8 wide view is measured as 199.
      const int width = static_cast<int>(view->Size().x), height = static_cast<int>(view->Size().y);
      // FitPixelSize only proposes a size; Fits then has to confirm it, so a text too long for the
      // proposed size fails.
      const int size = m_text.FitPixelSize(shown, style, width, height, text.MinimumSize());
      EXPECT_TRUE(m_text.Fits(shown, style, size, width, height)) << path << " " << key << " in " << language << ": " << shown;
    }
    Language::GetInstance().SetId(Language::kEnglish);
  }

  // Must stay above m_text, which is built from it: members are initialised in the order they are
  // declared.
  render::FontManifest m_manifest = render::FontManifest::Load();
  render::TextRasterizer m_text{m_manifest};
};

TEST_F(RowTexts, EveryTierTaskAndDayFitsItsRowInEveryLanguage) {
  AppDriver app;
  app.Step();
  ui::View& holder = app.Get().Canvas().Root().AddChild("holder");
  holder.SetActive(false);
  ui::View& achive = ui::Template::Instantiate("Prefabs/achive", holder);
  // One row instance serves all tiers, because only its layout is read and the texts are never
  // written into it.
  for (const auto& [id, tier] : Configs::TAchives) {
    ExpectFits(achive, "item1/txt_title", tier.Title);
    ExpectFits(achive, "item1/txt_desc", tier.Desc);
  }
  ui::View& task = ui::Template::Instantiate("Prefabs/task", holder);
  for (const auto& [id, row] : Configs::TTasks) ExpectFits(task, "item1/txt_desc", row.Desc);
  ui::View& login = ui::Template::Instantiate("Prefabs/activity", holder);
  ui::View& reward = ui::Template::Instantiate("Prefabs/activity_reward", holder);
  // The same day name appears in two templates with their own text views, so it is measured in
  // both.
  for (const auto& [id, day] : Configs::TActivitys) {
    ExpectFits(login, "days/day1/txt_desc01", day.Desc);
    ExpectFits(reward, "txt_day", day.Desc);
  }
}

}  // namespace
