// Game 2 model: landings, groups, merges and their rewards, compaction, the chain, the coin and the props.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StoredText.h"
#include "game2/G2Fixture.h"

namespace g2test {
namespace {

using DeleteCall = std::pair<std::vector<int>, int>;

// Adds nothing to the shared set-up; the name groups the rule tests. Most of them place a board,
// call one step of the model by hand and compare the board, the recorded events and the store. A
// merge, its compaction and the next chain step are separate calls, so each can be checked alone.
class G2RulesTest : public G2Test {};

// An index is row times 5 plus column, with row 0 at the bottom, so up adds 5. The edges need
// their own answer of -1: plain subtraction from cell 5, the left end of row 1, would give 4, the
// right end of row 0.
TEST_F(G2RulesTest, NeighboursExistOnlyInsideTheBoard) {
  EXPECT_EQ(G2BoardGenerator::GetLeftIdx(0, 0), -1);
  EXPECT_EQ(G2BoardGenerator::GetDownIdx(0, 0), -1);
  EXPECT_EQ(G2BoardGenerator::GetRightIdx(0, 0), 1);
  EXPECT_EQ(G2BoardGenerator::GetUpIdx(0, 0), 5);
  EXPECT_EQ(G2BoardGenerator::GetRightIdx(6, 4), -1);
  EXPECT_EQ(G2BoardGenerator::GetUpIdx(6, 4), -1);
  EXPECT_EQ(G2BoardGenerator::GetLeftIdx(6, 4), 33);
  EXPECT_EQ(G2BoardGenerator::GetDownIdx(6, 4), 29);
  EXPECT_EQ(G2BoardGenerator::GetIndex(4, 2), 22);
  EXPECT_EQ(G2BoardGenerator::GetRow(22), 4);
  EXPECT_EQ(G2BoardGenerator::GetCol(22), 2);
}

// Reads outside the board give 0 and writes there do nothing. Adding -16 to a 4 leaves 0 rather
// than -12, so a cell never turns negative this way. An empty board reports 1 as its highest
// number, not 0.
TEST_F(G2RulesTest, CellAccessIgnoresCellsOutsideTheBoardAndAddingStopsAtZero) {
  G2BoardGenerator& model = ModelOn(Board{});
  model.setNumber(35, 8);
  model.setNumber(7, 5, 8);
  EXPECT_EQ(model.GetNumber(35), 0);
  EXPECT_EQ(model.GetNumber(-1), 0);
  EXPECT_EQ(model.map, Board{});
  model.AddNumber(3, 4);
  model.AddNumber(3, -16);
  EXPECT_EQ(model.GetNumber(3), 0);
  EXPECT_EQ(model.GetMapMaxNumber(), 1);
  model.AddNumber(6, 1, 32);
  EXPECT_EQ(model.GetNumber(31), 32);
  EXPECT_EQ(model.GetMapMaxNumber(), 32);
}

// Column 2 holds rows 6 and 5, so the 16 lands in row 4; an empty column lands in row 6. A full
// column and a column outside the board both answer -1 and change nothing, which the caller must
// check before using the row.
TEST_F(G2RulesTest, TheNextNumberSticksUnderTheStackOfItsColumn) {
  G2BoardGenerator& model = ModelOn(FromScreen({{
                                        {2, 0, 4, 0, 8},
                                        {4, 0, 8, 0, 16},
                                        {8, 0, 0, 0, 32},
                                        {16, 0, 0, 0, 64},
                                        {32, 0, 0, 0, 2},
                                        {64, 0, 0, 0, 4},
                                        {2, 0, 0, 0, 8},
                                    }}),
                                    16);
  EXPECT_EQ(model.AddBock(2), 4);
  EXPECT_EQ(model.GetNumber(4, 2), 16);
  EXPECT_EQ(model.AddBock(1), 6);
  const Board before = model.map;
  EXPECT_EQ(model.AddBock(0), -1);
  EXPECT_EQ(model.AddBock(5), -1);
  EXPECT_EQ(model.AddBock(-1), -1);
  EXPECT_EQ(model.map, before);
  EXPECT_EQ(model.GetBlood(), 16);  // landing does not use up the next number: AddLife draws the new one
}

// The order of the list is part of the result. From 21 the search goes left to 20, up the side to
// 30, along the top to 32 and back down, so 22 comes last although it touches the start.
TEST_F(G2RulesTest, GroupsAreFilledDepthFirstLeftRightDownUp) {
  G2BoardGenerator& model = ModelOn(FromScreen({{
      {4, 4, 4, 0, 2},  // row 6: indices 30 to 34
      {4, 2, 4, 0, 2},  // row 5: 25 to 29
      {4, 4, 4, 0, 0},  // row 4: 20 to 24
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
  }}));
  EXPECT_EQ(model.GetDeletList(21), (std::vector<int>{21, 20, 25, 30, 31, 32, 27, 22}));
  // A number without equal neighbours still lists itself, so a size of one means no merge; an
  // empty or outside cell gives an empty list.
  EXPECT_EQ(model.GetDeletList(26), (std::vector<int>{26}));
  EXPECT_EQ(model.GetDeletList(34), (std::vector<int>{34, 29}));
  EXPECT_TRUE(model.GetDeletList(33).empty());
  EXPECT_TRUE(model.GetDeletList(35).empty());
}

TEST_F(G2RulesTest, ThreeTwosMergeIntoEightWithTheirRewards) {
  G2BoardGenerator& model = ModelOn(FromScreen({{
      {0, 0, 2, 0, 0},
      {0, 0, 2, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
  }}));
  Recorder recorder;
  recorder.Attach(model);
  // Taken before the merge, because these counters are checked by how much they grow.
  const int exp = Profile().exp;
  const int cleared = AchiveValue(Constant::CONSATNT_ACHIVE_TYPE_2);
  const int clearedToday = TaskValue(100101);

  // The next number is 2 and lands in row 4, cell 22, completing a column of three.
  ASSERT_EQ(model.AddBock(2), 4);
  model.Delete(22);

  EXPECT_EQ(model.GetNumber(22), 8);
  EXPECT_EQ(model.GetNumber(27), 0);
  EXPECT_EQ(model.GetNumber(32), 0);
  // Only the two cleared cells score, 10 each; the landing cell stays and becomes 8, four times
  // its number.
  EXPECT_EQ(model.Score(), 20);
  EXPECT_EQ(Profile().exp, exp + 4);
  EXPECT_EQ(AchiveValue(Constant::CONSATNT_ACHIVE_TYPE_2), cleared + 2);
  EXPECT_EQ(TaskValue(100101), clearedToday + 2);
  EXPECT_EQ(TaskValue(100104), 8);
  EXPECT_EQ(AchiveValue(Constant::CONSATNT_ACHIVE_TYPE_6), 8);
  // Still playing, since the merge has been reported but the compaction that follows it has not
  // run.
  EXPECT_TRUE(model.IsPlaying());
  EXPECT_EQ(recorder.deletes, (std::vector<DeleteCall>{{{22, 27, 32}, 22}}));
  EXPECT_EQ(recorder.nullDeletes, 0);
  // Saved before the controller hears of it, cleared cells and all.
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), BoardText(model.map));
  EXPECT_EQ(Profile().GetScore(2), 20);
  EXPECT_EQ(model.MaxScore(), 20);
  EXPECT_EQ(Profile().GetScoreRecord(2), 20);
  EXPECT_EQ(AchiveValue(Constant::CONSATNT_ACHIVE_TYPE_5), 20);
}

// Group sizes 2 to 8 of 4s in the top rows, resolved at their last cell.
TEST_F(G2RulesTest, TheMultiplierGrowsWithTheGroup) {
  // Each cell touches the one before it, so the first n cells form one connected group for every n
  // used here.
  const std::vector<int> snake = {30, 31, 32, 33, 34, 29, 28, 27};
  // Each pair of cells, complete or begun, doubles the number once: 3 and 4 cells double twice, 4
  // to 16, and 7 and 8 cells double four times, 4 to 64.
  const std::vector<std::pair<size_t, int>> cases = {{2, 8}, {3, 16}, {4, 16}, {5, 32}, {6, 32}, {7, 64}, {8, 64}};
  for (const auto& [size, expected] : cases) {
    SCOPED_TRACE(size);
    Board board{};
    for (size_t i = 0; i < size; ++i) SetCell(board, snake[i], 4);
    G2BoardGenerator model;
    Prepare(model, board);
    // Needed because the previous case saved its score in the profile, and Start loads that score
    // into the new model.
    model.SetScore(0);
    const int target = snake[size - 1];
    model.Delete(target);
    EXPECT_EQ(model.GetNumber(target), expected);
    EXPECT_EQ(model.Score(), 20 * static_cast<int>(size - 1));  // each cleared 4 scores 10 x log2(4)
  }
}

// Doubling 1 << 30 would overflow a 32-bit int, so the merge keeps the number. The cleared cell
// still scores 10 times its exponent, 300.
TEST_F(G2RulesTest, MergedNumbersStopAtTheLargestPowerOfTwoAnIntHolds) {
  G2BoardGenerator& model = ModelOn(Board{});
  model.setNumber(33, G2BoardGenerator::kLargestNumber);
  model.setNumber(34, G2BoardGenerator::kLargestNumber);
  model.Delete(34);
  EXPECT_EQ(model.GetNumber(34), G2BoardGenerator::kLargestNumber);
  EXPECT_EQ(model.Score(), 300);
}

TEST_F(G2RulesTest, ALandingThatMatchesNothingIsSavedAndReported) {
  G2BoardGenerator& model = ModelOn(FromScreen({{
                                        {0, 0, 4, 0, 0},
                                        {0, 0, 0, 0, 0},
                                        {0, 0, 0, 0, 0},
                                        {0, 0, 0, 0, 0},
                                        {0, 0, 0, 0, 0},
                                        {0, 0, 0, 0, 0},
                                        {0, 0, 0, 0, 0},
                                    }}),
                                    8);
  Recorder recorder;
  recorder.Attach(model);
  ASSERT_EQ(model.AddBock(2), 5);
  // The next number is drawn before the landing is resolved, as in play, so the save made by
  // Delete has to contain the new lives.
  model.AddLife();
  model.Delete(27);
  EXPECT_EQ(recorder.nullDeletes, 1);
  EXPECT_TRUE(recorder.deletes.empty());
  EXPECT_TRUE(recorder.drops.empty());
  EXPECT_FALSE(model.IsPlaying());
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), BoardText(model.map));
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDLIFE), StoredText::JoinInts(model.BloodList()));
  EXPECT_EQ(model.Score(), 0);
}

