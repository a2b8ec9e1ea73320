// A* over a small grid: a sorted open list, unit orthogonal steps, Manhattan estimates.
#include "game1/AStar.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kStraightStep = 1.0f;
constexpr float kDiagonalStep = 1.4f;

float Manhattan(int dx, int dy) { return static_cast<float>(dx + dy); }

}  // namespace

AStar::AStar(Grid& searched, DiagonalMovement movement, HeuristicType /*heuristic*/)
    : grid(&searched), diagonalMovement(movement) {}

std::vector<Node> AStar::Find(AVec2 startPos, AVec2 endPos) {
  openList.clear();
  grid->Clear();
  if (!grid->isInside(startPos.x, startPos.y) || !grid->isInside(endPos.x, endPos.y)) return {};

  Node& start = grid->getNode(startPos.x, startPos.y);
  const Node& end = grid->getNode(endPos.x, endPos.y);
  // A blocked start is not cleared by the grid; drop what an older search left on it.
  start.ResetSearch();
  start.isOpened = true;
  openList.push_back(&start);

  while (!openList.empty()) {
    Node& node = *openList.back();
    openList.pop_back();
    node.isClosed = true;
    if (node.x == end.x && node.y == end.y) return Backtrace(node);

    Expand(node, end);
    // Stable, so the search expands the same node on every run.
    std::stable_sort(openList.begin(), openList.end(), [](const Node* a, const Node* b) { return a->f > b->f; });
  }
  return {};
}

void AStar::Expand(Node& node, const Node& end) {
  for (Node* neighbour : grid->find(node, diagonalMovement)) {
    if (neighbour->isClosed) continue;
    const bool straight = neighbour->x == node.x || neighbour->y == node.y;
    const float g = node.g + (straight ? kStraightStep : kDiagonalStep);
    if (neighbour->isOpened && g >= neighbour->g) continue;

    neighbour->g = g;
    neighbour->h = Manhattan(std::abs(neighbour->x - end.x), std::abs(neighbour->y - end.y));
    neighbour->parent = &node;
    neighbour->f = neighbour->g + neighbour->h;
    if (!neighbour->isOpened) {
      openList.push_back(neighbour);
      neighbour->isOpened = true;
    }
  }
}

std::vector<Node> AStar::Backtrace(const Node& last) {
  std::vector<Node> path;
  for (const Node* node = &last; node != nullptr; node = node->parent) {
    path.push_back(*node);
    // The copies do not point back into the grid, which may be gone when they are read.
    path.back().parent = nullptr;
  }
  std::reverse(path.begin(), path.end());
  return path;
}
