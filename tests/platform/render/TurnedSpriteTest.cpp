// Turned sprites: the mask turn is exact where it can be (no turn, quarter turns), keeps
// a shape's coverage and centre at any angle, and a turned sprite on the canvas looks
// like SDL's own rotating copy of the same baked sprite, which the renderer used before.
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/FontManifest.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/TurnMask.h"
#include "platform/render/Window.h"

namespace {

using namespace render;

constexpr int kQuarter = kTurnStepsPerTurn / 4;

AlphaMask Shape(const char* name, int width, int height) { return RasterShapeAt(*ParseShapeName(name), width, height, 1.0f); }

// A mask with no symmetry at all, so a wrong mapping cannot hide.
AlphaMask Ramp(int width, int height) {
  AlphaMask m;
  m.width = width;
  m.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) m.alpha.push_back(static_cast<uint8_t>((x * 7 + y * 31 + x * y) % 256));
  }
  return m;
}

struct Moments {
  double total = 0, cx = 0, cy = 0;
};

Moments MomentsOf(const AlphaMask& m) {
  Moments out;
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      const double a = m.At(x, y);
      out.total += a;
      out.cx += a * (x + 0.5);
      out.cy += a * (y + 0.5);
    }
  }
  out.cx /= out.total;
  out.cy /= out.total;
  return out;
}

}  // namespace

TEST(TurnMask, AnglesGoToTheNearestStepOfAWholeTurn) {
  const struct {
    double degrees;
    int step;
  } cases[] = {{0, 0},       {360, 0},       {-360, 0},        {90, kQuarter},           {-90, 3 * kQuarter},
               {450, kQuarter}, {0.06, 0},  {0.07, 1},        {-0.07, kTurnStepsPerTurn - 1}, {179.99, 2 * kQuarter}};
  for (const auto& c : cases) EXPECT_EQ(TurnStep(c.degrees), c.step) << c.degrees << " degrees";
}

TEST(TurnMask, NoTurnAndQuarterTurnsMovePixelsExactly) {
  for (const auto& [w, h] : {std::pair{9, 5}, std::pair{16, 16}, std::pair{1, 7}}) {
    const AlphaMask source = Ramp(w, h);
    const AlphaMask same = TurnMask(source, 0);
    ASSERT_EQ(same.width, w + 2);
    ASSERT_EQ(same.height, h + 2);
    const AlphaMask quarter = TurnMask(source, kQuarter);  // clockwise, y downwards
    ASSERT_EQ(quarter.width, h + 2);
    ASSERT_EQ(quarter.height, w + 2);
    const AlphaMask half = TurnMask(source, 2 * kQuarter);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t a = source.At(x, y);
        ASSERT_EQ(same.At(x + 1, y + 1), a) << w << "x" << h << " at " << x << "," << y;
        ASSERT_EQ(quarter.At(h - y, x + 1), a) << w << "x" << h << " at " << x << "," << y;
        ASSERT_EQ(half.At(w - x, h - y), a) << w << "x" << h << " at " << x << "," << y;
      }
    }
    // The margin stays clear.
    for (int x = 0; x < same.width; ++x) EXPECT_EQ(same.At(x, 0) + same.At(x, same.height - 1), 0);
  }
}

TEST(TurnMask, AnyAngleKeepsTheShapesCoverageAndCentre) {
  const AlphaMask shapes[] = {Shape("shape/roundrect?r=18", 96, 96), Shape("shape/circle", 61, 61), Shape("shape/rect", 37, 80),
                              Shape("shape/star", 120, 120)};
  for (const AlphaMask& shape : shapes) {
    const Moments before = MomentsOf(shape);
    for (const int step : {1, 17, 240, 360, 1000, 1441, 2222, 2879}) {
      const AlphaMask turned = TurnMask(shape, step);
      const Moments after = MomentsOf(turned);
      const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " at step " + std::to_string(step);
      EXPECT_NEAR(after.total / before.total, 1.0, 0.01) << what;
      // The star's centre of coverage is off its box's centre; it turns about the box's.
      const double bx = before.cx - shape.width / 2.0, by = before.cy - shape.height / 2.0;
      const double angle = 2 * 3.14159265358979 * step / kTurnStepsPerTurn;
      EXPECT_NEAR(after.cx - turned.width / 2.0, bx * std::cos(angle) - by * std::sin(angle), 0.1) << what;
      EXPECT_NEAR(after.cy - turned.height / 2.0, bx * std::sin(angle) + by * std::cos(angle), 0.1) << what;
    }
  }
}