// The empty cell leads straight to compaction. The drop event is raised even with no moves, and
// the landing is not reported as a miss.
TEST_F(G2RulesTest, ResolvingAnEmptyCellCompacts) {
  G2BoardGenerator& model = ModelOn(Board{});
  Recorder recorder;
  recorder.Attach(model);
  model.Delete(12);
  ASSERT_EQ(recorder.drops.size(), 1u);
  EXPECT_TRUE(recorder.drops[0].empty());
  EXPECT_EQ(recorder.nullDeletes, 0);
}

// Gaps close towards row 6 while each column keeps its order, and nothing merges on the way.
TEST_F(G2RulesTest, CompactionPacksColumnsAgainstTheTopAndRecordsEachMove) {
  G2BoardGenerator& model = ModelOn(FromScreen({{
      {0, 2, 0, 8, 0},  // row 6
      {0, 0, 0, 0, 4},
      {0, 0, 0, 0, 0},
      {0, 4, 0, 16, 0},  // row 3
      {0, 0, 0, 2, 8},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 4, 0},  // row 0
  }}));
  Recorder recorder;
  recorder.Attach(model);
  model.Down();
  EXPECT_EQ(model.map, FromScreen({{
                           {0, 2, 0, 8, 4},
                           {0, 4, 0, 16, 8},
                           {0, 0, 0, 2, 0},
                           {0, 0, 0, 4, 0},
                           {0, 0, 0, 0, 0},
                           {0, 0, 0, 0, 0},
                           {0, 0, 0, 0, 0},
                       }}));
  // The order within a column matters: in column 3 the number at 18 leaves for 28 before the one
  // at 3 moves into 18.
  ASSERT_EQ(recorder.drops.size(), 1u);
  // Column 1 holds rows 6 and 3: one move from 15 + 1 to 25 + 1; by column, then top to bottom.
  EXPECT_EQ(recorder.drops[0], (std::vector<sDropData>{{16, 26}, {18, 28}, {13, 23}, {3, 18}, {29, 34}, {14, 29}}));
  EXPECT_TRUE(recorder.dropExtrasEmpty);
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), BoardText(model.map));

  // A packed board still reports, with an empty list. A player of shots that waits for this event
  // before its next chain step would otherwise stop.
  model.Down();
  ASSERT_EQ(recorder.drops.size(), 2u);
  EXPECT_TRUE(recorder.drops[1].empty());
}

