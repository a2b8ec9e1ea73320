// Whether the path finder may step diagonally, and around which obstacles.
#pragma once

enum class DiagonalMovement {
  ALWAYS = 1,
  NEVER = 2,
  IFATMOSTONEOBSTACLE = 3,
  ONLYWHENNOOBSTACLES = 4,
};
