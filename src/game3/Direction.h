// The way a line travels into a cell, from the neighbour it comes from.
#pragma once

enum class Direction {
  NONE = 0,   // no predecessor
  UP = 1,     // from the cell below
  RIGHT = 2,  // from the cell on the left
  DOWN = 3,   // from the cell above
  LEFT = 4,   // from the cell on the right
};
