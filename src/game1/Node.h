// One cell of the path-finding grid, with the marks and costs of the running search.
#pragma once

struct Node {
  int x = 0;
  int y = 0;
  float g = 0.0f;
  float h = 0.0f;
  float f = 0.0f;
  bool isWalk = false;
  bool isOpened = false;
  bool isClosed = false;
  // The predecessor on the best known route; owned by the grid, none at first.
  Node* parent = nullptr;

  Node() = default;
  Node(int nodeX, int nodeY) : x(nodeX), y(nodeY) {}

  // Forgets the costs, marks and predecessor of the last search.
  void ResetSearch();
};
