// Large panels, frames, shadows and gradients are baked small and drawn in pieces: the
// picture is the one a bake of the whole size gives, and their textures stay small.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/FontManifest.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/Window.h"

using namespace render;

namespace {

// Each shape is drawn alone in a fresh window and compared, pixel by pixel, with a picture
// computed here from a mask baked at the full size. The renderer's cache is measured right after
// the frame, so it holds what this one shape needed. The expected colour blends the tint over the
// clear colour by the mask's coverage. The largest difference over the whole window decides the
// result.
struct Case {
  const char* sprite;
  float width, height;
  Rgba color;
};

// Clamps before rounding to the nearest step, so 0.35 becomes 89 and anything above 1 stays 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

TEST(LargeShapes, DrawnInPiecesTheyShowTheWholeSizeBakeAndKeepTheirTexturesSmall) {
  const Rgba clear{0.10f, 0.12f, 0.20f, 1};
  const Case cases[] = {
      {"shape/roundrect?r=32", 650, 888, {1, 0.97f, 0.94f, 1}},
      {"shape/roundrect?r=24", 601, 401, {1, 1, 1, 0.08f}},  // translucent, odd sizes
      {"shape/frame?r=32&t=6", 600, 300, {1, 0.82f, 0.54f, 1}},
      {"shape/shadow?r=32&blur=24", 693, 932, {0, 0, 0, 0.35f}},
      {"shape/vgradient", 720, 1280, {0.23f, 0.31f, 0.63f, 0.33f}},
  };
  FontManifest fonts = FontManifest::Load();
  for (const Case& c : cases) {
    Window window(WindowOptions{true, "test", 0, 0}, fonts);
    SdlRenderer& renderer = window.Renderer();
    renderer.BeginFrame(clear);
    renderer.DrawSprite({c.sprite, Affine{}, c.width, c.height, c.color});
    renderer.EndFrame();
    // The whole-size bake of the largest is 2.5 MiB.
    EXPECT_LT(renderer.CachedBytes(), size_t{512} << 10) << c.sprite;

    const Letterbox& box = renderer.Box();
    const float pw = c.width * box.scale, ph = c.height * box.scale;
    const int bw = static_cast<int>(std::lround(pw)), bh = static_cast<int>(std::lround(ph));
    // The reference: the same shape baked in one go at its rounded pixel size, with the letterbox
    // scale applied to its radius and other measures.
    const AlphaMask mask = RasterShapeAt(*ParseShapeName(c.sprite), bw, bh, box.scale);
    // The shape is centred on the design origin, so its top left pixel is half its size up and
    // left of that point.
    const int x0 = static_cast<int>(std::lround(box.ToPixelX(0) - pw / 2)), y0 = static_cast<int>(std::lround(box.ToPixelY(0) - ph / 2));
    const auto pixels = window.Pixels();
    ASSERT_TRUE(pixels);
    const uint8_t tint[3] = {Byte(c.color.r), Byte(c.color.g), Byte(c.color.b)}, back[3] = {Byte(clear.r), Byte(clear.g), Byte(clear.b)};
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < pixels->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch);
      for (int x = 0; x < pixels->w; ++x) {
        // Outside the shape the coverage is 0 and the clear colour is expected, so a piece drawn
        // beyond the bounds is noticed too.
        const bool inside = x >= x0 && x < x0 + bw && y >= y0 && y < y0 + bh;
        const int coverage = inside ? mask.At(x - x0, y - y0) : 0;
        // Adding 127 rounds the integer division to the nearest: coverage 128 with alpha 89 gives
        // 11519 / 255, which is 45.
        const float alpha = static_cast<float>((coverage * Byte(c.color.a) + 127) / 255) / 255.0f;
        uint8_t got[4];
        SDL_GetRGBA(row[x], pixels->format, &got[0], &got[1], &got[2], &got[3]);
        for (int k = 0; k < 3; ++k) {
          const float want = static_cast<float>(tint[k]) * alpha + static_cast<float>(back[k]) * (1 - alpha);
          const int off = std::abs(static_cast<int>(got[k]) - static_cast<int>(std::lround(want)));
          if (off > worst) {
            worst = off;
            worstX = x;
            worstY = y;
          }
        }
      }
    }
    // Up to 3 steps of 255 per channel are allowed for rounding in the blend; a visible seam or a
    // misplaced corner would differ by more.
    EXPECT_LE(worst, 3) << c.sprite << " at " << worstX << "," << worstY;
  }
}
