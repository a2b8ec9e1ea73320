// The easing curves (Penner's equations, overshoot 1.70158 for the back eases).
#include "platform/ui/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace ui {
namespace {

// Eases a tween's progress and translates between eases and the names templates use. Evaluate
// settles both ends itself and passes the rest to Curve, which picks the formula; the bounce cases
// share OutBounce. EaseName and EaseFromName search the same table, so a name written out reads
// back as the same ease. No state is kept between calls.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
constexpr double kPi = std::numbers::pi;

double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double Curve(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    // Back eases leave the 0 to 1 range on purpose: t = 0.5 gives about 1.088 here, past the
    // target before settling.
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                     : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    // OutBounce mirrored in time and value: t = 0.5 gives 1 - 0.765625 = 0.234375.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

struct Named {
  Ease ease;
  std::string_view name;
};

// An ease without an entry here is written out as "Linear" and cannot be read by name, so a new
// one needs a row and a larger count as well as its case in Curve.
constexpr std::array<Named, 16> kNames{{
    {Ease::Linear, "Linear"},       {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InBack, "InBack"},     {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

std::string Folded(std::string_view name) {
  std::string folded;
  for (char ch : name) {
    if (ch == '-' || ch == '_' || ch == ' ') continue;
    // The cast matters because tolower is undefined for negative char values other than EOF.
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return folded;
}

}  // namespace

Progress Evaluate(Ease ease, Progress t) {
  // The ends are exact whatever the curve's arithmetic, so a finished tween sits on its target.
  if (t.value <= 0) return Progress(0);
  if (t.value >= 1) return Progress(1);
  return Progress(Curve(ease, t.value));
}

std::string_view EaseName(Ease ease) {
  for (const Named& named : kNames) {
    if (named.ease == ease) return named.name;
  }
  return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
  const std::string wanted = Folded(name);
  for (const Named& named : kNames) {
    if (Folded(named.name) == wanted) return named.ease;
  }
  return std::nullopt;
}

}  // namespace ui
