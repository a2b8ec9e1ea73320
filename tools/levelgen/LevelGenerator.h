// One level of a given size and colour count with exactly one solution, drawn from a
// seed: random solved boards are tried until the dots of one admit no other solution.
#pragma once

#include <cstdint>
#include <optional>

#include "LevelSolution.h"

struct GeneratedLevel {
  LevelSolution solution;
  // Boards tried, boards that kept the house rules, and of those the ones solved twice.
  int64_t attempts = 0;
  int64_t candidates = 0;
  // Total solver time over the candidates, in seconds.
  double solveSeconds = 0.0;
};

class LevelGenerator {
 public:
  static constexpr int64_t kDefaultMaxAttempts = 5'000'000;

  // nullopt when no board was found within `maxAttempts`.
  static std::optional<GeneratedLevel> Generate(int rows, int cols, int colours, uint64_t seed,
                                                int64_t maxAttempts = kDefaultMaxAttempts);

  // Colours numbered by their first dot in row-major order, each line starting at the
  // dot that comes first: one spelling for every board with the same dots and lines.
  static LevelSolution Normalised(const LevelSolution& solution);
  // How far the lines stray from the straight way between their dots: the steps beyond
  // the shortest route, summed over the colours. Used to order levels by difficulty.
  static int Detour(const LevelSolution& solution);
};
