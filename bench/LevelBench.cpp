// Dot-puzzle levels: solver time on the shipped pack's hardest level and on sets of
// 10 x 10 and larger boards, and the generator's time for one category.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "CoverGenerator.h"
#include "LevelMap.h"
#include "LevelSolution.h"
#include "LinkSolver.h"
#include "PackBuilder.h"
#include "PackPlan.h"
#include "SplitMix64.h"

namespace {

struct PackBoard {
  int id = 0;
  DotPuzzle puzzle;
  int64_t peakStates = 0;
};

// The shipped level whose sweep keeps the most frontier states alive.
PackBoard HardestPackLevel() {
  std::ifstream in(std::string(NUMBROOK_SOURCE_ASSETS) + "/Config/G00301.json");
  std::ostringstream text;
  text << in.rdbuf();
  PackBoard hardest;
  for (const auto& row : nlohmann::json::parse(text.str())) {
    std::string error;
    const auto map = LevelMap::Parse(row.at("Maps").get<std::string>(), row.at("Row").get<int>(),
                                     row.at("Col").get<int>(), error);
    if (!map) continue;
    std::vector<std::string> problems;
    const DotPuzzle puzzle = LevelSolution::FromMap(*map, problems).Puzzle();
    LinkSolverStats stats;
    LinkSolver::CountBySweep(puzzle, 2, &stats);
    if (stats.peakStates > hardest.peakStates) hardest = {row.at("ID").get<int>(), puzzle, stats.peakStates};
  }
  return hardest;
}

// Boards made of random lines that keep the house rules (unique or not), fixed by seed.
std::vector<DotPuzzle> Boards(int size, int colours, int count) {
  std::vector<DotPuzzle> boards;
  CoverGenerator covers(size, size, colours);
  SplitMix64 rng(SplitMix64::Derive(2026, static_cast<uint64_t>(size * 100 + colours)));
  while (static_cast<int>(boards.size()) < count) {
    if (auto cover = covers.Try(rng)) boards.push_back(cover->Puzzle());
  }
  return boards;
}

void BM_SolvePackHardestLevel(benchmark::State& state) {
  static const PackBoard hardest = HardestPackLevel();
  for (auto _ : state) benchmark::DoNotOptimize(LinkSolver::CountSolutions(hardest.puzzle, 2));
  state.SetLabel("level " + std::to_string(hardest.id) + ", " + std::to_string(hardest.puzzle.rows) + " x " +
                 std::to_string(hardest.puzzle.cols) + ", " + std::to_string(hardest.puzzle.colours) + " colours, " +
                 std::to_string(hardest.peakStates) + " peak states");
}
BENCHMARK(BM_SolvePackHardestLevel)->Unit(benchmark::kMillisecond);

enum Counter { kPick, kSweep, kSat };

int CountWith(int counter, const DotPuzzle& board) {
  switch (counter) {
    case kSweep: return LinkSolver::CountBySweep(board, 2);
    case kSat: return LinkSolver::CountBySat(board, 2);
    default: return LinkSolver::CountSolutions(board, 2);
  }
}

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Args: board side, colours, counter (0 the count's own pick, 1 the sweep, 2 SAT). The
// time covers the whole set of boards; the label gives the median and the worst board,
// each timed once on its own.
void BM_SolveBoards(benchmark::State& state) {
  constexpr int kBoards = 16;
  const int size = static_cast<int>(state.range(0));
  const int colours = static_cast<int>(state.range(1));
  const int counter = static_cast<int>(state.range(2));
  const auto boards = Boards(size, colours, kBoards);
  std::vector<double> each;
  int unique = 0;
  for (const auto& b : boards) {
    const auto start = std::chrono::steady_clock::now();
    unique += CountWith(counter, b) == 1 ? 1 : 0;
    each.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
  }
  std::sort(each.begin(), each.end());
  for (auto _ : state) {
    for (const auto& b : boards) benchmark::DoNotOptimize(CountWith(counter, b));
  }
  state.SetItemsProcessed(state.iterations() * kBoards);
  state.SetLabel(fmt::format("{} x {}, {} colours, {}: median {:.2f} ms, worst {:.2f} ms, {} of {} unique", size, size,
                             colours, counter == kSweep ? "sweep" : counter == kSat ? "SAT" : "pick",
                             (each[kBoards / 2 - 1] + each[kBoards / 2]) / 2, each.back(), unique, kBoards));
}
BENCHMARK(BM_SolveBoards)
    ->ArgsProduct({{8}, {8}, {kSweep, kSat}})
    ->ArgsProduct({{10}, {9, 10}, {kSweep, kSat}})
    ->ArgsProduct({{12}, {10, 14}, {kSweep, kSat}})
    ->ArgsProduct({{14}, {12, 16}, {kPick}})
    ->Unit(benchmark::kMillisecond);

// Arg: threads. Makes category 310 (30 boards of 10 x 10) of the shipped plan.
void BM_GenerateCategory(benchmark::State& state) {
  PackBuildOptions options;
  options.jobs = static_cast<int>(state.range(0));
  options.categories = {310};
  for (auto _ : state) {
    const auto result = PackBuilder::Build(PackPlan::Standard(), options);
    if (!result.ok) state.SkipWithError(result.error.c_str());
  }
  state.SetLabel("category 310, " + std::to_string(options.jobs) + " threads");
}
BENCHMARK(BM_GenerateCategory)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
