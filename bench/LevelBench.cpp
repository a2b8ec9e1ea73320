// Dot-puzzle levels: solver time on the shipped pack's hardest level and on fixed sets of
// boards up to 14 x 14 (bench/data/level-boards.json), and the generator's time for one
// category.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "LevelBoards.h"
#include "LevelGenerator.h"
#include "LevelMap.h"
#include "LevelSolution.h"
#include "LinkSolver.h"
#include "PackBuilder.h"
#include "PackPlan.h"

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

void BM_SolvePackHardestLevel(benchmark::State& state) {
  static const PackBoard hardest = HardestPackLevel();
  for (auto _ : state) benchmark::DoNotOptimize(LinkSolver::CountSolutions(hardest.puzzle, 2));
  state.SetLabel("level " + std::to_string(hardest.id) + ", " + std::to_string(hardest.puzzle.rows) + " x " +
                 std::to_string(hardest.puzzle.cols) + ", " + std::to_string(hardest.puzzle.colours) + " colours, " +
                 std::to_string(hardest.peakStates) + " peak states");
}
BENCHMARK(BM_SolvePackHardestLevel)->Unit(benchmark::kMillisecond);

enum Counter { kPick, kSweep, kSat, kSearch, kGenerator };

// The dots alone, but for kGenerator: the count as the generator runs it, knowing the
// lines the board was drawn from.
int CountWith(int counter, const LevelSolution& board) {
  switch (counter) {
    case kSweep: return LinkSolver::CountBySweep(board.Puzzle(), 2);
    case kSat: return LinkSolver::CountBySat(board.Puzzle(), 2);
    case kSearch: return LinkSolver::CountBySearch(board.Puzzle(), 2);
    case kGenerator: return LinkSolver::CountSolutions(board, 2);
    default: return LinkSolver::CountSolutions(board.Puzzle(), 2);
  }
}

const char* CounterName(int counter) {
  switch (counter) {
    case kSweep: return "sweep";
    case kSat: return "SAT";
    case kSearch: return "search";
    case kGenerator: return "generator's pick";
    default: return "pick";
  }
}

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each board timed on its own: the quickest of up to three runs (one when a run is slow).
std::vector<double> TimeEach(int counter, const std::vector<LevelSolution>& boards, int& unique) {
  std::vector<double> each;
  unique = 0;
  for (const auto& b : boards) {
    double best = 0;
    for (int run = 0; run < 3; ++run) {
      const auto start = std::chrono::steady_clock::now();
      const int count = CountWith(counter, b);
      const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
      if (run == 0) unique += count == 1 ? 1 : 0;
      best = run == 0 ? ms : std::min(best, ms);
      if (ms > 100) break;
    }
    each.push_back(best);
  }
  std::sort(each.begin(), each.end());
  return each;
}

void RunBoards(benchmark::State& state, const std::vector<LevelSolution>& boards, const char* kind) {
  const int counter = static_cast<int>(state.range(2));
  if (boards.empty()) {
    state.SkipWithError("no such set in bench/data/level-boards.json");
    return;
  }
  int unique = 0;
  const auto each = TimeEach(counter, boards, unique);
  for (auto _ : state) {
    for (const auto& b : boards) benchmark::DoNotOptimize(CountWith(counter, b));
  }
  const size_t n = each.size();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  state.SetLabel(fmt::format("{} x {}, {} colours, {} {}: median {:.2f} ms, worst {:.2f} ms, {} of {} unique",
                             state.range(0), state.range(0), state.range(1), kind, CounterName(counter),
                             n % 2 == 1 ? each[n / 2] : (each[n / 2 - 1] + each[n / 2]) / 2, each.back(), unique, n));
}

// Args: board side, colours, counter (0 the count's own pick, 1 the sweep, 2 SAT, 3 the
// search, 4 the pick given the board's own lines, as the generator counts). The boards
// are the generator's candidates: random covers that keep the house rules, unique or
// not, as the generator hands them to the counter. The time covers the whole set; the
// label gives the median and the worst board, each timed on its own.
void BM_SolveBoards(benchmark::State& state) {
  RunBoards(state, levelboards::Boards("boards", static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), "boards");
}
BENCHMARK(BM_SolveBoards)
    ->Args({5, 5, kPick})
    ->Args({6, 6, kPick})
    ->Args({7, 7, kPick})
    ->Args({8, 8, kPick})
    ->Args({9, 9, kPick})
    ->ArgsProduct({{10}, {7, 9, 10}, {kPick, kGenerator}})
    ->ArgsProduct({{8}, {8}, {kSweep, kSat, kSearch}})
    ->ArgsProduct({{10}, {9}, {kSweep, kSat, kSearch}})
    ->ArgsProduct({{12}, {10, 12, 14}, {kPick, kGenerator}})
    ->ArgsProduct({{12}, {10, 14}, {kSat}})
    ->Args({12, 14, kSearch})
    ->ArgsProduct({{14}, {12, 14, 16}, {kPick, kGenerator}})
    ->ArgsProduct({{14}, {12, 16}, {kSat}})
    ->Unit(benchmark::kMillisecond);

// Unique levels as the generator keeps them: the hard case for a count, which must search
// every way before it can call a board unique.
// Args as BM_SolveBoards, on unique levels.
void BM_SolveUniqueLevels(benchmark::State& state) {
  RunBoards(state, levelboards::Boards("unique", static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), "unique levels");
}
BENCHMARK(BM_SolveUniqueLevels)
    ->ArgsProduct({{10}, {7, 9}, {kPick, kGenerator}})
    ->ArgsProduct({{12}, {10, 14}, {kPick, kGenerator}})
    ->ArgsProduct({{14}, {12, 16}, {kPick, kGenerator}})
    ->Args({14, 12, kSat})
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
