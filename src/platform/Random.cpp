// The process-wide seed sequence and the uniform draws.
#include "platform/Random.h"

#include <chrono>

namespace platform {
namespace {

// Draws uniform numbers from 64-bit Mersenne Twister engines. A default-constructed Random takes
// its seed from the shared Seeder, so the order of construction decides which seed each gets.
// Reseeding the Seeder affects only generators made later.
uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::mt19937_64& Seeder() {
  static std::mt19937_64 seeder(ClockSeed());
  return seeder;
}

}  // namespace

Random::Random() : m_engine(Seeder()()) {}

Random::Random(uint64_t seed) : m_engine(seed) {}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The guard above ensures maxExclusive is greater than min, so subtracting 1 cannot overflow.
  return RangeInclusive(min, maxExclusive - 1);
}

int Random::RangeInclusive(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max)(m_engine);
}

float Random::Value01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_engine); }

void Random::SetProcessSeed(uint64_t seed) { Seeder().seed(seed); }

void Random::SeedProcessFromClock() { Seeder().seed(ClockSeed()); }

}  // namespace platform
