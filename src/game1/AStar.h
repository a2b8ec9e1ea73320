// A* search for a shortest route between two cells of a Grid.
#pragma once

#include <vector>

#include "game1/AVec2.h"
#include "game1/DiagonalMovement.h"
#include "game1/Grid.h"
#include "game1/HeuristicType.h"
#include "game1/Node.h"

class AStar {
 public:
  // The open set, kept sorted by `f` from high to low so that the cheapest is last.
  std::vector<Node*> openList;
  // The grid searched; it outlives the path finder.
  Grid* grid = nullptr;
  DiagonalMovement diagonalMovement = DiagonalMovement::NEVER;
  // Every search estimates with MANHATTAN, whatever the constructor was given.
  HeuristicType heuristicType = HeuristicType::MANHATTAN;

  explicit AStar(Grid& searched, DiagonalMovement movement = DiagonalMovement::NEVER,
                 HeuristicType heuristic = HeuristicType::MANHATTAN);

  // The route from the start cell to the end cell, both included, start first; empty
  // when the end cannot be reached. The nodes are copies without parent links, so a route
  // outlives its grid.
  std::vector<Node> Find(AVec2 startPos, AVec2 endPos);

 private:
  void Expand(Node& node, const Node& end);
  static std::vector<Node> Backtrace(const Node& last);
};
