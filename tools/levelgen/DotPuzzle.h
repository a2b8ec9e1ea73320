// A dot board as the player first sees it: its size and the colour of each dot.
#pragma once

#include <vector>

struct DotPuzzle {
  int rows = 0;
  int cols = 0;
  int colours = 0;
  // Row-major, one entry per cell: 0 for an empty cell, else the dot's colour 1..colours.
  std::vector<int> dots;

  int CellCount() const { return rows * cols; }
};
