// Checks of the house rules for generated solutions.
#include "LineConventions.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

// Checks each line's shape and length, then the whole board for one-coloured blocks, gathering
// every breach as text. Problems runs the other checks, and its lines must lie on the board
// because cells are used as indices. The length limit counts the dots and multiplies before
// dividing: 49 cells and 5 colours give 98 / 5 = 19, where doubling the rounded average would give
// 18. A board without colours is treated as having one, which avoids a division by zero.
int LineConventions::MaxLineCells(const LevelSolution& solution) {
  return 2 * solution.rows * solution.cols / std::max(1, solution.ColourCount());
}

// All cells are compared with the first, not just the two dots: on 5 columns, 0,5,6,7,2 has both
// dots in one row but bends, so it is not straight. A line of fewer than two cells counts as
// straight.
bool LineConventions::IsStraight(const std::vector<int>& line, int cols) {
  if (line.size() < 2) return true;
  bool sameRow = true, sameCol = true;
  for (int cell : line) {
    sameRow = sameRow && cell / cols == line.front() / cols;
    sameCol = sameCol && cell % cols == line.front() % cols;
  }
  return sameRow || sameCol;
}

bool LineConventions::TouchesItself(const std::vector<int>& line, int cols, int cellCount) {
  std::vector<int> position(static_cast<size_t>(cellCount), -1);
  for (size_t i = 0; i < line.size(); ++i) position[static_cast<size_t>(line[i])] = static_cast<int>(i);
  const int rows = cellCount / cols;
  for (size_t i = 0; i < line.size(); ++i) {
    const int r = line[i] / cols, c = line[i] % cols;
    const int neighbours[4][2] = {{r - 1, c}, {r, c + 1}, {r + 1, c}, {r, c - 1}};
    for (const auto& n : neighbours) {
      // Without the column test, a neighbour past the right edge would be read as the first cell
      // of the next row.
      if (n[0] < 0 || n[0] >= rows || n[1] < 0 || n[1] >= cols) continue;
      const int j = position[static_cast<size_t>(n[0] * cols + n[1])];
      if (j >= 0 && std::abs(j - static_cast<int>(i)) > 1) return true;
    }
  }
  return false;
}

bool LineConventions::HasSingleColourSquare(const std::vector<int>& cellColours, int rows, int cols) {
  auto at = [&](int r, int c) { return cellColours[static_cast<size_t>(r * cols + c)]; };
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < cols; ++c) {
      const int colour = at(r, c);
      // Colour 0 is left out, so four cells without a line don't count as a block.
      if (colour != 0 && at(r, c + 1) == colour && at(r + 1, c) == colour && at(r + 1, c + 1) == colour) return true;
    }
  }
  return false;
}

std::vector<std::string> LineConventions::Problems(const LevelSolution& solution) {
  std::vector<std::string> problems;
  const int cells = solution.rows * solution.cols;
  for (size_t k = 0; k < solution.lines.size(); ++k) {
    const auto& line = solution.lines[k];
    const std::string name = "colour " + std::to_string(k + 1);
    // The minimum counts only cells between the dots, while the line includes both dots, so fewer
    // than 4 cells is too short.
    if (static_cast<int>(line.size()) < kMinLineCells + 2) problems.push_back(name + " is too short");
    if (IsStraight(line, solution.cols)) problems.push_back(name + " runs straight");
    if (TouchesItself(line, solution.cols, cells)) problems.push_back(name + " touches itself");
  }
  const size_t longest = static_cast<size_t>(MaxLineCells(solution));
  for (size_t k = 0; k < solution.lines.size(); ++k) {
    if (solution.lines[k].size() > longest) problems.push_back("colour " + std::to_string(k + 1) + " is too long");
  }
  if (HasSingleColourSquare(solution.CellColours(), solution.rows, solution.cols)) {
    problems.push_back("a 2 x 2 block has one colour");
  }
  return problems;
}