// The renderer's turned sprite on the canvas beside a reference made another way: the
// shape rasterised at four times the size and sampled at sixteen points per pixel along
// the turn (the edges of a bilinear turn are a little softer, nothing more), and the
// exactly unturned and quarter-turned sprites beside the unturned one.
TEST(TurnedSprites, LookLikeTheShapeTurnedAtFourTimesTheResolution) {
  FontManifest fonts = FontManifest::Load();
  Window window(WindowOptions{true, "test", 0, 0}, fonts);
  SdlRenderer& renderer = window.Renderer();
  const SDL_Color background{26, 31, 51, 255}, tint{230, 102, 51, 255};
  const float cx = 360 - 150, cy = 640 - 230;  // the sprite's centre in pixels, on the pixel grid

  auto draw = [&](const char* sprite, int size, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    renderer.BeginFrame({background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1});
    renderer.DrawSprite({sprite, {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), -150, 230}, static_cast<float>(size),
                         static_cast<float>(size), {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, 1}});
    renderer.EndFrame();
    return window.Pixels();
  };
  auto channel = [](const SurfacePtr& s, int x, int y, int c) { return static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + c]; };

  const struct {
    const char* sprite;
    int size;
  } sprites[] = {{"shape/roundrect?r=18", 96}, {"shape/triangle", 120}, {"shape/heart", 74}, {"shape/star", 64}};
  for (const auto& sprite : sprites) {
    const AlphaMask fine = RasterShapeAt(*ParseShapeName(sprite.sprite), 4 * sprite.size, 4 * sprite.size, 4.0f);
    const int x0 = static_cast<int>(cx) - sprite.size, x1 = static_cast<int>(cx) + sprite.size;
    const int y0 = static_cast<int>(cy) - sprite.size, y1 = static_cast<int>(cy) + sprite.size;
    for (const float degrees : {7.0f, 30.0f, 45.0f, 90.0f, 163.0f, -71.0f}) {
      const std::string what = std::string(sprite.sprite) + " at " + std::to_string(degrees) + " degrees";
      const SurfacePtr ours = draw(sprite.sprite, sprite.size, degrees);
      ASSERT_TRUE(ours);
      // The design turns counter-clockwise with y up: on the screen, y down, the same sense.
      const double r = degrees * 3.14159265358979 / 180.0, c = std::cos(r), s = std::sin(r);
      double sum = 0;
      int worst = 0, count = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          double coverage = 0;
          for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
              const double dx = x + (i + 0.5) / 4 - cx, dy = y + (j + 0.5) / 4 - cy;
              const double u = dx * c - dy * s + sprite.size / 2.0, v = dx * s + dy * c + sprite.size / 2.0;
              const int fu = static_cast<int>(std::floor(u * 4)), fv = static_cast<int>(std::floor(v * 4));
              if (fu >= 0 && fv >= 0 && fu < fine.width && fv < fine.height) coverage += fine.At(fu, fv) / 255.0 / 16;
            }
          }
          const uint8_t bg[3] = {background.r, background.g, background.b}, fg[3] = {tint.r, tint.g, tint.b};
          for (int k = 0; k < 3; ++k) {
            const int expected = static_cast<int>(std::lround(bg[k] + (fg[k] - bg[k]) * coverage));
            const int d = std::abs(channel(ours, x, y, k) - expected);
            sum += d;
            worst = std::max(worst, d);
            ++count;
          }
        }
      }
      EXPECT_LT(sum / count, 0.5) << what;
      EXPECT_LT(worst, 80) << what;
    }
  }
  // A turn too small to see leaves the unturned sprite's very pixels, glyphs' too.
  for (const auto& [sprite, size] : {std::pair{"shape/roundrect?r=18", 96}, std::pair{"shape/heart", 75}, std::pair{"icon/gem", 90}}) {
    const SurfacePtr unturned = draw(sprite, size, 0.0f);
    const SurfacePtr tiny = draw(sprite, size, 0.01f);
    int differing = 0, drawn = 0;
    for (int y = static_cast<int>(cy) - size; y < static_cast<int>(cy) + size; ++y) {
      for (int x = static_cast<int>(cx) - size; x < static_cast<int>(cx) + size; ++x) {
        for (int k = 0; k < 3; ++k) differing += channel(unturned, x, y, k) != channel(tiny, x, y, k) ? 1 : 0;
        drawn += channel(unturned, x, y, 0) != background.r ? 1 : 0;
      }
    }
    EXPECT_GT(drawn, size * size / 4) << sprite;
    EXPECT_EQ(differing, 0) << sprite;
  }
}