// One call resolves one group. Cell 34 is reached before 30, so the eights merge first, and the
// fours wait for the next call after a compaction.
TEST_F(G2RulesTest, TheChainMergesTheGroupWithTheHigherIndexFirst) {
  G2BoardGenerator& model = ModelOn(FromScreen({{
      {4, 0, 0, 0, 8},
      {4, 0, 0, 0, 8},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
  }}));
  Recorder recorder;
  recorder.Attach(model);
  model.AutoDelete();
  EXPECT_EQ(recorder.deletes, (std::vector<DeleteCall>{{{34, 29}, 34}}));
  EXPECT_EQ(model.GetNumber(34), 16);
  model.Down();
  model.AutoDelete();
  EXPECT_EQ(recorder.deletes, (std::vector<DeleteCall>{{{34, 29}, 34}, {{30, 25}, 30}}));
  EXPECT_EQ(model.GetNumber(30), 8);
  model.Down();
  // Stable now: the step ends in the coin draw instead of a merge.
  model.SetCoinIndex(2);
  // The coin placed on the board blocks the random draw, so this last step has no chance outcome.
  model.AutoDelete();
  EXPECT_EQ(recorder.deletes.size(), 2u);
}

TEST_F(G2RulesTest, OnlyNumbersAboveSixtyFourCelebrateANewHighestAndOnlyOnce) {
  G2BoardGenerator& model = ModelOn(Board{});
  Recorder recorder;
  recorder.Attach(model);
  // Resolving at 34 clears 33, and the last line removes the result, so each merge starts with
  // both cells free.
  auto merge = [&](int number) {
    model.setNumber(33, number);
    model.setNumber(34, number);
    model.Delete(34);
    model.setNumber(34, 0);
  };
  merge(32);
  EXPECT_EQ(AchiveValue(Constant::CONSATNT_ACHIVE_TYPE_6), 64);
  EXPECT_EQ(TaskValue(100104), 64);
  EXPECT_TRUE(recorder.maxNumbers.empty());
  // The first pair of 64s makes 128 and is celebrated. The second makes 128 again and the 16s make
  // 32, so neither beats the highest number.
  merge(64);
  merge(64);
  merge(16);
  EXPECT_EQ(recorder.maxNumbers, (std::vector<int>{128}));
  EXPECT_EQ(AchiveValue(Constant::CONSATNT_ACHIVE_TYPE_6), 128);
  merge(128);
  EXPECT_EQ(recorder.maxNumbers, (std::vector<int>{128, 256}));
  EXPECT_EQ(TaskValue(100104), 256);
}

