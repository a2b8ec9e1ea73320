// The icon drawn from the game's shapes: clear corners, the orange card and its cells at
// every size the desktop asks for, and the same picture as SVG.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/AppIcon.h"

namespace {

struct Rgba8 {
  int r, g, b, a;
};

Rgba8 PixelOf(const SDL_Surface& s, int x, int y) {
  const auto* p = static_cast<const uint8_t*>(s.pixels) + y * s.pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(AppIcon, EverySizeHasClearCornersTheCardAndItsCells) {
  for (int size : {16, 24, 48, 128, 512}) {
    const render::SurfacePtr icon = render::AppIcon::Draw(size);
    ASSERT_TRUE(icon) << size;
    ASSERT_EQ(icon->w, size);
    EXPECT_EQ(PixelOf(*icon, 0, 0).a, 0) << size << ": the corner is clear";
    const Rgba8 card = PixelOf(*icon, size / 2, size * 5 / 512 + size / 12);  // between the top cells' row and the edge
    EXPECT_EQ(card.a, 255) << size;
    EXPECT_GT(card.r, 200) << size << ": the orange card";
    const Rgba8 cell = PixelOf(*icon, size * 152 / 512, size * 110 / 512);  // inside the top left cell
    EXPECT_GT(cell.b, 200) << size << ": a light cell on the card";
    const Rgba8 blue = PixelOf(*icon, size * 360 / 512, size * 110 / 512);
    EXPECT_GT(blue.b, blue.r + 60) << size << ": the blue cell";
  }
  const std::string svg = render::AppIcon::Svg();
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("#FF8A3D"), std::string::npos);
  EXPECT_NE(svg.find("<circle"), std::string::npos);
}
