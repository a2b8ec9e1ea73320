// Sprites and texts are coloured in the layout of the canvas they are drawn on (so SDL
// blends them on its fast path): whatever the canvas's channel order, a red sprite is red,
// a blue text blue, and a turned green sprite green.
#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/FontManifest.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Surface.h"

namespace {

using namespace render;

// One scene is drawn through SdlRenderer onto a software canvas in each of four pixel formats,
// then a pixel is read back at the middle of each item and compared by colour. Turned builds the
// placement of each item, a turn about its own centre followed by a move. At reads a canvas pixel
// by design position and Name makes it comparable and printable. The format given to SdlRenderer
// must be the canvas's own.
Affine Turned(float x, float y, float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), x, y};
}

// Design positions have their origin at the canvas centre with y upwards, pixels at the top left
// with y downwards: (-200, 300) reads pixel (160, 340).
SDL_Color At(SDL_Surface* s, float designX, float designY) {
  const int x = static_cast<int>(360 + designX), y = static_cast<int>(640 - designY);
  const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4);
  SDL_Color c{};
  SDL_GetRGBA(pixel, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// Alpha is left out, so the samples are compared by red, green and blue alone.
std::string Name(SDL_Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

}  // namespace

TEST(CanvasLayouts, SpritesTextsAndTurnedSpritesKeepTheirColoursInEveryChannelOrder) {
  const FontManifest fonts = FontManifest::Load();
  for (const Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888}) {
    const std::string layout = SDL_GetPixelFormatName(format);
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, format));
    ASSERT_TRUE(canvas) << layout;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(canvas.get());
    ASSERT_NE(sdl, nullptr) << layout;
    {
      // The inner block ends this renderer's life before the SDL renderer it draws with is
      // destroyed.
      SdlRenderer renderer(sdl, fonts, format);
      renderer.BeginFrame({0, 0, 0, 1});
      renderer.DrawSprite({"shape/roundrect?r=10", Turned(-200, 300, 0), 120, 120, {1, 0, 0, 1}});
      renderer.DrawSprite({"shape/circle", Turned(200, 300, 33), 120, 120, {0, 1, 0, 1}});
      renderer.DrawSprite({"icon/heart", Turned(-200, -100, 0), 160, 160, {1, 1, 0, 1}});
      TextDraw text;
      text.text = "\u2588\u2588\u2588";  // full blocks: solid glyphs to sample
      text.world = Turned(200, -100, 0);
      text.width = 300;
      text.height = 120;
      text.style.pixelSize = 100;
      text.color = {0, 0, 1, 1};
      renderer.DrawText(text);
      renderer.EndFrame();
      // SDL may queue drawing until it presents, so the canvas is read only after this call.
      SDL_RenderPresent(sdl);
      const struct {
        const char* what;
        float x, y;
        SDL_Color expected;
      } samples[] = {{"sprite", -200, 300, {255, 0, 0, 255}},
                     {"turned sprite", 200, 300, {0, 255, 0, 255}},
                     {"icon", -200, -100, {255, 255, 0, 255}},
                     {"text", 200, -100, {0, 0, 255, 255}},
                     {"background", 0, 0, {0, 0, 0, 255}}};
      for (const auto& s : samples) {
        const SDL_Color got = At(canvas.get(), s.x, s.y);
        EXPECT_EQ(Name(got), Name(s.expected)) << s.what << " on " << layout;
      }
    }
    SDL_DestroyRenderer(sdl);
  }
}
