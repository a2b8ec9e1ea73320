// Pseudo-random draws. Every generator is seeded from one process-wide seed sequence,
// which starts from the clock, or from a fixed seed (--seed, tests) for repeatable runs.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  // Seeded from the process-wide sequence.
  Random();
  explicit Random(uint64_t seed);

  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform integer in [min, max].
  int RangeInclusive(int min, int max);
  // Uniform float in [0, 1).
  float Value01();

  // Restarts the process-wide sequence from a fixed seed.
  static void SetProcessSeed(uint64_t seed);
  // Restarts it from the clock.
  static void SeedProcessFromClock();

 private:
  std::mt19937_64 m_engine;
};

}  // namespace platform