TEST_F(G2RulesTest, ACoinComesInThirtyOfNinetyNineStableBoards) {
  G2BoardGenerator& model = ModelOn(Board{});
  Recorder recorder;
  recorder.Attach(model);
  constexpr int kTries = 9900;
  for (int i = 0; i < kTries; ++i) {
    // Taken off before each try, because a coin already on the board prevents another draw.
    model.SetCoinIndex(-1);
    model.RandomCoinPosition();
  }
  // 9900 tries at 30 in 99 give 3000 on average; 150 is a little over three standard deviations.
  EXPECT_NEAR(recorder.coins, 3000, 150);
}

TEST_F(G2RulesTest, ACoinLandsOnAFreeLandingCellAndNeverTwice) {
  G2BoardGenerator& model = ModelOn(FromScreen({{
      {2, 4, 2, 4, 8},
      {4, 2, 4, 2, 0},
      {2, 4, 2, 4, 0},
      {4, 2, 4, 2, 0},
      {2, 4, 2, 4, 0},
      {4, 2, 4, 2, 0},
      {2, 4, 2, 4, 0},
  }}));
  Recorder recorder;
  recorder.Attach(model);
  int placed = 0;
  for (int i = 0; i < 200; ++i) {
    model.SetCoinIndex(-1);
    model.RandomCoinPosition();
    // A try may produce no coin at all, so only placed coins are checked.
    if (model.CoinIndex() < 0) continue;
    ++placed;
    EXPECT_EQ(model.CoinIndex(), 29);  // the only column with room lands in row 5
    model.RandomCoinPosition();        // a coin on the board: no second one
    EXPECT_EQ(model.CoinIndex(), 29);
  }
  // Shows that the checks inside the loop ran at least once.
  EXPECT_GT(placed, 0);
  EXPECT_EQ(recorder.coins, placed);

  // Plain writes do not merge, so the equal numbers stay and column 4 is full.
  for (int row = 0; row < 6; ++row) model.setNumber(row, 4, 16);  // every column full: no cell for a coin
  for (int i = 0; i < 200; ++i) {
    model.SetCoinIndex(-1);
    model.RandomCoinPosition();
    EXPECT_EQ(model.CoinIndex(), -1);
  }
  EXPECT_EQ(recorder.coins, placed);
}

