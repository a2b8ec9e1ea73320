// The first level's board, which the four steps of the tutorial walk through: its lines
// are exactly the cells each step accepts, traced from the cell the hand starts on.
#pragma once

#include "LevelSolution.h"

class TutorialLevel {
 public:
  static constexpr int kSize = 5;

  static LevelSolution Solution();
};
