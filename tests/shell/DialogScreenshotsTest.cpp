// Headless screenshots of every dialog in English and in Chinese: each card is drawn in
// its colour over the dimmed screen. With NUMBROOK_SHOTS set the pictures are kept there.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/Language.h"
#include "platform/render/Png.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace {

struct Rgb {
  int r, g, b;
};

// The colour under a design point of a 720 x 1280 screenshot.
Rgb PixelAt(const std::filesystem::path& file, ui::Vec2 design) {
  const render::SurfacePtr s = render::ReadPng(file);
  if (!s) return {-1, -1, -1};
  const int x = static_cast<int>(design.x + 360), y = static_cast<int>(640 - design.y);
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 10 && std::abs(a.g - b.g) < 10 && std::abs(a.b - b.b) < 10; }

struct Shot {
  const char* name;
  const char* tile;  // the showcase tile that opens it
  int extraTaps;     // toasts: tapped again
};

const Shot kShots[] = {{"confirm-ok", "Btn_Confirm", 0}, {"confirm-ok-cancel", "Btn_Quit", 0},
                       {"confirm02-video", "Btn_Video", 0}, {"confirm02-video2", "Btn_Bonus", 0},
                       {"pause", "Btn_Pause", 0},          {"setting", "Btn_Setting", 0},
                       {"setting-language", "Btn_Language", 0}, {"toasts", "Btn_Toast", 2}};

std::filesystem::path ShotDir() {
  const char* keep = std::getenv("NUMBROOK_SHOTS");
  std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : testsupport::TempDir();
  std::filesystem::create_directories(dir);
  return dir;
}

class DialogScreenshots : public ::testing::TestWithParam<int> {};

TEST_P(DialogScreenshots, EveryDialogIsDrawnOverTheDimmedScreen) {
  const int language = GetParam();
  const std::filesystem::path dir = ShotDir();
  AppOptions options;
  options.scene = "showcase";
  AppDriver app(options);
  app.Step(2);
  Language::GetInstance().Set(language);
  const std::string suffix = language == Language::kEnglish ? "en" : "zh";
  for (const Shot& shot : kShots) {
    const std::string tile = std::string("DialogButtons/") + shot.tile;
    app.TapView(tile);
    for (int i = 0; i < shot.extraTaps; ++i) app.TapView(tile);
    app.StepSeconds(0.4);
    const auto file = dir / (std::string(shot.name) + "-" + suffix + ".png");
    ASSERT_TRUE(app.Screenshot(file)) << file;
    DialogManager& dialogs = *DialogManager::Instance();
    if (ui::View* top = dialogs.Top()) {
      // A point of the card near its top left corner, clear of texts and buttons.
      const ui::Vec2 corner = top->Position() + ui::Vec2{-top->Size().x / 2 + 30, top->Size().y / 2 - 30};
      EXPECT_TRUE(Near(PixelAt(file, corner), {0xFF, 0xF8, 0xEF})) << shot.name << ": the card";
      EXPECT_TRUE(Near(PixelAt(file, {0, 620}), {0x1B / 3, 0x21 / 3, 0x40 / 3}) ||
                  PixelAt(file, {0, 620}).b < 0x40) << shot.name << ": the dimmed screen";
    }
    while (dialogs.IsShow()) dialogs.Close();
    app.StepSeconds(shot.extraTaps ? 2.6 : 0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogScreenshots, ::testing::Values(Language::kEnglish, Language::kChineseSimplified),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::string(param.param == Language::kEnglish ? "English" : "Chinese");
                         });

}  // namespace
