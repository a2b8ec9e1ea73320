// The ADSR envelope curve.
#include "soundsynth/Envelope.h"

#include <cmath>
#include <numbers>

namespace soundsynth {
namespace {

// exp(-4.6) is about 1%: after `decay` seconds the fall has all but reached the sustain level.
constexpr double kDecayRate = 4.6;

double SmoothStep(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * x); }

}  // namespace

double Adsr::GatedLevel(double t) const {
  // Without a decay the attack rises straight to the sustain level, never jumping down to it.
  const double top = decay > 0.0 ? 1.0 : sustain;
  if (t < attack) return top * SmoothStep(t / attack);
  if (decay <= 0.0) return sustain;
  return sustain + (1.0 - sustain) * std::exp(-kDecayRate * (t - attack) / decay);
}

double Adsr::LevelAt(double t, double gate) const {
  if (t <= 0.0 || t >= gate + release) return 0.0;
  if (t < gate) return GatedLevel(t);
  const double released = (t - gate) / release;
  return GatedLevel(gate) * (1.0 - SmoothStep(released));
}

}  // namespace soundsynth
