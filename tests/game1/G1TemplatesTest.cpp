// Game 1's templates against the code and the texts: each builds with every view its
// components look up, and every label fits its view in every language.
#include <gtest/gtest.h>


#include "core/views/LanguageComponent.h"
#include "platform/render/FontManifest.h"
#include "platform/render/TextRasterizer.h"
#include "G1ViewFixture.h"

namespace g1view {
namespace {

// Builds the Game 1 templates without playing, to catch texts that are missing or too large and
// objects that the code looks up but a template lacks. The first test measures each label with the
// renderer's own font and fitting code, in every listed language. The second opens the real scene
// and checks the objects its controller refers to by field or by name.
const char* const kTemplates[] = {"Prefabs/G001",   "Prefabs/G00101", "Prefabs/G00102",         "Prefabs/G00104",
                                  "Prefabs/G00105", "Prefabs/G00106", "Prefabs/finish",         "Prefabs/effect/eff_comp",
                                  "Prefabs/effect/eff_score"};

const int kLanguages[] = {Language::kEnglish,    Language::kChineseSimplified, Language::kChineseTraditional,
                          Language::kIndonesian, Language::kPortuguese,        Language::kJapanese, Language::kRussian};

TEST_F(G1ViewTest, EveryTemplateBuildsAndItsLabelsFitInEveryLanguage) {
  render::FontManifest manifest = render::FontManifest::Load();
  render::TextRasterizer text{manifest};
  for (const char* path : kTemplates) {
    SCOPED_TRACE(path);
    ui::View& view = ui::Template::Instantiate(path, Root());
    // Labels are found by component, so one added to a listed template is covered without a change
    // here.
    for (LanguageComponent* label : view.GetComponentsInChildren<LanguageComponent>(true)) {
      ASSERT_NE(label->m_text, nullptr);
      const ui::View& owner = label->m_text->Owner();
      for (int language : kLanguages) {
        render::TextStyle style;
        style.fontPath = Language::FontFor(language);
        style.pixelSize = label->m_text->size;
        // GetText reads the language from this shared instance, so it must be set before the text
        // is fetched.
        Language::GetInstance().SetId(language);
        const std::string shown = Language::GetText(label->m_id);
        // A missing text comes back as a marker, which might well fit its box, so it is ruled out
        // separately.
        EXPECT_EQ(shown.find(Language::kMissingText), std::string::npos) << label->m_id;
        // As the renderer draws it: shrunk to fit down to its minimum size, wrapped below that.
        const ui::Vec2 box = owner.Size();
        const int width = static_cast<int>(box.x), height = static_cast<int>(box.y);
        const int size = text.FitPixelSize(shown, style, width, height, label->m_text->MinimumSize());
        // Fails only when the text overflows even at the size FitPixelSize settled on, which may
        // be the label's minimum.
        EXPECT_TRUE(text.Fits(shown, style, size, width, height))
            << owner.PathFrom(view) << " " << label->m_id << " in language " << language << " (" << shown << ")";
      }
    }
    // The language is shared state; English is restored before the next template is built.
    Language::GetInstance().SetId(Language::kEnglish);
    view.Destroy();
    Frames(1);
  }
}

TEST_F(G1ViewTest, TheGameViewHasEveryObjectTheControllerLooksUp) {
  Game1Manager& game = OpenGame();
  EXPECT_NE(game.gameBox, nullptr);
  EXPECT_EQ(game.gameBox->Size(), (ui::Vec2{600, 600})) << "five cells of 120";
  EXPECT_EQ(game.bloodPosList.size(), 5u);
  EXPECT_EQ(game.m_img_props.size(), 3u);
  // The items are numbered from 1, so item1 to item3 match the three entries of m_img_props.
  for (int prop = 1; prop <= 3; ++prop) {
    ui::View* item = game.m_pannel_props->Find("item" + std::to_string(prop));
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->Find("img01"), nullptr);
  }
  EXPECT_NE(game.m_img_double->Find("txt"), nullptr);
  EXPECT_NE(game.txt_score, nullptr);
  EXPECT_NE(game.m_mask, nullptr);
  EXPECT_NE(game.m_figner, nullptr);
  EXPECT_NE(canvas.FindNamed("panel_handle")->Find("panel_mask"), nullptr);
  EXPECT_NE(canvas.FindNamed("modifyUI")->Find("DontMoney"), nullptr);
  // The banner is a template of its own, so it is instantiated here beside the scene.
  ui::View& banner = ui::Template::Instantiate("Prefabs/G00104", Root());
  EXPECT_NE(banner.FindInDescendants("prefab_max")->GetComponent<G1Block>(), nullptr);
}

}  // namespace
}  // namespace g1view
