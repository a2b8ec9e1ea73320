// A solved board: one line per colour, each listed from one dot through its line cells to
// the other dot, with the conversions to and from a level's map.
#pragma once

#include <string>
#include <vector>

#include "DotPuzzle.h"
#include "LevelMap.h"

class LevelSolution {
 public:
  int rows = 0;
  int cols = 0;
  // lines[k] is colour k + 1: its cells, dot first and partner dot last.
  std::vector<std::vector<int>> lines;

  int ColourCount() const { return static_cast<int>(lines.size()); }
  // Row-major colour of every cell, 0 where no line passes.
  std::vector<int> CellColours() const;
  // The dots alone.
  DotPuzzle Puzzle() const;
  // The map entries: order 0 on both dots, 1, 2, ... along each line from its first dot.
  LevelMap ToMap() const;
  // Rebuilds the lines from a map's orders; empty problems when the map is sound.
  static LevelSolution FromMap(const LevelMap& map, std::vector<std::string>& problems);

  // What keeps these lines from being a won board: a cell left empty or covered twice, a
  // line that breaks, leaves the board or does not join its two dots. Empty when won.
  std::vector<std::string> VictoryProblems() const;
};
