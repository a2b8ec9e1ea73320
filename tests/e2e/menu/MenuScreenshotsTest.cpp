// Headless screenshots of the splash, the menu on each card, the shop with the chrome moved
// away, the quit question and the keyboard focus ring, with a few pixels that say each
// shows what it should. With NUMBROOK_SHOTS set the pictures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "e2e/menu/MenuDriver.h"
#include "platform/render/Png.h"

namespace menue2e {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

// The colour under a design point of a 720 x 1280 screenshot.
Rgb PixelAt(const fs::path& file, ui::Vec2 design) {
  const render::SurfacePtr s = render::ReadPng(file);
  if (!s) return {-1, -1, -1};
  const int x = static_cast<int>(design.x + 360), y = static_cast<int>(640 - design.y);
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tolerance = 24) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

fs::path ShotDir() {
  const char* keep = std::getenv("NUMBROOK_SHOTS");
  fs::path dir = keep && *keep ? fs::path(keep) : testsupport::TempDir();
  fs::create_directories(dir);
  return dir;
}

const Rgb kAccent{0xFF, 0x8A, 0x3D};
const Rgb kRing{0xFF, 0xD0, 0x8A};

TEST(MenuScreenshots, SplashCardsShopQuitQuestionAndFocusRing) {
  const fs::path dir = ShotDir();
  MenuDriver app(/*seenIntro=*/true);
  app.App().StepSeconds(0.6);
  ASSERT_TRUE(app.App().Screenshot(dir / "splash.png"));
  EXPECT_FALSE(Near(PixelAt(dir / "splash.png", {-66, 156}), PixelAt(dir / "splash.png", {-300, 500}))) << "the logo is fading in";

  app.PastSplash();
  app.App().PressKey(ui::Key::Right);  // a player who turns the carousel gets no launch
  app.App().StepSeconds(0.8);
  app.App().PressKey(ui::Key::Left);
  app.App().StepSeconds(0.8);
  const char* cards[] = {"menu-game2.png", "menu-game1.png", "menu-game3.png"};
  for (int page = 0; page < 3; ++page) {
    app.Menu().gameview->ScrollToPage(page, nullptr, true);
    app.App().StepSeconds(0.8);
    ASSERT_TRUE(app.App().Screenshot(dir / cards[page]));
    EXPECT_TRUE(Near(PixelAt(dir / cards[page], {-120, -400}), kAccent)) << cards[page] << ": the play button";
  }
  // The focus ring around the play button (the frame stands 10 units outside it).
  ui::View* start = app.App().Find(kStart);
  ASSERT_NE(start, nullptr);
  app.App().PressKey(ui::Key::Tab);  // from the carousel to the play button below it
  app.App().Step(2);
  ASSERT_TRUE(app.App().Screenshot(dir / "focus-ring.png"));
  EXPECT_TRUE(Near(PixelAt(dir / "focus-ring.png", {0, start->Position().y + 52 + 7}), kRing)) << "the ring above the button";

  app.App().Back();
  app.App().StepSeconds(0.5);
  ASSERT_TRUE(app.App().Screenshot(dir / "quit-question.png"));
  EXPECT_FALSE(Near(PixelAt(dir / "quit-question.png", {0, 0}), PixelAt(dir / "menu-game3.png", {0, 0}))) << "a card over the menu";
  app.App().Back();
  app.App().StepSeconds(0.4);

  app.App().TapView(std::string(kMenu) + "/shop");
  app.App().StepSeconds(0.5);
  ASSERT_TRUE(app.App().Screenshot(dir / "shop.png"));
  EXPECT_FALSE(Near(PixelAt(dir / "shop.png", {-200, -540}), PixelAt(dir / "menu-game1.png", {-200, -540})))
      << "the bottom bar has moved away";
}

}  // namespace
}  // namespace menue2e
