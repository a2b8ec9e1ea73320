// The house rules a generated level's solution keeps, beyond what the game itself needs:
// every line has at least two cells between its dots; no line runs straight from dot to
// dot (that pair would give nothing to think about); no line is longer than twice the
// average, since a line that sweeps a whole border is just as forced; no line touches
// itself other than between neighbours along it, and so no 2 x 2 block of the board has
// a single colour.
#pragma once

#include <string>
#include <vector>

#include "LevelSolution.h"

class LineConventions {
 public:
  static constexpr int kMinLineCells = 2;

  // The rules the lines break; empty when they keep them all.
  static std::vector<std::string> Problems(const LevelSolution& solution);

  // Twice the cells per colour.
  static int MaxLineCells(const LevelSolution& solution);
  static bool IsStraight(const std::vector<int>& line, int cols);
  static bool TouchesItself(const std::vector<int>& line, int cols, int cellCount);
  static bool HasSingleColourSquare(const std::vector<int>& cellColours, int rows, int cols);
};
