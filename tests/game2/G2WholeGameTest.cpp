// Game 2 model: whole games of random shots, checking the board between shots.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "core/StoredText.h"
#include "game2/G2Fixture.h"
#include "platform/Random.h"

namespace g2test {
namespace {

// What must hold whenever the board rests: powers of two, packed against the top row of
// their column, no two equal neighbours left to merge, and the profile holds this board.
testing::AssertionResult BoardAtRest(const G2BoardGenerator& model) {
  for (int col = 0; col < G2BoardGenerator::CONSTANT_MAP_COL; ++col) {
    // The scan starts at kTopRow and goes down to row 0, so an empty cell seen first lies nearer
    // the top, and any number met after it breaks the packing.
    bool gapAbove = false;
    for (int row = G2BoardGenerator::kTopRow; row >= 0; --row) {
      const int number = model.GetNumber(row, col);
      if (number == 0) {
        gapAbove = true;
        continue;
      }
      // The sign is tested as well because the cast turns INT_MIN into 0x80000000, which has a
      // single bit set.
      if (!std::has_single_bit(static_cast<unsigned>(number)) || number < 0) {
        return testing::AssertionFailure() << number << " at row " << row << ", column " << col;
      }
      if (gapAbove) return testing::AssertionFailure() << "gap above row " << row << " of column " << col;
      // Looking only right and down still meets each neighbouring pair once; a negative index
      // means there is no neighbour on that side.
      const int right = G2BoardGenerator::GetRightIdx(row, col);
      const int down = G2BoardGenerator::GetDownIdx(row, col);
      if ((right >= 0 && model.GetNumber(right) == number) || (down >= 0 && model.GetNumber(down) == number)) {
        return testing::AssertionFailure() << "unmerged " << number << " at row " << row << ", column " << col;
      }
    }
  }
  if (GM::GetInstance().GetSavedGameMap() != BoardText(model.map)) {
    return testing::AssertionFailure() << "the saved board differs";
  }
  return testing::AssertionSuccess();
}

class G2WholeGameTest : public G2Test {};

TEST_F(G2WholeGameTest, RandomShotsUntilAColumnIsFullLeaveAWholeBoardAfterEveryShot) {
  int merges = 0;
  for (const uint64_t seed : {11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    platform::Random::SetProcessSeed(seed);
    FinishGuideInStore();
    G2BoardGenerator model;
    model.StartNewGame();
    ShotDriver driver(model);
    platform::Random columns(seed);

    int shots = 0;
    int score = 0;
    for (;;) {
      const int col = columns.Range(0, G2BoardGenerator::CONSTANT_MAP_COL);
      const Board before = model.map;
      // A negative result is a refused shot and ends the game. Columns pack towards the top row,
      // so row 0 fills last and must be occupied, and the board must equal the copy taken before
      // the shot.
      if (driver.Shoot(col) < 0) {
        EXPECT_NE(model.GetNumber(0, col), 0) << "a shot was refused by column " << col << ", which has room";
        EXPECT_EQ(model.map, before);
        break;
      }
      ++shots;
      ASSERT_TRUE(BoardAtRest(model)) << "after shot " << shots;
      ASSERT_GE(model.Score(), score);
      score = model.Score();
      // Bounds the endless loop, so a board that never fills fails the test instead of hanging it.
      ASSERT_LT(shots, 5000) << "the board never filled a column";
    }
    EXPECT_EQ(GM::GetInstance().GetScore(2), model.Score());
    EXPECT_EQ(GM::GetInstance().GetSavedLife(), StoredText::JoinInts(model.BloodList()));
    merges += driver.merges;
  }
  // Summed over the eight seeds, so the run cannot pass on games that hardly ever merged.
  EXPECT_GT(merges, 8);
}

}  // namespace
}  // namespace g2test
