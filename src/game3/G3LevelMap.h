// A level's map text: parsing it into the board's node configuration, its solution lines,
// and the checks a level row must pass before it is offered or started.
//
// The text lists every cell in row-major order as "[[c,o],[c,o],...]": c the cell's colour
// in the solution (1 to the level's Target), o 0 on the colour's two dots and 1, 2, ...
// along its line. A row that breaks these rules is a packaging fault; the game reports it
// and leaves the level out rather than building a board it cannot draw or win.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigRecords.h"

class G3LevelMap {
 public:
  // {colour, order} of one cell.
  using Pair = std::array<int, 2>;
  // {cell index, colour, order} of one cell of a solution line.
  using PathCell = std::array<int, 3>;
  using Line = std::vector<PathCell>;

  // Larger boards are not playable on the 565-unit board (cells would be under 9 units).
  static constexpr int kMaxSide = 64;

  // The entries of `maps` in cell order: every "[[" and "]]" dropped, the rest split at
  // "],[" and each piece at ","; each number may carry blanks around it and a sign. Nothing, with the reason in
  // `error`, when a piece is not two integers.
  static std::optional<std::vector<Pair>> Parse(std::string_view maps, std::string* error = nullptr);

  // Per colour (index colour - 1), the colour's cells from one dot through its line cells
  // in ascending order to the other dot. The starting dot is the one the first line cell
  // touches (the first in cell order when it touches both, unless only the other one
  // lets the last line cell reach the far dot). Pairs with a colour outside 1 to `target`
  // are skipped.
  static std::vector<Line> SolutionLines(const std::vector<Pair>& pairs, int row, int col, int target);

  // What is wrong with the level row, or nothing when it is playable: board size, entry
  // count, colour range, two dots and at least one line cell per colour, line orders that
  // do not repeat, and every solution line a chain of orthogonal neighbours.
  static std::optional<std::string> FindProblem(const LevelModel& level);

  static bool AreNeighbours(int a, int b, int col);
};
