// Random draws: the ranges' bounds, and repeatability from a fixed process seed.
#include <set>

#include <gtest/gtest.h>

#include "platform/Random.h"

using platform::Random;

// Draws numbers from seeded generators and checks which values can occur and whether a seed
// repeats them. Range leaves out its upper bound, while RangeInclusive includes it.
TEST(Random, RangesCoverTheirBoundsAndNothingElse) {
  Random r(7);
  std::set<int> halfOpen, closed;
  for (int i = 0; i < 5000; ++i) {
    halfOpen.insert(r.Range(1, 6));
    closed.insert(r.RangeInclusive(1, 99));
  }
  EXPECT_EQ(halfOpen, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(*closed.begin(), 1);
  EXPECT_EQ(*closed.rbegin(), 99);
  EXPECT_EQ(closed.size(), 99u);
  EXPECT_EQ(r.Range(3, 3), 3) << "an empty range gives its start";
  EXPECT_EQ(r.RangeInclusive(4, 4), 4);
}

TEST(Random, AFixedProcessSeedRepeatsEveryGeneratorsDraws) {
  auto draw = [] {
    // Seeding comes before the generators are made, so both calls of draw start alike.
    Random::SetProcessSeed(42);
    Random a, b;
    std::vector<int> out;
    // Packs both draws into one number: 12 and 345 give 12345.
    for (int i = 0; i < 20; ++i) out.push_back(a.Range(0, 1000) * 1000 + b.Range(0, 1000));
    return out;
  };
  EXPECT_EQ(draw(), draw());
  Random::SetProcessSeed(42);
  Random a, b;
  EXPECT_NE(a.Range(0, 1 << 30), b.Range(0, 1 << 30)) << "generators made one after another differ";
}
