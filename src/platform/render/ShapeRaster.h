// Procedural sprites: anti-aliased shapes rasterised once into alpha masks.
//
// A sprite name says which shape and how ("shape/roundrect?r=20", "shape/ring?t=8",
// "shape/star", "shape/shadow?r=24&blur=16"); sizes are in design units. Shapes that
// stretch (rounded rectangles, frames, shadows) carry nine-slice insets so corners keep
// their radius at any size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

// VGradient fades from opaque at the top to clear at the bottom: tinted over a plain
// background it makes a two-colour gradient.
enum class ShapeKind { Rect, RoundRect, Circle, Ring, Star, Heart, Frame, Shadow, Diamond, Triangle, VGradient };

struct ShapeSpec {
  ShapeKind kind = ShapeKind::Rect;
  float radius = 0.0f;     // corner radius (round rects, frames, shadows)
  float thickness = 6.0f;  // line width (rings, frames)
  float blur = 16.0f;      // soft edge (shadows)

  // Whether the shape fills any rectangle (the others keep their aspect inside it).
  bool Stretches() const {
    return kind == ShapeKind::Rect || kind == ShapeKind::RoundRect || kind == ShapeKind::Frame ||
           kind == ShapeKind::Shadow || kind == ShapeKind::VGradient;
  }
  bool operator==(const ShapeSpec&) const = default;
};

// "shape/<kind>[?r=N&t=N&blur=N]"; nothing for any other name.
std::optional<ShapeSpec> ParseShapeName(std::string_view name);

struct AlphaMask {
  int width = 0;
  int height = 0;
  int sliceInset = 0;  // nine-slice border in pixels, 0 when the shape does not stretch
  std::vector<uint8_t> alpha;
  uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// Texture pixels per design unit: masks are drawn at twice the canvas so they stay
// sharp on high-density screens.
constexpr float kMaskScale = 2.0f;

// How a mask is sampled: by blocks, whose inside and outside cost one sample each, or
// every pixel on its own (the slow reference the blocks must agree with).
enum class Sampling { Blocks, EveryPixel };

AlphaMask RasterShape(const ShapeSpec& spec);
// The shape rasterised at an exact size in pixels, for drawing without scaling. Shapes
// that do not stretch are drawn into the largest square that fits.
AlphaMask RasterShapeAt(const ShapeSpec& spec, int width, int height, float pixelsPerUnit,
                        Sampling sampling = Sampling::Blocks);

}  // namespace render
