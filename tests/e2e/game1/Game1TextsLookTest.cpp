// The texts a player reads in Game 1, as drawn: long Russian and Portuguese texts and a
// ten-digit score in every place a score shows stay inside their views. The screenshots
// are kept in the build folder (screenshots/firstplay-*.png) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Language.h"
#include "e2e/game1/Game1Driver.h"
#include "platform/render/FontManifest.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game1e2e {
namespace {

constexpr int kTenDigits = 1234567890;

std::filesystem::path ShotPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(NUMBROOK_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return dir / ("firstplay-" + name + ".png");
}

class TextsLook : public ::testing::Test {
 protected:
  // The view's text fits inside it at the size the renderer picks.
  void ExpectFits(ui::View* view, const std::string& where) {
    ASSERT_NE(view, nullptr) << where;
    const ui::Text* text = view->GetText();
    ASSERT_NE(text, nullptr) << where;
    render::TextStyle style;
    style.fontPath = text->font.empty() ? render::FontManifest::kDefaultFont : text->font;
    style.pixelSize = text->size;
    style.lineSpacing = text->lineSpacing;
    const int width = static_cast<int>(view->Size().x), height = static_cast<int>(view->Size().y);
    const int size = m_text.FitPixelSize(text->value, style, width, height, text->fit ? text->MinimumSize() : text->size);
    EXPECT_TRUE(m_text.Fits(text->value, style, size, width, height)) << where << " \"" << text->value << "\"";
  }
  // The icon stands the one gap left of its label's text as drawn, never on it.
  void ExpectIconGap(ui::View* button, const std::string& where) {
    ASSERT_NE(button, nullptr) << where;
    ui::View* icon = button->Find("icon");
    ui::View* label = button->Find("label");
    ASSERT_TRUE(icon && label && ui::Text::DrawnWidth) << where;
    const float textLeft = label->Position().x - ui::Text::DrawnWidth(*label->GetText()) / 2;
    const float iconRight = icon->Position().x + icon->Size().x / 2;
    EXPECT_NEAR(textLeft - iconRight, 12.0f, 1.5f) << where << " \"" << label->GetText()->value << "\"";
  }
  ui::View* InTop(const std::string& path) {
    ui::View* top = DialogManager::Instance()->Top();
    return top ? top->Find(path) : nullptr;
  }

  render::FontManifest m_manifest = render::FontManifest::Load();
  render::TextRasterizer m_text{m_manifest};
};

TEST_F(TextsLook, LongTextsAndTenDigitScoresStayInsideTheirViews) {
  Game1Driver game;
  game.Store().SetInt(Constant::LOCAL_LANUAGE_ID, Language::kRussian);
  GM::GetInstance().SaveScoreRecord(1, kTenDigits);
  game.Restart();  // the next start reads the language and the best score
  ASSERT_EQ(Language::GetInstance().Id(), Language::kRussian);
  game.SetBoard(Unique());
  game.SetDiamonds(kTenDigits);
  game.Model().SetScore(kTenDigits);
  game.Manager().RefreshScore(false);
  game.App().Step(3);

  // The header: score, best and diamonds with ten digits.
  ExpectFits(game.App().Find("Game1/G001/panel_top/txt_score"), "score");
  ExpectFits(game.App().Find("Game1/G001/panel_top/best/txt_best"), "best");
  ExpectFits(game.App().Find("Game1/G001/panel_top/diamond/txt_diamond"), "diamonds");
  ASSERT_TRUE(game.App().Screenshot(ShotPath("header-ru")));

  // Each prop's hint over the overlay, in Russian.
  for (int prop = 1; prop <= 3; ++prop) {
    game.App().TapView("Game1/G001/img_pros/item" + std::to_string(prop));
    game.App().Step(2);
    ExpectFits(game.App().Get().Canvas().FindNamed("txt_tips"), "prop hint " + std::to_string(prop));
    if (prop == 2) {
      ASSERT_TRUE(game.App().Screenshot(ShotPath("prop-hint-ru")));
    }
    game.App().TapView("Game1/panel_handle/item" + std::to_string(prop));
    game.App().Step(2);
  }

  // The pause dialog with ten digits, and its question before home.
  game.App().TapView("Game1/G001/panel_top/btn_return");
  game.App().StepSeconds(0.4);
  ASSERT_EQ(game.TopDialog(), "pause");
  ExpectFits(InTop("lb_score_value"), "pause score");
  for (const char* button : {"btn_continue", "btn_refresh", "btn_home"}) ExpectIconGap(InTop(button), button);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("pause-ru")));
  game.App().Tap(InTop("btn_home")->Position());
  game.App().StepSeconds(0.4);
  ASSERT_EQ(game.TopDialog(), "confirm");
  ExpectFits(InTop("content"), "the question");
  for (const char* button : {"btn_ok", "btn_cancel"}) ExpectIconGap(InTop(button), button);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("pause-ask-ru")));
  game.App().Back();
  game.App().Step(2);
  game.App().Back();
  game.App().Step(2);
  ASSERT_EQ(game.TopDialog(), "");

  // The result screen in Portuguese with ten digits.
  Language::GetInstance().Set(Language::kPortuguese);
  game.SetBoard(Unique(), {1, 0, 0, 0, 0});
  game.Model().SetScore(kTenDigits);
  game.TapCell(12);
  game.Settle(2);
  game.App().StepSeconds(2.3);
  game.App().Tap(InTop("btn_no")->Position());
  game.App().StepSeconds(0.5);
  ASSERT_EQ(game.TopDialog(), "G00102");
  ExpectFits(InTop("score/txt_score_value"), "result score");
  ExpectFits(InTop("best/txt_record_value"), "result best");
  ExpectFits(InTop("btn_share/label"), "share");
  for (const char* button : {"btn_home", "btn_share"}) ExpectIconGap(InTop(button), button);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("result-pt")));
}

}  // namespace
}  // namespace game1e2e
