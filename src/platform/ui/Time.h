// Frame time types: seconds and tween progress are different quantities, so they are
// different types. Seconds converts from a plain number (durations read as `0.3f`);
// Progress must be made on purpose.
#pragma once

#include <compare>
#include <limits>

namespace ui {

struct Seconds {
  double value = 0;

  constexpr Seconds() = default;
  constexpr Seconds(double seconds) : value(seconds) {}  // NOLINT: implicit on purpose

  static constexpr Seconds Forever() { return Seconds(std::numeric_limits<double>::infinity()); }
  constexpr float ToFloat() const { return static_cast<float>(value); }

  friend constexpr Seconds operator+(Seconds a, Seconds b) { return a.value + b.value; }
  friend constexpr Seconds operator-(Seconds a, Seconds b) { return a.value - b.value; }
  friend constexpr Seconds operator*(Seconds a, double k) { return a.value * k; }
  constexpr Seconds& operator+=(Seconds b) { value += b.value; return *this; }
  constexpr Seconds& operator-=(Seconds b) { value -= b.value; return *this; }
  friend constexpr auto operator<=>(Seconds, Seconds) = default;
};

// A point along a tween: 0 at its start, 1 at its end; eased values may leave [0, 1].
struct Progress {
  double value = 0;

  constexpr Progress() = default;
  explicit constexpr Progress(double fraction) : value(fraction) {}
  constexpr float ToFloat() const { return static_cast<float>(value); }
  friend constexpr auto operator<=>(Progress, Progress) = default;
};

// Times closer than this are the same instant: frame times summed in steps of 1/60 s
// land a hair before or after round values, and a step must still reach them.
inline constexpr double kTimeEpsilon = 1e-6;

// The clock of the frames that have run.
struct FrameTime {
  Seconds delta;   // the time of the current (or last) frame
  Seconds total;   // the sum of all frame times
  long frame = 0;  // frames run so far
};

}  // namespace ui
