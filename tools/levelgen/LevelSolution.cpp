// Lines of a solved board, and the map orders that describe them.
#include "LevelSolution.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

// Converts a solved board between lines, bare dots and map entries, and judges whether its lines
// win. Throughout, the line at index k has colour k + 1. FromMap lets the map's own invariant
// check run before it relies on any entry, then uses Adjacent to find the dot each line starts
// from; VictoryProblems applies the same test to each step. Adjacent works on rows and columns, so
// the last cell of one row and the first of the next don't count as neighbours.
bool Adjacent(int a, int b, int cols) {
  return std::abs(a / cols - b / cols) + std::abs(a % cols - b % cols) == 1;
}

}  // namespace

std::vector<int> LevelSolution::CellColours() const {
  std::vector<int> colours(static_cast<size_t>(rows * cols), 0);
  for (size_t k = 0; k < lines.size(); ++k) {
    for (int cell : lines[k]) {
      // Cells off the board are skipped, so this also works on faulty lines. Where lines overlap,
      // the later one's colour stays.
      if (cell >= 0 && cell < rows * cols) colours[static_cast<size_t>(cell)] = static_cast<int>(k) + 1;
    }
  }
  return colours;
}

// Only the two ends of each line are written, without a range check, so they must lie on the
// board. An empty line leaves no dot but still counts as a colour.
DotPuzzle LevelSolution::Puzzle() const {
  DotPuzzle puzzle{rows, cols, ColourCount(), std::vector<int>(static_cast<size_t>(rows * cols), 0)};
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].empty()) continue;
    puzzle.dots[static_cast<size_t>(lines[k].front())] = static_cast<int>(k) + 1;
    puzzle.dots[static_cast<size_t>(lines[k].back())] = static_cast<int>(k) + 1;
  }
  return puzzle;
}

LevelMap LevelSolution::ToMap() const {
  LevelMap map;
  map.rows = rows;
  map.cols = cols;
  map.entries.assign(static_cast<size_t>(rows * cols), MapEntry{});
  for (size_t k = 0; k < lines.size(); ++k) {
    const auto& line = lines[k];
    for (size_t i = 0; i < line.size(); ++i) {
      // The first dot takes index 0, so the index of a line cell is already its order: five cells
      // get 0, 1, 2, 3, 0. Cells without a line keep colour 0 and order 0.
      const bool dot = i == 0 || i + 1 == line.size();
      map.entries[static_cast<size_t>(line[i])] = {static_cast<int>(k) + 1, dot ? 0 : static_cast<int>(i)};
    }
  }
  return map;
}

LevelSolution LevelSolution::FromMap(const LevelMap& map, std::vector<std::string>& problems) {
  LevelSolution solution;
  solution.rows = map.rows;
  solution.cols = map.cols;
  int colours = 0;
  // The highest colour serves as the count, so a gap is caught by the check: with only colours 1
  // and 3, colour 2 is reported as having 0 dots.
  for (const auto& e : map.entries) colours = std::max(colours, e.c);
  problems = map.InvariantProblems(colours);
  // The caller gets the size but no lines. Past this point each colour has two dots and at least
  // one line cell, which the front(), back() and dots[1] reads below depend on.
  if (!problems.empty()) return solution;

  for (int colour = 1; colour <= colours; ++colour) {
    std::vector<int> dots, line;
    for (int i = 0; i < static_cast<int>(map.entries.size()); ++i) {
      const auto& e = map.entries[static_cast<size_t>(i)];
      if (e.c == colour) (e.o == 0 ? dots : line).push_back(i);
    }
    std::sort(line.begin(), line.end(), [&map](int a, int b) {
      return map.entries[static_cast<size_t>(a)].o < map.entries[static_cast<size_t>(b)].o;
    });
    // Start from the dot beside the first line cell whose partner lies beside the last.
    if (!(Adjacent(line.front(), dots[0], map.cols) && Adjacent(line.back(), dots[1], map.cols))) {
      // dots[0] is the lower cell. It stays first when both directions fit, as with a single line
      // cell.
      std::swap(dots[0], dots[1]);
    }
    std::vector<int> full{dots[0]};
    full.insert(full.end(), line.begin(), line.end());
    full.push_back(dots[1]);
    solution.lines.push_back(std::move(full));
  }
  return solution;
}

// Counts how often each cell is covered while walking the lines, then reads empty and doubled
// cells from the counts. Lines may be malformed in any way, so each cell is range-checked before
// it is used as an index.
std::vector<std::string> LevelSolution::VictoryProblems() const {
  std::vector<std::string> problems;
  const int cells = rows * cols;
  std::vector<int> cover(static_cast<size_t>(std::max(cells, 0)), 0);
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string name = "colour " + std::to_string(k + 1);
    const auto& line = lines[k];
    if (line.size() < 2) {
      problems.push_back(name + " has no line between two dots");
      continue;
    }
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] < 0 || line[i] >= cells) {
        problems.push_back(name + " leaves the board");
        // The rest of the line is not counted, so its cells may be reported as empty too.
        break;
      }
      ++cover[static_cast<size_t>(line[i])];
      if (i > 0 && !Adjacent(line[i - 1], line[i], cols)) problems.push_back(name + " jumps at step " + std::to_string(i));
    }
  }
  for (int i = 0; i < cells; ++i) {
    const int n = cover[static_cast<size_t>(i)];
    if (n == 0) problems.push_back("cell " + std::to_string(i) + " is empty");
    if (n > 1) problems.push_back("cell " + std::to_string(i) + " is covered " + std::to_string(n) + " times");
  }
  return problems;
}
