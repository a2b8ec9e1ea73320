// What a cell of the dot-puzzle board holds: nothing, a dot, or a piece of a line.
#pragma once

enum class Node_type {
  NONE = 0,
  TARGET = 1,
  SEGMENT = 2,
};
