// Turning a mask: each pixel of the result looks back into the source along the inverse
// turn and interpolates its four neighbours, in 16.16 fixed point along a row.
#include "platform/render/TurnMask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int64_t kOne = 1 << 16;

// The smallest size of `needed` and a pixel of margin on each side whose difference from
// `parity` is even.
int SizeFor(double needed, int parity) {
  int size = static_cast<int>(std::ceil(needed - 1e-6)) + 2;
  if ((size - parity) % 2 != 0) ++size;
  return size;
}

}  // namespace

int TurnStep(double clockwiseDegrees) {
  const long step = std::lround(clockwiseDegrees * kTurnStepsPerTurn / 360.0) % kTurnStepsPerTurn;
  return static_cast<int>(step < 0 ? step + kTurnStepsPerTurn : step);
}

AlphaMask TurnMask(const AlphaMask& source, int step) {
  AlphaMask out;
  const int w = source.width, h = source.height;
  if (w <= 0 || h <= 0) return out;
  step %= kTurnStepsPerTurn;
  if (step < 0) step += kTurnStepsPerTurn;
  // Exact sines at the quarter turns, so those move pixels without interpolation.
  constexpr int kQuarter = kTurnStepsPerTurn / 4;
  constexpr double kQuarterCos[4] = {1, 0, -1, 0}, kQuarterSin[4] = {0, 1, 0, -1};
  double c = 0, s = 0;
  if (step % kQuarter == 0) {
    c = kQuarterCos[step / kQuarter];
    s = kQuarterSin[step / kQuarter];
  } else {
    const double angle = 2.0 * kPi * step / kTurnStepsPerTurn;
    c = std::cos(angle);
    s = std::sin(angle);
  }
  // Nearer a quarter turn than none, the width lies along the source's height.
  const bool sideways = std::fabs(s) > std::fabs(c);
  out.width = SizeFor(std::fabs(w * c) + std::fabs(h * s), sideways ? h : w);
  out.height = SizeFor(std::fabs(w * s) + std::fabs(h * c), sideways ? w : h);
  out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);

  // The source with a clear border of one pixel, so that every sample's four neighbours
  // are inside it.
  const int stride = w + 2;
  std::vector<uint8_t> padded(static_cast<size_t>(stride) * static_cast<size_t>(h + 2), 0);
  for (int y = 0; y < h; ++y) {
    std::copy_n(source.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(w), w,
                padded.data() + static_cast<size_t>(y + 1) * static_cast<size_t>(stride) + 1);
  }

  // A result pixel's centre (x + 0.5, y + 0.5), from the result's centre, turned back; in
  // the padded source's pixel indices (the source's centre at w / 2 + 1 - 0.5).
  const double halfW = out.width / 2.0, halfH = out.height / 2.0;
  const int64_t du = std::llround(c * kOne), dv = std::llround(-s * kOne);
  const int64_t uLimit = static_cast<int64_t>(w + 1) * kOne, vLimit = static_cast<int64_t>(h + 1) * kOne;
  auto inside = [&](int64_t u, int64_t v) { return u >= 0 && u < uLimit && v >= 0 && v < vLimit; };
  for (int y = 0; y < out.height; ++y) {
    const double dy = y + 0.5 - halfH, dx = 0.5 - halfW;
    const int64_t u0 = std::llround((dx * c + dy * s + w / 2.0 + 0.5) * kOne);
    const int64_t v0 = std::llround((-dx * s + dy * c + h / 2.0 + 0.5) * kOne);
    // The pixels of this row whose sample falls inside: one run, found from the ends.
    int first = 0, last = out.width;
    auto clampRun = [&](int64_t start, int64_t delta, int64_t limit) {
      if (delta == 0) {
        if (start < 0 || start >= limit) last = first;
        return;
      }
      double a = static_cast<double>(-start) / static_cast<double>(delta);
      double b = static_cast<double>(limit - start) / static_cast<double>(delta);
      if (a > b) std::swap(a, b);
      first = std::max(first, static_cast<int>(std::floor(a)) - 1);
      last = std::min(last, static_cast<int>(std::ceil(b)) + 1);
    };
    clampRun(u0, du, uLimit);
    clampRun(v0, dv, vLimit);
    first = std::max(first, 0);
    last = std::min(last, out.width);
    while (first < last && !inside(u0 + first * du, v0 + first * dv)) ++first;
    while (last > first && !inside(u0 + (last - 1) * du, v0 + (last - 1) * dv)) --last;

    uint8_t* row = out.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width);
    int64_t u = u0 + first * du, v = v0 + first * dv;
    for (int x = first; x < last; ++x, u += du, v += dv) {
      const int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
      const uint32_t fu = static_cast<uint32_t>(u >> 8) & 0xff, fv = static_cast<uint32_t>(v >> 8) & 0xff;
      const uint8_t* p = padded.data() + static_cast<size_t>(iv) * static_cast<size_t>(stride) + static_cast<size_t>(iu);
      const uint32_t top = p[0] * (256 - fu) + p[1] * fu;
      const uint32_t bottom = p[stride] * (256 - fu) + p[stride + 1] * fu;
      row[x] = static_cast<uint8_t>((top * (256 - fv) + bottom * fv + 32768) >> 16);
    }
  }
  return out;
}

}  // namespace render
