// Plane geometry of the view tree: points, colours and the 2D affine transform.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

struct Vec2 {
  float x = 0;
  float y = 0;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
  friend constexpr Vec2 operator*(float k, Vec2 a) { return {a.x * k, a.y * k}; }
  friend constexpr Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
  constexpr Vec2& operator+=(Vec2 b) { return *this = *this + b; }
  constexpr Vec2& operator-=(Vec2 b) { return *this = *this - b; }

  float Length() const { return std::hypot(x, y); }
  // Component-wise product.
  constexpr Vec2 Times(Vec2 b) const { return {x * b.x, y * b.y}; }
};

// Linear colour with alpha, each channel from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nullopt for anything else.
  static std::optional<Color> FromHex(std::string_view hex);
  // "#RRGGBB" when opaque, else "#RRGGBBAA"; channels rounded to bytes.
  std::string ToHex() const;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Translate * rotate (degrees, counter-clockwise) * scale.
  static Affine FromTrs(Vec2 translation, float rotationDegrees, Vec2 scale);

  Affine operator*(const Affine& m) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine Inverse() const;
  float Determinant() const { return a * d - b * c; }

  Vec2 Translation() const { return {tx, ty}; }
  float RotationDegrees() const;
  // Per-axis scale of the rotated frame; a mirrored frame gives a negative y scale.
  Vec2 ScaleFactors() const;
};

}  // namespace ui
