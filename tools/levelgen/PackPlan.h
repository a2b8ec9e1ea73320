// The shape of the shipped level pack: eleven categories of thirty levels, boards growing
// from 5 x 5 to 10 x 10 with about as many colours as the board is wide, fewer in the
// second half of each category and in the second of two categories of one size, so each
// category asks a little more than the one before; the last category has 11 x 11 boards
// in its first half and 12 x 12 in its second. The first level is the tutorial board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CategoryPlan {
  int id = 0;
  int lv = 0;     // the category's position, 1-based (not read by the game)
  int star = 0;   // difficulty mark, 0..5
  int size = 0;   // rows = columns (of the first half when sizeSecond is set)
  // Colours of the first half of the category's levels, then of the second half.
  int coloursFirst = 0;
  int coloursSecond = 0;
  int count = 0;  // levels in the category
  int award = 0;  // diamonds for a first win of each of its levels
  std::string lang;
  int sizeSecond = 0;  // the second half's board size; 0: the same as the first

  int ColoursAt(int slot) const { return slot < count / 2 ? coloursFirst : coloursSecond; }
  int SizeAt(int slot) const { return slot < count / 2 || sizeSecond == 0 ? size : sizeSecond; }
  int LargestSize() const { return sizeSecond > size ? sizeSecond : size; }
};

class PackPlan {
 public:
  // The seed the shipped files were made from.
  static constexpr uint64_t kRecordedSeed = 20260314;
  static constexpr int kFirstLevelId = 30001;

  static std::vector<CategoryPlan> Standard();
};
