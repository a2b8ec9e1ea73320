// The path-finding grid: walkability and the neighbour order the search relies on.
#include "game1/Grid.h"

#include <cassert>
#include <cstddef>

// Stores the cells column by column and tells a search where it can step next. A zero or negative
// count gives an empty grid. Every node starts blocked, so setWalk must open cells before find can
// return them. The pointers from find lead into nodes, so that storage must not be resized while a
// search holds them; Clear readies the grid for the next search.
Grid::Grid(int colCount, int rowCount) : row(rowCount), col(colCount) {
  nodes.resize(static_cast<std::size_t>(col > 0 ? col : 0));
  for (int x = 0; x < col; ++x) {
    auto& column = nodes[static_cast<std::size_t>(x)];
    column.reserve(static_cast<std::size_t>(row > 0 ? row : 0));
    for (int y = 0; y < row; ++y) column.emplace_back(x, y);
  }
}

// The assert disappears when NDEBUG is defined, so test unsure coordinates with isInside first.
Node& Grid::getNode(int x, int y) {
  assert(isInside(x, y));
  return nodes[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

bool Grid::isInside(int x, int y) const { return x >= 0 && x < col && y >= 0 && y < row; }

bool Grid::isWalk(int x, int y) const {
  return isInside(x, y) && nodes[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].isWalk;
}

void Grid::setWalk(int x, int y, bool walk) { getNode(x, y).isWalk = walk; }

void Grid::Clear() {
  for (auto& column : nodes) {
    for (auto& node : column) {
      // Blocked nodes are skipped; find never hands one out as a neighbour.
      if (node.isWalk) node.ResetSearch();
    }
  }
}

std::vector<Node*> Grid::find(const Node& node, DiagonalMovement diagonalMovement) {
  const int x = node.x;
  const int y = node.y;
  std::vector<Node*> neighbours;
  // Adds the cell if it is walkable and reports whether it was, so the four orthogonal results
  // below double as the side flags for the diagonals.
  auto take = [&](int nx, int ny) {
    if (!isWalk(nx, ny)) return false;
    neighbours.push_back(&getNode(nx, ny));
    return true;
  };

  const bool up = take(x, y + 1);
  const bool right = take(x + 1, y);
  const bool down = take(x, y - 1);
  const bool left = take(x - 1, y);
  if (diagonalMovement == DiagonalMovement::NEVER) return neighbours;

  // For each diagonal, the two orthogonal cells beside it: left-up, right-up,
  // right-down, left-down.
  auto allowed = [diagonalMovement](bool sideA, bool sideB) {
    // With left open and up blocked, the left-up step passes IFATMOSTONEOBSTACLE but not
    // ONLYWHENNOOBSTACLES. ALWAYS passes even between two blocked sides. The diagonal cell itself
    // must still be walkable, which take checks.
    switch (diagonalMovement) {
      case DiagonalMovement::ALWAYS: return true;
      case DiagonalMovement::IFATMOSTONEOBSTACLE: return sideA || sideB;
      case DiagonalMovement::ONLYWHENNOOBSTACLES: return sideA && sideB;
      case DiagonalMovement::NEVER: return false;
    }
    return false;
  };
  if (allowed(left, up)) take(x - 1, y + 1);
  if (allowed(right, up)) take(x + 1, y + 1);
  if (allowed(right, down)) take(x + 1, y - 1);
  if (allowed(left, down)) take(x - 1, y - 1);
  return neighbours;
}
