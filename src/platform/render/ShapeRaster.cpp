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

// Fills a mask from a distance function of the pixel centre relative to the mask centre
// (y up, in pixels); coverage ramps over one pixel across the edge.
template <typename Distance>
void Fill(AlphaMask& m, Distance distance) {
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      const Vec p{static_cast<float>(x) + 0.5f - static_cast<float>(m.width) / 2.0f,
                  static_cast<float>(m.height) / 2.0f - (static_cast<float>(y) + 0.5f)};
      m.alpha[static_cast<size_t>(y) * static_cast<size_t>(m.width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(std::lround(255.0f * distance(p)));
    }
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
      const float t = spec.thickness * s;
      Fill(m, [&](Vec p) {
        const float d = RoundBoxDistance(p, half, r);
        return spec.kind == ShapeKind::Frame ? EdgeCoverage(std::fabs(d + t / 2.0f) - t / 2.0f) : EdgeCoverage(d);
      });
      return m;
    }
    case ShapeKind::Shadow: {
      const float r = spec.radius * s;
      const float blur = std::max(spec.blur * s, 1.0f);
      const int inset = static_cast<int>(std::ceil(r + blur)) + 1;
      AlphaMask m = Blank(2 * inset + 2, 2 * inset + 2, inset);
      const Vec half{static_cast<float>(m.width) / 2.0f - blur, static_cast<float>(m.height) / 2.0f - blur};
      Fill(m, [&](Vec p) {
        const float d = RoundBoxDistance(p, half, std::max(r, 0.5f)) / blur;  // 0 at the box edge
        const float t = Clamp01(0.5f - d * 0.5f);                             // 1 inside, 0 one blur out
        return t * t * (3.0f - 2.0f * t);
      });
      return m;
    }
    case ShapeKind::Circle:
    case ShapeKind::Ring: {
      AlphaMask m = Blank(256, 256, 0);
      const float outer = 127.0f;
      const float t = spec.thickness * s;
      Fill(m, [&](Vec p) {
        const float d = Length(p) - outer;
        return spec.kind == ShapeKind::Ring ? EdgeCoverage(std::fabs(d + t / 2.0f) - t / 2.0f) : EdgeCoverage(d);
      });
      return m;
    }
    case ShapeKind::Star: {
      AlphaMask m = Blank(256, 256, 0);
      Fill(m, [](Vec p) { return EdgeCoverage(StarDistance({p.x, p.y + 8.0f}, 126.0f, 0.5f)); });
      return m;
    }
    case ShapeKind::Heart: {
      AlphaMask m = Blank(256, 256, 0);
      const float unit = 206.0f;
      Fill(m, [&](Vec p) { return EdgeCoverage(HeartDistance({p.x / unit, (p.y + 118.0f) / unit}) * unit); });
      return m;
    }
    case ShapeKind::Diamond: {
      AlphaMask m = Blank(256, 256, 0);
      Fill(m, [](Vec p) { return EdgeCoverage((std::fabs(p.x) * 1.25f + std::fabs(p.y) - 126.0f) / 1.6f); });
      return m;
    }
    case ShapeKind::VGradient: {
      AlphaMask m = Blank(4, 256, 0);
      Fill(m, [](Vec p) {
        const float t = (p.y + 128.0f) / 256.0f;  // 0 at the bottom, 1 at the top
        return t * t * (3.0f - 2.0f * t);
      });
      return m;
    }
    case ShapeKind::Triangle: {
      AlphaMask m = Blank(256, 256, 0);
      Fill(m, [](Vec p) { return EdgeCoverage(TriangleDistance({p.x, p.y + 20.0f}, 110.0f)); });
      return m;
    }
  }
  return Blank(1, 1, 0);
}

AlphaMask RasterShapeAt(const ShapeSpec& spec, int width, int height, float pixelsPerUnit) {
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
      const Vec half{w / 2.0f, h / 2.0f};
      const float r = std::min(spec.radius * pixelsPerUnit, std::min(w, h) / 2.0f);
      const float t = spec.thickness * pixelsPerUnit;
      Fill(m, [&](Vec p) {
        const float d = RoundBoxDistance(p, half, r);
        return spec.kind == ShapeKind::Frame ? EdgeCoverage(std::fabs(d + t / 2.0f) - t / 2.0f) : EdgeCoverage(d);
      });
      return m;
    }
    case ShapeKind::Shadow: {
      const float blur = std::max(spec.blur * pixelsPerUnit, 1.0f);
      const Vec half{std::max(w / 2.0f - blur, 0.5f), std::max(h / 2.0f - blur, 0.5f)};
      const float r = std::min(spec.radius * pixelsPerUnit, std::min(half.x, half.y));
      Fill(m, [&](Vec p) {
        const float d = RoundBoxDistance(p, half, std::max(r, 0.5f)) / blur;
        const float t = Clamp01(0.5f - d * 0.5f);
        return t * t * (3.0f - 2.0f * t);
      });
      return m;
    }
    case ShapeKind::VGradient:
      Fill(m, [&](Vec p) {
        const float t = Clamp01((p.y + h / 2.0f) / h);
        return t * t * (3.0f - 2.0f * t);
      });
      return m;
    default: {
      // The round shapes are drawn in a 256-pixel frame: scale into it and back, so the
      // edge stays one pixel wide at any size.
      const float k = 256.0f / std::min(w, h);
      const float ringT = spec.thickness * pixelsPerUnit * k;
      Fill(m, [&](Vec p) {
        const Vec q{p.x * k, p.y * k};
        float d = 0.0f;
        switch (spec.kind) {
          case ShapeKind::Circle: d = Length(q) - 127.0f; break;
          case ShapeKind::Ring: d = std::fabs(Length(q) - 127.0f + ringT / 2.0f) - ringT / 2.0f; break;
          case ShapeKind::Star: d = StarDistance({q.x, q.y + 8.0f}, 126.0f, 0.5f); break;
          case ShapeKind::Heart: d = HeartDistance({q.x / 206.0f, (q.y + 118.0f) / 206.0f}) * 206.0f; break;
          case ShapeKind::Diamond: d = (std::fabs(q.x) * 1.25f + std::fabs(q.y) - 126.0f) / 1.6f; break;
          default: d = TriangleDistance({q.x, q.y + 20.0f}, 110.0f); break;
        }
        return EdgeCoverage(d / k);
      });
      return m;
    }
  }
}

}  // namespace render
