// What a renderer draws: tinted sprites and texts placed by a 2D transform in design units
// (720 x 1280 canvas, origin at its centre, y up).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/TextRasterizer.h"

namespace render {

constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1280.0f;

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Rgba&) const = default;
};

// world = [a c tx; b d ty] * local
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  float MapX(float x, float y) const { return a * x + c * y + tx; }
  float MapY(float x, float y) const { return b * x + d * y + ty; }
  bool operator==(const Affine&) const = default;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct SpriteDraw {
  std::string_view sprite;  // "shape/...", "icon/..."
  Affine world;
  float width = 100, height = 100;  // the rectangle, centred on the local origin
  Rgba color;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
  bool fillClockwise = true;
};

enum class VAlign { Top, Middle, Bottom };

struct ClipRect {
  float left = 0, bottom = 0, right = 0, top = 0;  // design units, y up
};

struct TextDraw {
  std::string_view text;
  TextStyle style;  // pixelSize in design units here; wrapWidth 0 wraps at the rectangle
  // Design units; above 0 the text shrinks to fit the rectangle, down to this size.
  int minFitSize = 0;
  VAlign valign = VAlign::Middle;
  Affine world;
  float width = 200, height = 60;
  Rgba color;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void BeginFrame(const Rgba& clear) = 0;
  virtual void DrawSprite(const SpriteDraw& sprite) = 0;
  virtual void DrawText(const TextDraw& text) = 0;
  virtual void EndFrame() = 0;
  // What is drawn until the matching PopClip stays inside this rectangle (design units,
  // axis-aligned, within any clip already pushed).
  virtual void PushClip(const ClipRect& /*rect*/) {}
  virtual void PopClip() {}
};

}  // namespace render
