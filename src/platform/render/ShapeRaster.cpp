// Signed-distance shapes sampled with a one-pixel smooth edge.
#include "platform/render/ShapeRaster.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace render {
namespace {

struct Vec {
  float x, y;
};

float Length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float RoundBoxDistance(Vec p, Vec half, float r) {
  const Vec q{std::fabs(p.x) - half.x + r, std::fabs(p.y) - half.y + r};
  return Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Five-pointed star, point up; `r` outer radius, `rf` inner/outer ratio.
float StarDistance(Vec p, float r, float rf) {
  const Vec k1{0.809016994375f, -0.587785252292f};
  const Vec k2{-k1.x, k1.y};
  p.x = std::fabs(p.x);
  float d1 = 2.0f * std::max(k1.x * p.x + k1.y * p.y, 0.0f);
  p = {p.x - d1 * k1.x, p.y - d1 * k1.y};
  float d2 = 2.0f * std::max(k2.x * p.x + k2.y * p.y, 0.0f);
  p = {p.x - d2 * k2.x, p.y - d2 * k2.y};
  p.x = std::fabs(p.x);
  p.y -= r;
  const Vec ba{rf * -k1.y - 0.0f, rf * k1.x - 1.0f};
  const Vec baScaled{ba.x * r, ba.y * r};
  const float h = std::clamp((p.x * baScaled.x + p.y * baScaled.y) / (baScaled.x * baScaled.x + baScaled.y * baScaled.y), 0.0f, r);
  const Vec d{p.x - baScaled.x * h, p.y - baScaled.y * h};
  return Length(d) * ((p.y * baScaled.x - p.x * baScaled.y) > 0.0f ? 1.0f : -1.0f);
}

// Heart with its notch up, in a unit box whose bottom tip is at y = 0.
float HeartDistance(Vec p) {
  p.x = std::fabs(p.x);
  if (p.y + p.x > 1.0f) {
    return Length({p.x - 0.25f, p.y - 0.75f}) - 0.35355339f;
  }
  const float a = Length({p.x, p.y - 1.0f});
  const float m = 0.5f * std::max(p.x + p.y, 0.0f);
  const float b = Length({p.x - m, p.y - m});
  return std::sqrt(std::min(a * a, b * b)) * (p.x - p.y > 0.0f ? 1.0f : -1.0f);
}

float TriangleDistance(Vec p, float r) {
  const float k = std::sqrt(3.0f);
  p.x = std::fabs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0.0f) p = {(p.x - k * p.y) / 2.0f, (-k * p.x - p.y) / 2.0f};
  p.x -= std::clamp(p.x, -2.0f * r, 0.0f);
  return -Length(p) * (p.y < 0.0f ? -1.0f : 1.0f);
}

AlphaMask Blank(int w, int h, int inset) {
  AlphaMask m;
  m.width = w;
  m.height = h;
  m.sliceInset = inset;
  m.alpha.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  return m;
}

// Rounds to the nearest level; coverage is never negative, so adding a half rounds.
uint8_t Byte(float coverage) { return static_cast<uint8_t>(255.0f * coverage + 0.5f); }

// The pixel centre of (x, y) relative to the mask centre, y up, in pixels.
Vec PixelCentre(const AlphaMask& m, float x, float y) {
  return {x + 0.5f - static_cast<float>(m.width) / 2.0f, static_cast<float>(m.height) / 2.0f - (y + 0.5f)};
}

// Coverage is a function of a distance to the shape's edge (in pixels) that is constant
// outside a band: clear at `outside` and beyond, full at `inside` and below.
struct Edge {
  float inside;
  float outside;
};

constexpr Edge kOnePixelEdge{-0.5f, 0.5f};

// The distances change by at most this much per pixel moved (they are true distances,
// the diamond's is a hair steeper), with room for float rounding.
constexpr float kDistanceSlope = 1.01f;
constexpr int kBlock = 8;

// Fills a mask from a distance function of the pixel centre (see PixelCentre). With
// block sampling, an 8 x 8 block whose centre lies further from the edge than any of its
// pixels can be is filled without looking at its pixels: a shape's inside and outside
// cost one sample per block, and only the blocks along the edge are sampled per pixel.
template <typename Distance, typename Coverage>
void FillShape(AlphaMask& m, Distance distance, Coverage coverage, Edge edge, Sampling sampling) {
  const uint8_t clear = Byte(coverage(edge.outside)), full = Byte(coverage(edge.inside));
  const size_t width = static_cast<size_t>(m.width);
  for (int by = 0; by < m.height; by += kBlock) {
    const int bh = std::min(kBlock, m.height - by);
    for (int bx = 0; bx < m.width; bx += kBlock) {
      const int bw = std::min(kBlock, m.width - bx);
      if (sampling == Sampling::Blocks) {
        const Vec centre = PixelCentre(m, static_cast<float>(bx) + static_cast<float>(bw - 1) / 2.0f,
                                       static_cast<float>(by) + static_cast<float>(bh - 1) / 2.0f);
        const float reach = kDistanceSlope * Length({static_cast<float>(bw - 1) / 2.0f, static_cast<float>(bh - 1) / 2.0f}) + 0.01f;
        const float d = distance(centre);
        if (d - reach > edge.outside || d + reach < edge.inside) {
          const uint8_t value = d > edge.outside ? clear : full;
          for (int y = by; y < by + bh; ++y) {
            std::fill_n(m.alpha.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * width + static_cast<size_t>(bx)), bw, value);
          }
          continue;
        }
      }
      for (int y = by; y < by + bh; ++y) {
        for (int x = bx; x < bx + bw; ++x) {
          m.alpha[static_cast<size_t>(y) * width + static_cast<size_t>(x)] =
              Byte(coverage(distance(PixelCentre(m, static_cast<float>(x), static_cast<float>(y)))));
        }
      }
    }
  }
}

