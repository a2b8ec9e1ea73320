// The distance estimates a path finder can be asked for; every search uses MANHATTAN.
#pragma once

enum class HeuristicType {
  MANHATTAN = 0,
  EUCLIDEAN = 1,
  OCTILE = 2,
  CHEBYSHEV = 3,
};