// Both ends are included.
std::vector<int> Range(int first, int last) {
  std::vector<int> cells;
  for (int i = first; i <= last; ++i) cells.push_back(i);
  return cells;
}

TEST_F(G2RulesTest, PropsClearTheirCellsWithoutScoringOrCompacting) {
  const Board board = FromScreen({{
      {2, 4, 8, 16, 2},
      {4, 8, 2, 2, 4},
      {8, 2, 0, 4, 8},
      {2, 0, 0, 2, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
  }});
  struct Case {
    int idx;
    int id;
    std::vector<int> cleared;
  };
  // Prop 2 takes the row of the chosen cell and the two above it: cell 22 is in row 4 and clears
  // rows 4 to 6. Prop 3 takes every cell holding the same number as the chosen one. Ids 0 and 4
  // clear nothing.
  const std::vector<Case> cases = {
      {22, 2, Range(20, 34)},                 // rows 4, 5 and 6
      {7, 2, Range(5, 19)},                   // rows 1, 2 and 3
      {31, 2, Range(30, 34)},                 // the band stops at the top row
      {26, 1, {26}},                          // one cell
      {15, 3, {15, 30, 21, 27, 18, 28, 34}},  // every 2, column by column, bottom up
      {26, 0, {}},
      {26, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Use(" << c.idx << ", " << c.id << ")");
    G2BoardGenerator model;
    Prepare(model, board);
    Recorder recorder;
    recorder.Attach(model);
    // For the row prop the list also names cells that were already empty, such as 22 in the first
    // case, so its length is no count of removed numbers.
    EXPECT_EQ(model.Use(c.idx, c.id), c.cleared);
    Board expected = board;
    for (int cell : c.cleared) SetCell(expected, cell, 0);
    EXPECT_EQ(model.map, expected);
    EXPECT_EQ(model.Score(), 0);
    // The gaps stay until the caller runs the compaction itself.
    EXPECT_TRUE(recorder.drops.empty());
    EXPECT_TRUE(recorder.deletes.empty());
    EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), BoardText(expected));
  }
}

}  // namespace
}  // namespace g2test
