// Every progression page and dialog in both skins, and the menu and the three games in the
// dark skin, drawn headless: the screen's background is the skin's own and the card of a
// dialog is the skin's card colour. With NUMBROOK_SHOTS set the pictures are kept there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PagesDriver.h"
#include "core/GlobalEventHandle.h"
#include "core/views/SkinPalette.h"
#include "platform/Singletons.h"
#include "platform/render/Png.h"

namespace {

using pagestest::PagesDriver;

// The colour of the screenshot at a design point (the canvas is 720 x 1280, y up).
ui::Color PixelAt(const std::filesystem::path& file, ui::Vec2 design) {
  const render::SurfacePtr surface = render::ReadPng(file);
  if (!surface) return {-1, -1, -1, 1};
  const int x = static_cast<int>(design.x + 360), y = static_cast<int>(640 - design.y);
  const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

bool Near(ui::Color a, ui::Color b) {
  return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f && std::abs(a.b - b.b) < 0.04f;
}

std::filesystem::path Shot(AppDriver& app, const std::string& name) {
  const std::filesystem::path file = pagestest::ShotDir() / (name + ".png");
  EXPECT_TRUE(app.Screenshot(file)) << name;
  return file;
}

// The card colour just inside the top left corner of the dialog on top.
ui::Color CardCorner(PagesDriver& app, const std::filesystem::path& file) {
  ui::View* top = app.TopDialog();
  if (!top) return {};
  return PixelAt(file, top->Position() + ui::Vec2{-top->Size().x / 2 + 30, top->Size().y / 2 - 30});
}

class SkinShots : public ::testing::TestWithParam<int> {};

TEST_P(SkinShots, EveryPageAndDialogIsDrawnInTheSkin) {
  const int skin = GetParam();
  const std::string suffix = "-skin" + std::to_string(skin);
  for (const char* page : {"achive", "task", "activity", "skin"}) {
    PagesDriver app(page);
    GM::GetInstance().SetLocalSkinID(skin);
    app.App().StepSeconds(0.6);
    const auto file = Shot(app.App(), std::string(page) + suffix);
    EXPECT_TRUE(Near(PixelAt(file, {0, -600}), *SkinPalette::Token("bg_deep", skin))) << page;
  }
  PagesDriver app("achive");
  GM::GetInstance().SetLocalSkinID(skin);
  for (const char* dialog : {"LevelUp", "skinBuy", "activity_reward"}) {
    DialogManager::GetInstance().Show(std::string("Prefabs/") + dialog);
    app.App().StepSeconds(0.4);
    const auto file = Shot(app.App(), std::string(dialog) + suffix);
    EXPECT_TRUE(Near(CardCorner(app, file), *SkinPalette::Token("panel", skin))) << dialog;
    DialogManager::GetInstance().Close();
  }
}

INSTANTIATE_TEST_SUITE_P(BothSkins, SkinShots, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& param) { return "Skin" + std::to_string(param.param); });

// The menu and each game opened under the dark skin chosen at an earlier run.
TEST(SkinShots, TheMenuAndEveryGameOpenDarkAfterARestart) {
  const std::filesystem::path dir = testsupport::TempDir() / "data";
  {
    AppDriver first(pagestest::PageOptions("skin", dir));
    GM::GetInstance().SetLocalSkinID(2);
    first.Step(1);
  }
  for (const char* scene : {"menu", "game1", "game2", "game3"}) {
    platform::Singletons::ResetAll();
    AppDriver app(pagestest::PageOptions(scene, dir));
    app.StepSeconds(1.0);
    const auto file = Shot(app, std::string(scene) + "-skin2");
    const ui::Color corner = PixelAt(file, {-340, -200});
    EXPECT_LT(corner.r + corner.g + corner.b, 0.35f) << scene << " is dark";
    EXPECT_LT(std::abs(corner.b - corner.r), 0.06f) << scene << " is a neutral dark, not tinted";
    if (std::string(scene) == "game3") {  // and a board of dots, opened from the level list
      GlobalEventHandle::EmitClickPageButtonHandle("Game03", 30002);
      app.StepSeconds(1.0);
      Shot(app, "game3-board-skin2");
    }
  }
}

}  // namespace
