// Drawn at a scale that puts edges between pixels, rectangles that share an edge meet:
// no row of the background shows between the bands of a backdrop.
#include <SDL2/SDL.h>

#include <cstdint>

#include <gtest/gtest.h>

#include "platform/render/FontManifest.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SdlRenderer.h"

namespace {

using namespace render;

// A software renderer on a surface of the window's size, the canvas fitted into it.
struct ScaledCanvas {
  ScaledCanvas(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
        sdl(SDL_CreateSoftwareRenderer(surface.get())),
        renderer(sdl, fonts, SDL_PIXELFORMAT_RGBA32) {
    renderer.SetLetterbox(Letterbox::Fit(width, height));
  }
  ~ScaledCanvas() { SDL_DestroyRenderer(sdl); }
  const uint8_t* Pixel(int x, int y) const { return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4; }

  SurfacePtr surface;
  SDL_Renderer* sdl;
  FontManifest fonts = FontManifest::Load();
  SdlRenderer renderer;
};

}  // namespace

TEST(ScaledSeams, OpaqueBandsThatShareEdgesLeaveNoGapAtAnyScale) {
  for (const auto& [w, h] : {std::pair{439, 781}, std::pair{986, 1754}, std::pair{500, 889}}) {
    ScaledCanvas canvas(w, h);
    canvas.renderer.BeginFrame({0, 0, 0, 1});
    // Bands 37.3 units high from the top of the canvas down, alternating two light colours.
    constexpr float kBand = 37.3f;
    for (int i = 0; i < 30; ++i) {
      SpriteDraw band;
      band.sprite = "shape/rect";
      band.width = 720;
      band.height = kBand;
      band.world.ty = 640 - kBand * (static_cast<float>(i) + 0.5f);
      band.color = i % 2 ? Rgba{1, 1, 1, 1} : Rgba{0.8f, 0.8f, 0.8f, 1};
      canvas.renderer.DrawSprite(band);
    }
    canvas.renderer.EndFrame();
    const Letterbox box = Letterbox::Fit(w, h);
    const int last = static_cast<int>(box.offsetY + 30 * kBand * box.scale) - 2;
    for (int y = static_cast<int>(box.offsetY) + 1; y < last; ++y) {
      ASSERT_GT(canvas.Pixel(w / 2, y)[0], 150) << w << "x" << h << ": a gap at row " << y;
    }
  }
}
