// Reduced motion: the player's stored choice, read by every screen that moves things for show.
//
// Decorative motion (particles, shakes, pulsing or turning rings, carousel scaling, fly-ins)
// is skipped when `Reduced()`; motion that shows what the game did (a merge, a fall, a
// line) stays, shortened with `Duration()`.
#pragma once

namespace ui {

class Motion {
 public:
  // The stored switch: int 0/1, 0 (full motion) when not set.
  static constexpr const char* kStoredKey = "LocalData_ReducedMotion";
  // How much of its time a kept motion takes when motion is reduced.
  static constexpr float kShortenedShare = 0.4f;

  static bool Reduced();
  // `seconds` as is, or shortened when motion is reduced.
  static float Duration(float seconds);
};

}  // namespace ui
