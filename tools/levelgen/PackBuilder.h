// Makes a level pack from a plan and a seed: the levels are drawn in parallel, each from
// its own seed derived from the pack seed and its place in the pack, so the result does
// not depend on the number of threads or on which categories are made.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LevelSolution.h"
#include "PackPlan.h"

struct PackLevel {
  int id = 0;
  int next = 0;
  int level = 0;
  int category = 0;
  int award = 0;
  bool tutorial = false;
  LevelSolution solution;
  int64_t attempts = 0;
  int64_t candidates = 0;
  double solveSeconds = 0.0;
};

struct CategorySummary {
  CategoryPlan plan;
  int levels = 0;
  int64_t attempts = 0;
  int64_t candidates = 0;
  double solveSeconds = 0.0;
  int minDetour = 0;
  int maxDetour = 0;
};

struct PackBuildOptions {
  uint64_t seed = PackPlan::kRecordedSeed;
  int jobs = 1;
  // Only these categories (all of the plan when empty); the levels keep their places.
  std::vector<int> categories;
  // Called on the calling thread now and then with (levels done, levels in all).
  std::function<void(int, int)> progress;
};

struct PackBuildResult {
  bool ok = false;
  std::string error;
  std::vector<PackLevel> levels;
  std::vector<CategorySummary> summaries;
  double seconds = 0.0;
};

class PackBuilder {
 public:
  static PackBuildResult Build(const std::vector<CategoryPlan>& plan, const PackBuildOptions& options);
};