// Fills a mask whose coverage depends on the row only (p.y of PixelCentre).
template <typename Coverage>
void FillRows(AlphaMask& m, Coverage coverage) {
  for (int y = 0; y < m.height; ++y) {
    const uint8_t value = Byte(coverage(PixelCentre(m, 0.0f, static_cast<float>(y)).y));
    std::fill_n(m.alpha.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(m.width)), m.width, value);
  }
}

float EdgeCoverage(float d) { return Clamp01(0.5f - d); }

std::optional<float> Number(std::string_view text) {
  float value = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ShapeSpec> ParseShapeName(std::string_view name) {
  constexpr std::string_view prefix = "shape/";
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  name.remove_prefix(prefix.size());
  const size_t query = name.find('?');
  const std::string_view kind = name.substr(0, query);
  struct Named {
    std::string_view name;
    ShapeKind kind;
  };
  static constexpr Named kinds[] = {{"rect", ShapeKind::Rect},     {"roundrect", ShapeKind::RoundRect},
                                    {"circle", ShapeKind::Circle}, {"ring", ShapeKind::Ring},
                                    {"star", ShapeKind::Star},     {"heart", ShapeKind::Heart},
                                    {"frame", ShapeKind::Frame},   {"shadow", ShapeKind::Shadow},
                                    {"diamond", ShapeKind::Diamond}, {"triangle", ShapeKind::Triangle},
                                    {"vgradient", ShapeKind::VGradient}};
  ShapeSpec spec;
  const auto* found = std::find_if(std::begin(kinds), std::end(kinds), [&](const Named& n) { return n.name == kind; });
  if (found == std::end(kinds)) return std::nullopt;
  spec.kind = found->kind;
  if (spec.kind == ShapeKind::RoundRect || spec.kind == ShapeKind::Frame) spec.radius = 20.0f;
  if (spec.kind == ShapeKind::Shadow) spec.radius = 24.0f;
  std::string_view rest = query == std::string_view::npos ? std::string_view{} : name.substr(query + 1);
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
    const size_t eq = pair.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const auto value = Number(pair.substr(eq + 1));
    if (!value || *value < 0.0f || *value > 512.0f) return std::nullopt;
    const std::string_view key = pair.substr(0, eq);
    if (key == "r") {
      spec.radius = *value;
    } else if (key == "t") {
      spec.thickness = *value;
    } else if (key == "blur") {
      spec.blur = *value;
    } else {
      return std::nullopt;
    }
  }
  return spec;
}

namespace {

// The round shapes' distances in their 256-pixel frame (centre at the origin, y up).
float RoundShapeDistance(const ShapeSpec& spec, Vec q, float ringThickness) {
  switch (spec.kind) {
    case ShapeKind::Circle: return Length(q) - 127.0f;
    case ShapeKind::Ring: return std::fabs(Length(q) - 127.0f + ringThickness / 2.0f) - ringThickness / 2.0f;
    case ShapeKind::Star: return StarDistance({q.x, q.y + 8.0f}, 126.0f, 0.5f);
    case ShapeKind::Heart: return HeartDistance({q.x / 206.0f, (q.y + 118.0f) / 206.0f}) * 206.0f;
    case ShapeKind::Diamond: return (std::fabs(q.x) * 1.25f + std::fabs(q.y) - 126.0f) / 1.6f;
    default: return TriangleDistance({q.x, q.y + 20.0f}, 110.0f);
  }
}

// A rounded box or, with a frame thickness, its outline of that width.
void FillRoundBox(AlphaMask& m, Vec half, float radius, std::optional<float> frame, Sampling sampling) {
  FillShape(
      m,
      [&](Vec p) {
        const float d = RoundBoxDistance(p, half, radius);
        return frame ? std::fabs(d + *frame / 2.0f) - *frame / 2.0f : d;
      },
      EdgeCoverage, kOnePixelEdge, sampling);
}

float Smoothstep01(float t) { return t * t * (3.0f - 2.0f * t); }

// A soft shadow: full inside the box, fading to clear one blur outside it.
void FillShadow(AlphaMask& m, Vec half, float radius, float blur, Sampling sampling) {
  FillShape(
      m, [&](Vec p) { return RoundBoxDistance(p, half, radius); },
      [&](float d) { return Smoothstep01(Clamp01(0.5f - d / blur * 0.5f)); },
      Edge{-blur, blur}, sampling);
}

std::optional<float> FrameThickness(const ShapeSpec& spec, float pixelsPerUnit) {
  if (spec.kind != ShapeKind::Frame) return std::nullopt;
  return spec.thickness * pixelsPerUnit;
}

}  // namespace

