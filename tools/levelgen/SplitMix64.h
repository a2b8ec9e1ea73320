// A small random generator whose draws are the same on every compiler and library, so
// that a level pack can be made again byte for byte from its seed.
#pragma once

#include <cstdint>

class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed) : m_state(seed) {}

  uint64_t Next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, bound); 0 when bound is 0. Rejection keeps it free of modulo bias.
  uint32_t Below(uint32_t bound) {
    if (bound == 0) return 0;
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<uint32_t>(draw % bound);
  }

  // Uniform in [min, max].
  int Between(int min, int max) { return min + static_cast<int>(Below(static_cast<uint32_t>(max - min + 1))); }

  // A seed for an independent stream, derived from a base seed and a stream number.
  static uint64_t Derive(uint64_t seed, uint64_t stream) {
    SplitMix64 mix(seed ^ (stream * 0xD1B54A32D192ED03ull));
    mix.Next();
    return mix.Next();
  }

 private:
  uint64_t m_state;
};
