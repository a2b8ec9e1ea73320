// The tutorial board's four lines, one per tutorial step.
#include "TutorialLevel.h"

LevelSolution TutorialLevel::Solution() {
  LevelSolution solution;
  solution.rows = kSize;
  solution.cols = kSize;
  solution.lines = {
      {19, 24, 23, 22, 21, 20, 15},          // step 0: 19 -> 24 -> 20 -> 15
      {16, 11, 6, 7, 8},                     // step 1: 16 -> 6 -> 8
      {13, 14, 9, 4, 3, 2, 1, 0, 5, 10},     // step 2: 13 -> 14 -> 4 -> 0 -> 10
      {12, 17, 18},                          // step 3: 12 -> 17 -> 18
  };
  return solution;
}
