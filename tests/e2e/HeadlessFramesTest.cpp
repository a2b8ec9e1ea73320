// Headless frames that nothing reads walk the view tree without rasterising; a screenshot
// draws the frame it shows, so it is the same picture as a run that rasterised every frame.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/render/Png.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace {

AppOptions Showcase(const std::string& data, bool everyFrame) {
  AppOptions options;
  options.scene = "showcase";
  options.dataDir = testsupport::TempDir() / data;
  options.drawEveryFrame = everyFrame;
  return options;
}

// The screenshot of frame 20 (tweens of the showcase still running), and whether frame 20
// had been rasterised before the shot asked for it.
std::pair<render::SurfacePtr, bool> ShotOfFrame20(bool everyFrame) {
  AppDriver app(Showcase(everyFrame ? "every" : "looked-at", everyFrame));
  app.Step(20);
  const bool rasterised = app.Get().LastFrameHasPixels();
  EXPECT_GT(app.Get().LastWalkedDraws() + (rasterised ? 1u : 0u), 0u) << "the frame's draws were walked";
  const auto file = testsupport::TempDir() / (everyFrame ? "every.png" : "looked-at.png");
  EXPECT_TRUE(app.Screenshot(file));
  EXPECT_TRUE(app.Get().LastFrameHasPixels());
  return {render::ReadPng(file), rasterised};
}

}  // namespace

TEST(HeadlessFrames, OnlyAFrameAScreenshotReadsIsRasterisedAndItLooksTheSame) {
  const auto [every, everyRasterised] = ShotOfFrame20(true);
  const auto [lookedAt, lookedAtRasterised] = ShotOfFrame20(false);
  EXPECT_TRUE(everyRasterised) << "--draw-every-frame rasterises each frame";
  EXPECT_FALSE(lookedAtRasterised) << "a frame nothing reads is only walked";
  ASSERT_TRUE(every && lookedAt);
  ASSERT_EQ(every->w, lookedAt->w);
  ASSERT_EQ(every->h, lookedAt->h);
  int differing = 0;
  for (int y = 0; y < every->h; ++y) {
    const auto* a = static_cast<const uint8_t*>(every->pixels) + y * every->pitch;
    const auto* b = static_cast<const uint8_t*>(lookedAt->pixels) + y * lookedAt->pitch;
    if (std::memcmp(a, b, static_cast<size_t>(every->w) * 4) != 0) ++differing;
  }
  EXPECT_EQ(differing, 0) << "rows that differ between the two screenshots";
}

// Nobody hears a headless run: it never loads the mixer library and its decoders, so its
// start and its exit wait for no audio thread.
TEST(HeadlessFrames, AHeadlessRunLoadsNoAudioLibrary) {
  AppDriver app(Showcase("silent", false));
  app.Step(3);
  FILE* maps = std::fopen("/proc/self/maps", "r");
  ASSERT_NE(maps, nullptr);
  char line[4096];
  bool mixer = false;
  while (std::fgets(line, sizeof line, maps)) mixer = mixer || std::strstr(line, "SDL2_mixer") != nullptr;
  std::fclose(maps);
  EXPECT_FALSE(mixer) << "libSDL2_mixer is mapped";
}
