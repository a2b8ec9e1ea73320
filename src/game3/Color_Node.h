// One cell of the dot-puzzle board, and its links in the line that runs through it.
#pragma once

#include "game3/Direction.h"
#include "game3/Node_type.h"

// A line is a doubly linked chain through `per` and `next`; a node that has no
// predecessor or no successor links to itself there. `per == next == index`: isolated.
struct Color_Node {
  int index = 0;
  int color = 0;  // 0 on an empty cell, else 1 to the level's colour count
  int per = 0;
  int next = 0;
  Node_type type = Node_type::NONE;

  Color_Node() = default;
  Color_Node(int nodeIndex, int nodeColor) : index(nodeIndex), color(nodeColor), per(nodeIndex), next(nodeIndex) {}
  // The direction is a piece's concern, not the board's: it is not kept.
  Color_Node(int nodeIndex, int nodeColor, Direction /*direction*/, Node_type nodeType)
      : Color_Node(nodeIndex, nodeColor) {
    type = nodeType;
  }

  bool IsIsolated() const { return per == index && next == index; }
  bool HasPer() const { return per != index; }
  bool HasNext() const { return next != index; }
};
