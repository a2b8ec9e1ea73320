// The try-until-unique loop of the level generator.
#include "LevelGenerator.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>

#include "CoverGenerator.h"
#include "LinkSolver.h"
#include "SplitMix64.h"

// Draws solved boards from one random stream, started by the seed, until the solver counts exactly
// one solution for one of them. That board leaves through Normalised, with the tallies of the
// whole run. Detour gives the same sum before or after normalising, as it reads only each line's
// ends and length.
std::optional<GeneratedLevel> LevelGenerator::Generate(int rows, int cols, int colours, uint64_t seed,
                                                       int64_t maxAttempts) {
  SplitMix64 rng(seed);
  CoverGenerator covers(rows, cols, colours);
  GeneratedLevel level;
  while (level.attempts < maxAttempts) {
    ++level.attempts;
    auto solution = covers.Try(rng);
    if (!solution) continue;
    ++level.candidates;
    const auto start = std::chrono::steady_clock::now();
    // A limit of 2 is enough, since a second solution already rules the board out.
    const int count = LinkSolver::CountSolutions(*solution, 2);
    level.solveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (count == 1) {
      level.solution = Normalised(*solution);
      return level;
    }
  }
  return std::nullopt;
}

LevelSolution LevelGenerator::Normalised(const LevelSolution& solution) {
  LevelSolution out;
  out.rows = solution.rows;
  out.cols = solution.cols;
  out.lines = solution.lines;
  // Lines are turned before the sort, which compares front cells and so needs the lower dot there.
  for (auto& line : out.lines) {
    if (!line.empty() && line.back() < line.front()) std::reverse(line.begin(), line.end());
  }
  std::sort(out.lines.begin(), out.lines.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
  return out;
}

int LevelGenerator::Detour(const LevelSolution& solution) {
  int detour = 0;
  for (const auto& line : solution.lines) {
    if (line.size() < 2) continue;
    const int a = line.front(), b = line.back();
    const int shortest = std::abs(a / solution.cols - b / solution.cols) + std::abs(a % solution.cols - b % solution.cols);
    detour += static_cast<int>(line.size()) - 1 - shortest;
  }
  return detour;
}
