// Random solved boards: the whole board covered by a given number of lines that keep the
// house rules. One call is one attempt; it fails often and costs microseconds.
//
// An attempt grows one line at a time from the free cell with the fewest free
// neighbours, extending either end into free cells that do not touch the line itself
// (so lines never double back), with a bias to the cells most likely to be cut off.
// Cells left over are taken by the nearest line end; then lines that are too many are
// joined end to end, and lines that are too few are split, until the count is right.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "LevelSolution.h"
#include "SplitMix64.h"

class CoverGenerator {
 public:
  CoverGenerator(int rows, int cols, int colours);

  std::optional<LevelSolution> Try(SplitMix64& rng);

 private:
  using Path = std::deque<int>;

  void Grow(SplitMix64& rng);
  void GrowPath(int id, int target, SplitMix64& rng);
  bool TakeLeftovers();
  bool MergeShortPaths(SplitMix64& rng);
  bool MergeDownTo(int count, SplitMix64& rng);
  bool SplitUpTo(int count, SplitMix64& rng);
  std::optional<LevelSolution> Finish() const;

  int PickStart(SplitMix64& rng) const;
  int FreeDegree(int cell) const;
  // Whether taking `cell` leaves one of its free neighbours without a free neighbour.
  bool IsolatesNeighbour(int cell) const;
  // Whether `cell` may join `path` next to its end `end` without touching the path elsewhere.
  bool CanExtend(int path, int end, int cell) const;
  // Whether joining `a`'s end `endA` to `b`'s end `endB` keeps the two lines apart elsewhere.
  bool CanJoin(int a, int endA, int b, int endB) const;
  void Join(int a, int endA, int b, int endB);
  // Moves the end cell `cell` of line `from` onto the end `end` of line `taker`.
  void Take(int taker, int end, int from, int cell);
  void Renumber();

  int m_rows;
  int m_cols;
  int m_colours;
  std::vector<std::vector<int>> m_neighbours;
  std::vector<int> m_owner;
  std::vector<Path> m_paths;
  int m_free = 0;
};
