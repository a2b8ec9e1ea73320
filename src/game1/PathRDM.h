// A merged cell and its grid route to the merge target.
#pragma once

#include <vector>

#include "game1/Node.h"

struct PathRDM {
  std::vector<Node> paths;
  int index = 0;
};
