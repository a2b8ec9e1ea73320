// numbrook-levelgen: makes the dot-puzzle level pack and writes its two tables.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <variant>
#include <vector>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "LinkSolver.h"
#include "PackBuilder.h"
#include "PackPlan.h"
#include "PackWriter.h"
#include "PlainBoard.h"

namespace {

// Redraws one line in place: the carriage return goes back to its start and the new bar covers the
// old. `done` must stay within 0 to `total`, because a negative width cast to size_t would ask for
// an enormous string.
void DrawProgress(int done, int total) {
  constexpr int kWidth = 40;
  // Whole-number division rounds down, so the bar is full only when the work is: 30 of 120 gives
  // 10 marks and 30 dots, 119 of 120 gives 39 marks. With a total of 0 it is drawn full instead of
  // dividing by zero.
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  fmt::print(stderr, "\r[{}{}] {}/{} levels", std::string(static_cast<size_t>(filled), '#'),
             std::string(static_cast<size_t>(kWidth - filled), '.'), done, total);
  // The line is ended only at the last level, so what is printed next starts on a line of its own.
  if (done == total) fmt::print(stderr, "\n");
  std::fflush(stderr);
}

void PrintSummary(const PackBuildResult& result, int jobs) {
  fmt::print("{:>8} {:>7} {:>7} {:>6} {:>5} {:>10} {:>10} {:>9} {:>9}\n", "category", "board", "colours", "levels",
             "stars", "attempts", "candidates", "solve s", "detour");
  int levels = 0;
  for (const auto& s : result.summaries) {
    // A second size of 0 means the category has a single board size, shown as 5x5; otherwise the
    // two sizes are shown as 5-6.
    fmt::print("{:>8} {:>7} {:>7} {:>6} {:>5} {:>10} {:>10} {:>9.2f} {:>9}\n", s.plan.id,
               s.plan.sizeSecond == 0 ? fmt::format("{}x{}", s.plan.size, s.plan.size)
                                      : fmt::format("{}-{}", s.plan.size, s.plan.sizeSecond), fmt::format("{}/{}", s.plan.coloursFirst, s.plan.coloursSecond),
               s.levels, s.plan.star, s.attempts, s.candidates, s.solveSeconds,
               fmt::format("{}-{}", s.minDetour, s.maxDetour));
    levels += s.levels;
  }
  fmt::print("{} levels in {} categories, {:.1f} s on {} threads\n", levels, result.summaries.size(), result.seconds,
             jobs);
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error, so
// callers that care must check first.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Why the count cannot take a well-formed board, or nothing when it can. Such a board is
// not reported as having no solution.
std::optional<std::string> BeyondTheCount(const DotPuzzle& puzzle) {
  // Only the shorter side is held to the limit, so a long board passes as long as it is narrow one
  // way.
  if (std::min(puzzle.rows, puzzle.cols) > LinkSolver::kMaxWidth) {
    return fmt::format("{}x{}: wider than {} cells both ways, more than the count takes", puzzle.rows, puzzle.cols,
                       LinkSolver::kMaxWidth);
  }
  if (puzzle.colours > LinkSolver::kMaxColours) {
    return fmt::format("{} colours, more than the {} the count takes", puzzle.colours, LinkSolver::kMaxColours);
  }
  return std::nullopt;
}

// Counts the solutions of each board file: 0, 1 or 2+ (two or more). A file that is
// not a board is named with the line and column of the fault, one the count cannot take
// with the reason, and the exit status is 1.
int CountBoards(const std::vector<std::string>& files) {
  // A bad file sets the status and the loop goes on, so one fault does not hide the results of the
  // files after it.
  int status = 0;
  fmt::print("{:<32} {:>7} {:>7} {:>6} {:>10}\n", "board", "size", "colours", "count", "ms");
  for (const std::string& file : files) {
    std::error_code ec;
    // With the error code passed in, a missing path or a folder gives false here instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) {
      fmt::print(stderr, "{}: not a readable file\n", file);
      status = 1;
      continue;
    }
    const auto board = PlainBoard::Parse(ReadFile(file));
    if (const auto* error = std::get_if<PlainBoardError>(&board)) {
      fmt::print(stderr, "{}:{}:{}: {}\n", file, error->line, error->column, error->reason);
      status = 1;
      continue;
    }
    const DotPuzzle& puzzle = std::get<DotPuzzle>(board);
    if (const auto why = BeyondTheCount(puzzle)) {
      fmt::print(stderr, "{}: {}\n", file, *why);
      status = 1;
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    // A limit of 2 is enough to tell no solution, one and several apart. The time covers the count
    // alone, not reading or parsing.
    const int count = LinkSolver::CountSolutions(puzzle, 2);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fmt::print("{:<32} {:>7} {:>7} {:>6} {:>10.2f}\n", file, fmt::format("{}x{}", puzzle.rows, puzzle.cols),
               puzzle.colours, count >= 2 ? "2+" : std::to_string(count), ms);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Makes the level pack of the dot puzzle: every board has exactly one solution."};
  PackBuildOptions options;
  // hardware_concurrency may return 0 when the number is unknown, which becomes 1 thread; 4 stays
  // 4 and 16 is cut to 6.
  options.jobs = static_cast<int>(std::max(1u, std::min(6u, std::thread::hardware_concurrency())));
  std::string outDir;
  bool verify = false;
  bool quiet = false;
  std::vector<std::string> countFiles;
  app.add_option("--seed", options.seed, "pack seed (the shipped files use the default)")
      ->default_val(PackPlan::kRecordedSeed);
  app.add_option("-j,--jobs", options.jobs, "threads drawing levels")->check(CLI::Range(1, 64));
  app.add_option("--category", options.categories, "make only these categories (for timing; writes nothing)");
  app.add_option("-o,--out", outDir, "folder of G00301.json and G003.json (assets/Config)");
  app.add_flag("--verify", verify, "compare with the files in --out instead of writing them");
  app.add_flag("-q,--quiet", quiet, "no progress bar");
  app.add_option("--count", countFiles,
                 "count the solutions (0, 1, 2+) of boards in plain text, one file each: a line per row, "
                 "'.' for an empty cell, a letter or digit per dot and the same one for its partner");
  // The macro returns from main itself after a bad option or --help. Options hold their defaults
  // until this point, so nothing may use them earlier.
  CLI11_PARSE(app, argc, argv);
  // Counting takes precedence over making a pack: the other options are then ignored and nothing
  // is built or written.
  if (!countFiles.empty()) return CountBoards(countFiles);

  // The bar is drawn only on a terminal, since its carriage returns would clutter a log or a pipe.
  if (!quiet && isatty(STDERR_FILENO)) options.progress = DrawProgress;
  const auto plan = PackPlan::Standard();
  // Unknown categories are turned away before the build starts, with status 2 to set them apart
  // from a failed build, which gives 1.
  for (int id : options.categories) {
    if (std::none_of(plan.begin(), plan.end(), [id](const CategoryPlan& c) { return c.id == id; })) {
      fmt::print(stderr, "numbrook-levelgen: no category {} in the pack\n", id);
      return 2;
    }
  }
  const PackBuildResult result = PackBuilder::Build(plan, options);
  if (!result.ok) {
    fmt::print(stderr, "numbrook-levelgen: {}\n", result.error);
    return 1;
  }
  PrintSummary(result, options.jobs);
  // A run limited to some categories stops after the summary, so a partial pack can never replace
  // the full tables.
  if (outDir.empty() || !options.categories.empty()) return 0;

  const std::filesystem::path dir(outDir);
  const std::string levels = PackWriter::LevelTable(result.levels);
  // The category table is made from the plan, the level table from the levels just built.
  const std::string categories = PackWriter::CategoryTable(plan);
  if (verify) {
    bool same = true;
    for (const auto& [name, text] : {std::pair{"G00301.json", levels}, std::pair{"G003.json", categories}}) {
      // The comparison is byte for byte, and a missing file reads as empty text and so counts as
      // different. Both files are reported even when the first one differs.
      const bool equal = ReadFile(dir / name) == text;
      fmt::print("{}: {}\n", (dir / name).string(), equal ? "identical" : "DIFFERS");
      same = same && equal;
    }
    return same ? 0 : 1;
  }
  // The folder must already exist, as opening a file does not create it. The level table goes
  // first, and if that fails the category table is left untouched.
  if (!WriteFile(dir / "G00301.json", levels) || !WriteFile(dir / "G003.json", categories)) {
    fmt::print(stderr, "numbrook-levelgen: cannot write into {}\n", dir.string());
    return 1;
  }
  fmt::print("wrote {} and {}\n", (dir / "G00301.json").string(), (dir / "G003.json").string());
  return 0;
}
