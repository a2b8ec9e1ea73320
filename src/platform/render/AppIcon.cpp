// The icon's shapes on a 512-unit square: the card, four cells and a dot, composited
// back to front from the shape masks the sprites use.
#include "platform/render/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/render/ShapeRaster.h"

namespace render {
namespace {

constexpr float kUnits = 512.0f;

struct IconShape {
  ShapeKind kind;
  float x, y, size, radius;  // top left, side and corner radius in icon units
  uint32_t rgb;
};

// Back to front. The colours are the style table's accent, panel white, gem and ink.
constexpr IconShape kShapes[] = {
    {ShapeKind::RoundRect, 32, 32, 448, 96, 0xFF8A3D},  // the card
    {ShapeKind::RoundRect, 64, 64, 176, 40, 0xFFF8EF},  {ShapeKind::RoundRect, 272, 64, 176, 40, 0x36B5E8},
    {ShapeKind::RoundRect, 64, 272, 176, 40, 0x3B3355}, {ShapeKind::RoundRect, 272, 272, 176, 40, 0xFFF8EF},
    {ShapeKind::Circle, 116, 324, 72, 0, 0xFF8A3D},  // a dot on the dark cell
};

// Source-over of one colour through an alpha mask, onto straight (not premultiplied) RGBA.
void Composite(SDL_Surface& out, const AlphaMask& mask, int left, int top, uint32_t rgb) {
  const float sr = static_cast<float>((rgb >> 16) & 0xFF), sg = static_cast<float>((rgb >> 8) & 0xFF),
              sb = static_cast<float>(rgb & 0xFF);
  for (int y = 0; y < mask.height; ++y) {
    const int oy = top + y;
    if (oy < 0 || oy >= out.h) continue;
    auto* row = static_cast<uint8_t*>(out.pixels) + oy * out.pitch;
    for (int x = 0; x < mask.width; ++x) {
      const int ox = left + x;
      if (ox < 0 || ox >= out.w) continue;
      const float a = static_cast<float>(mask.At(x, y)) / 255.0f;
      if (a <= 0) continue;
      uint8_t* p = row + ox * 4;
      const float da = static_cast<float>(p[3]) / 255.0f;
      const float oa = a + da * (1 - a);
      auto mix = [&](uint8_t d, float s) {
        return static_cast<uint8_t>(std::lround((s * a + static_cast<float>(d) * da * (1 - a)) / oa));
      };
      p[0] = mix(p[0], sr);
      p[1] = mix(p[1], sg);
      p[2] = mix(p[2], sb);
      p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
    }
  }
}

}  // namespace

SurfacePtr AppIcon::Draw(int size) {
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return out;
  SDL_memset(out->pixels, 0, static_cast<size_t>(out->pitch) * static_cast<size_t>(out->h));
  const float scale = static_cast<float>(size) / kUnits;
  for (const IconShape& s : kShapes) {
    // Edges on whole pixels, so the small sizes stay crisp.
    const int left = static_cast<int>(std::lround(s.x * scale)), top = static_cast<int>(std::lround(s.y * scale));
    const int side = std::max(1, static_cast<int>(std::lround((s.x + s.size) * scale)) - left);
    ShapeSpec spec;
    spec.kind = s.kind;
    spec.radius = s.radius;
    Composite(*out, RasterShapeAt(spec, side, side, scale, Sampling::EveryPixel), left, top, s.rgb);
  }
  return out;
}

std::string AppIcon::Svg() {
  std::string svg = fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{0}\" viewBox=\"0 0 {0} {0}\">\n",
      kUnits);
  for (const IconShape& s : kShapes) {
    if (s.kind == ShapeKind::Circle) {
      svg += fmt::format("  <circle cx=\"{}\" cy=\"{}\" r=\"{}\" fill=\"#{:06X}\"/>\n", s.x + s.size / 2, s.y + s.size / 2,
                         s.size / 2, s.rgb);
    } else {
      svg += fmt::format("  <rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" rx=\"{}\" fill=\"#{:06X}\"/>\n", s.x, s.y,
                         s.size, s.size, s.radius, s.rgb);
    }
  }
  return svg + "</svg>\n";
}

}  // namespace render
