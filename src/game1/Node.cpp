// Resetting a grid cell between searches.
#include "game1/Node.h"

void Node::ResetSearch() {
  g = 0.0f;
  h = 0.0f;
  f = 0.0f;
  isOpened = false;
  isClosed = false;
  parent = nullptr;
}
