// Colour parsing and the affine transform arithmetic.
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <numbers>

#include <fmt/format.h>

namespace ui {
namespace {

// Converts colours to and from hex text and does the matrix arithmetic of Affine. FromHex reads a
// channel per digit pair through HexByte, which takes either letter case and rejects other
// characters; ToHex goes back through ToByte.
std::optional<int> HexByte(std::string_view two) {
  int value = 0;
  for (char ch : two) {
    value *= 16;
    if (ch >= '0' && ch <= '9') value += ch - '0';
    else if (ch >= 'a' && ch <= 'f') value += ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') value += ch - 'A' + 10;
    else return std::nullopt;
  }
  return value;
}

// Clamping first keeps out-of-range channels within two hex digits; 0.5 becomes 127.5 and rounds
// to 128.
int ToByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha stays 1 when only six digits are given.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 < hex.size(); ++i) {
    const std::optional<int> byte = HexByte(hex.substr(i * 2, 2));
    if (!byte) return std::nullopt;
    channels[i] = static_cast<float>(*byte) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  // Tests the rounded alpha, so 0.999 counts as opaque and is left out.
  if (ToByte(a) == 255) return fmt::format("#{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

Affine Affine::FromTrs(Vec2 translation, float rotationDegrees, Vec2 scale) {
  const float radians = rotationDegrees / kDegrees;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, translation.x, translation.y};
}

// The product applies m first and then this transform, so the operands cannot be swapped.
Affine Affine::operator*(const Affine& m) const {
  return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d,
          b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Affine Affine::Inverse() const {
  const float det = Determinant();
  // A frame scaled to zero has no inverse; the all-zero result maps every point to the origin
  // instead of dividing by zero.
  if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
  const float inv = 1.0f / det;
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

float Affine::RotationDegrees() const { return std::atan2(b, a) * kDegrees; }

Vec2 Affine::ScaleFactors() const {
  const float sx = std::hypot(a, b);
  // Dividing the determinant by the x scale keeps the sign: scale (2, -3) gives -6 / 2 = -3.
  return {sx, sx == 0.0f ? 0.0f : Determinant() / sx};
}

}  // namespace ui
