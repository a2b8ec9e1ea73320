// The interstitial trigger: each call adds 60 to a run-long counter and shows an
// interstitial once it reaches 100. The counter never falls, so the first call of a run
// shows nothing and every later one shows one.
#pragma once

class InterWeight {
 public:
  static constexpr int kWeight = 60;
  static constexpr int kShowAt = 100;

  static void AddCount();
  static int SkipCount();
};