AlphaMask RasterShape(const ShapeSpec& spec) {
  const float s = kMaskScale;
  switch (spec.kind) {
    case ShapeKind::Rect: {
      AlphaMask m = Blank(4, 4, 1);
      std::fill(m.alpha.begin(), m.alpha.end(), uint8_t{255});
      return m;
    }
    case ShapeKind::RoundRect:
    case ShapeKind::Frame: {
      const float r = std::max(spec.radius * s, 1.0f);
      const int inset = static_cast<int>(std::ceil(r)) + 1;
      AlphaMask m = Blank(2 * inset + 2, 2 * inset + 2, inset);
      const Vec half{static_cast<float>(m.width) / 2.0f, static_cast<float>(m.height) / 2.0f};
      FillRoundBox(m, half, r, FrameThickness(spec, s), Sampling::Blocks);
      return m;
    }
    case ShapeKind::Shadow: {
      const float r = spec.radius * s;
      const float blur = std::max(spec.blur * s, 1.0f);
      const int inset = static_cast<int>(std::ceil(r + blur)) + 1;
      AlphaMask m = Blank(2 * inset + 2, 2 * inset + 2, inset);
      const Vec half{static_cast<float>(m.width) / 2.0f - blur, static_cast<float>(m.height) / 2.0f - blur};
      FillShadow(m, half, std::max(r, 0.5f), blur, Sampling::Blocks);
      return m;
    }
    case ShapeKind::VGradient: {
      AlphaMask m = Blank(4, 256, 0);
      FillRows(m, [](float y) { return Smoothstep01((y + 128.0f) / 256.0f); });  // clear at the bottom
      return m;
    }
    default: {
      AlphaMask m = Blank(256, 256, 0);
      const float ringT = spec.thickness * s;
      FillShape(m, [&](Vec p) { return RoundShapeDistance(spec, p, ringT); }, EdgeCoverage, kOnePixelEdge, Sampling::Blocks);
      return m;
    }
  }
}

AlphaMask RasterShapeAt(const ShapeSpec& spec, int width, int height, float pixelsPerUnit, Sampling sampling) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  AlphaMask m = Blank(width, height, 0);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  switch (spec.kind) {
    case ShapeKind::Rect:
      std::fill(m.alpha.begin(), m.alpha.end(), uint8_t{255});
      return m;
    case ShapeKind::RoundRect:
    case ShapeKind::Frame: {
      const float r = std::min(spec.radius * pixelsPerUnit, std::min(w, h) / 2.0f);
      FillRoundBox(m, {w / 2.0f, h / 2.0f}, r, FrameThickness(spec, pixelsPerUnit), sampling);
      return m;
    }
    case ShapeKind::Shadow: {
      const float blur = std::max(spec.blur * pixelsPerUnit, 1.0f);
      const Vec half{std::max(w / 2.0f - blur, 0.5f), std::max(h / 2.0f - blur, 0.5f)};
      const float r = std::min(spec.radius * pixelsPerUnit, std::min(half.x, half.y));
      FillShadow(m, half, std::max(r, 0.5f), blur, sampling);
      return m;
    }
    case ShapeKind::VGradient:
      FillRows(m, [&](float y) { return Smoothstep01(Clamp01((y + h / 2.0f) / h)); });
      return m;
    default: {
      // The round shapes are drawn in a 256-pixel frame: scale into it and back, so the
      // edge stays one pixel wide at any size.
      const float k = 256.0f / std::min(w, h);
      const float ringT = spec.thickness * pixelsPerUnit * k;
      FillShape(
          m, [&](Vec p) { return RoundShapeDistance(spec, {p.x * k, p.y * k}, ringT) / k; }, EdgeCoverage, kOnePixelEdge,
          sampling);
      return m;
    }
  }
}

}  // namespace render
