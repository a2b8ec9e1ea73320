// Attack-decay-sustain-release envelopes that start at zero and come back to exactly zero.
#pragma once

namespace soundsynth {

struct Adsr {
  double attack = 0.005;   // seconds from 0 up to 1 (to `sustain` without a decay), along an S-curve
  double decay = 0.1;      // seconds for the fall from 1 to within 1% of the sustain level
  double sustain = 0.0;    // level held while the gate stays open
  double release = 0.05;   // seconds from the level at gate-off down to 0

  // The level `t` seconds after the note starts, for a note whose gate closes at `gate`.
  double LevelAt(double t, double gate) const;
  double Length(double gate) const { return gate + release; }

 private:
  double GatedLevel(double t) const;
};

}  // namespace soundsynth
