// The game as a desktop program, headless: buttons answer the mouse (hover, pressed) and
// the pointer shows a hand over them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/Png.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace {

// The kept pictures go to NUMBROOK_SHOTS when set, else to the test's folder.
std::filesystem::path ShotDir() {
  const char* keep = std::getenv("NUMBROOK_SHOTS");
  std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : testsupport::TempDir();
  std::filesystem::create_directories(dir);
  return dir;
}

// The mean brightness (0-255) of a design rectangle of a 720 x 1280 screenshot.
double Brightness(const std::filesystem::path& file, ui::Vec2 centre, ui::Vec2 size) {
  const render::SurfacePtr s = render::ReadPng(file);
  if (!s) return -1;
  double sum = 0;
  long n = 0;
  for (int y = static_cast<int>(640 - centre.y - size.y / 2); y < static_cast<int>(640 - centre.y + size.y / 2); ++y) {
    for (int x = static_cast<int>(centre.x + 360 - size.x / 2); x < static_cast<int>(centre.x + 360 + size.x / 2); ++x) {
      const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      sum += (p[0] + p[1] + p[2]) / 3.0;
      ++n;
    }
  }
  return n ? sum / static_cast<double>(n) : -1;
}

}  // namespace

TEST(ButtonLooks, AButtonIsLighterUnderTheMouseDarkerHeldDownAndPlainOtherwise) {
  AppOptions options;
  options.scene = "showcase";
  AppDriver app(options);
  app.StepSeconds(1);
  const std::string tile = "DialogButtons/Btn_Setting";
  const ui::Vec2 centre = app.CentreOf(tile);
  const ui::Vec2 size = app.Find(tile)->Size() * 0.8f;
  const ui::Input& input = app.Get().Canvas().GetInput();
  const std::filesystem::path dir = ShotDir();
  auto shoot = [&](const char* name) {
    const auto file = dir / (std::string("button-") + name + ".png");
    EXPECT_TRUE(app.Screenshot(file));
    return Brightness(file, centre, size);
  };

  const double plain = shoot("plain");
  EXPECT_FALSE(input.OverPressable());
  app.Hover(centre);
  EXPECT_EQ(input.HoveredView(), app.Find(tile));
  EXPECT_TRUE(input.OverPressable()) << "the hand";
  const double hovered = shoot("hover");
  app.Press(centre);
  EXPECT_EQ(input.PressedView(), app.Find(tile));
  EXPECT_EQ(input.HoveredView(), nullptr);
  const double pressed = shoot("pressed");
  EXPECT_GT(hovered, plain + 5);
  EXPECT_LT(pressed, plain - 5);

  // Dragged off the button before letting go: no pressed look, no click.
  app.Get().PointerMove({0, -600});
  app.Step(1);
  EXPECT_EQ(input.PressedView(), nullptr);
  app.Release({0, -600});
  app.Hover({0, -600});
  EXPECT_FALSE(input.OverPressable()) << "the arrow over the background";
  EXPECT_NEAR(shoot("after"), plain, 1.0);

  // A dialog that opens under the still mouse takes the hover from the tile behind it.
  app.Hover(centre);
  app.Tap(centre);
  app.StepSeconds(0.4);
  EXPECT_NE(input.HoveredView(), app.Find(tile));
}

namespace {

AppOptions ShowcaseDrawn(bool rest) {
  AppOptions options;
  options.scene = "showcase";
  options.drawEveryFrame = true;  // every frame is looked at, as in a window
  options.rest = rest;
  return options;
}

}  // namespace

TEST(Rest, AFrameLikeTheOneBeforeIsNotDrawnAndInputDrawsAgain) {
  AppDriver app(ShowcaseDrawn(true));
  app.StepSeconds(2);  // the showcase's openings are over
  ASSERT_TRUE(app.Get().AtRest());
  const long drawn = app.Get().DrawnFrames();
  app.Step(30);
  EXPECT_EQ(app.Get().DrawnFrames(), drawn) << "nothing moved: nothing drawn";
  EXPECT_TRUE(app.Get().AtRest());

  app.Hover(app.CentreOf("DialogButtons/Btn_Setting"));
  EXPECT_EQ(app.Get().DrawnFrames(), drawn + 1) << "the hover look is drawn";
  app.Step(5);
  EXPECT_EQ(app.Get().DrawnFrames(), drawn + 1);
  app.Get().PointerDown(app.CentreOf("DialogButtons/Btn_Setting"));
  app.Step(1);
  EXPECT_FALSE(app.Get().AtRest()) << "a held pointer keeps the loop awake";
  EXPECT_EQ(app.Get().DrawnFrames(), drawn + 2) << "the pressed look";
}

TEST(Rest, ASleepEndsWhenATimerIsDueAndTheTimerFiresOnTime) {
  AppDriver app(ShowcaseDrawn(true));
  app.StepSeconds(2);
  ASSERT_TRUE(app.Get().AtRest());
  EXPECT_DOUBLE_EQ(app.Get().RestSeconds(), 1.0) << "no timer: the longest sleep";
  bool fired = false;
  app.Get().Canvas().GetScheduler().Invoke(ui::Seconds(0.35), [&] { fired = true; });
  EXPECT_NEAR(app.Get().RestSeconds(), 0.35, 1e-9);
  // The loop sleeps 0.35 s and the next frame carries the time slept.
  app.Get().Tick(app.Get().RestSeconds());
  EXPECT_TRUE(fired);
}

TEST(Rest, WithRestOffEveryFrameIsDrawn) {
  AppDriver app(ShowcaseDrawn(false));
  app.StepSeconds(2);
  EXPECT_FALSE(app.Get().AtRest());
  const long drawn = app.Get().DrawnFrames();
  app.Step(10);
  EXPECT_EQ(app.Get().DrawnFrames(), drawn + 10);
}
