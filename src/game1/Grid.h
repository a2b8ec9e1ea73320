// A rectangular grid of walkable and blocked cells, addressed nodes[x][y].
#pragma once

#include <cstddef>
#include <vector>

#include "game1/DiagonalMovement.h"
#include "game1/Node.h"

class Grid {
 public:
  int row = 0;
  int col = 0;
  // `col` lists of `row` nodes; every node starts blocked, without costs or parent.
  std::vector<std::vector<Node>> nodes;

  Grid(int colCount, int rowCount);

  // Coordinates outside the grid are a programming error.
  Node& getNode(int x, int y);
  bool isInside(int x, int y) const;
  // False outside the grid.
  bool isWalk(int x, int y) const;
  void setWalk(int x, int y, bool walk);
  // Forgets the search marks of every walkable node.
  void Clear();
  // The walkable neighbours of `node`: up, right, down, left, then the diagonals that
  // `diagonalMovement` allows.
  std::vector<Node*> find(const Node& node, DiagonalMovement diagonalMovement);
};
