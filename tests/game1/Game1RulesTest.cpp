// The Game 1 rules: new boards, the guide's first move, groups, lives, falls, the chain, heart, props.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "core/StoredText.h"
#include "game1/Game1Fixture.h"

namespace game1test {
namespace {

using ::testing::ElementsAre;

// Deals 1000 boards through InitNewGame and checks the cells before comparing the boards with one
// another. A board that opened with a group of three would hold a merge that no move had made.
TEST_F(Game1Test, RandomBoardsNeverStartWithAGroupOfThree) {
  std::set<std::string> distinct;
  for (int board = 0; board < 1000; ++board) {
    model.InitNewGame();
    ASSERT_TRUE(IsQuietBoard(model)) << "board " << board;
    for (int index = 0; index < Game1DataLoader::kCellCount; ++index) ASSERT_LE(model.GetNumber(index), 5);
    std::string cells;
    // The rows are run together with no comma between them. That stays unambiguous because the
    // check above holds the numbers to one digit, so each row takes exactly nine characters.
    for (const auto& row : model.map) cells += fmt::format("{}", fmt::join(row, ","));
    // Equal boards collapse into one entry, so a single repeat would leave the set below 1000.
    // With five numbers over 25 cells, a repeat by chance is too rare to matter.
    distinct.insert(cells);
  }
  // Each board has a generator of its own, not a replay of the last one.
  EXPECT_EQ(distinct.size(), 1000u);
}

// Plays the guide's move on cell 12 and stops right after Delete, without FinishMove, so the holes
// and the pending step can be read before anything falls. Cell 12 holds a 1, the life makes it a
// 2, and it joins five other 2s.
TEST_F(Game1Test, GuideBoardFirstMoveMergesSixTwosIntoAThree) {
  // SetUp marks the guide as done. The flag has to be back at 0 before StartNewGame, which picks
  // the board by it.
  Store().SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 0);
  model.StartNewGame();
  ASSERT_EQ(model.map, Game1DataLoader::GuideBoard());
  EXPECT_EQ(model.map[4], (std::array<int, 5>{5, 4, 5, 3, 2}));
  EXPECT_EQ(model.map[0], (std::array<int, 5>{4, 1, 1, 5, 5}));
  EXPECT_TRUE(IsQuietBoard(model));
  const int expBefore = Profile().exp;

  // The controller's landing step: take a life, add it, resolve the cell.
  model.AddNumber(12, model.GetBlood());
  model.Delete(12);

  ASSERT_EQ(recorder.merges.size(), 1u);
  // The search goes deep before it tries the next side: 11 leads up to 16 before 12 tries its
  // right, and 13 leads up to 18 before 12 tries below and finds 7.
  EXPECT_THAT(recorder.merges[0].list, ElementsAre(12, 11, 16, 13, 18, 7));  // left, right, below, above
  EXPECT_EQ(recorder.merges[0].index, 12);
  EXPECT_EQ(model.GetNumber(12), 3);
  for (int cleared : {7, 11, 13, 16, 18}) EXPECT_EQ(model.GetNumber(cleared), 0) << cleared;
  // The score is the merged number times the cleared cells times 10: 2 x 5 x 10 = 100. The cell
  // that keeps the result is not counted. Experience gets a tenth of it.
  EXPECT_EQ(model.Score(), 100);
  EXPECT_EQ(Profile().exp, expBefore + 10);
  // The move is still open: the flag drops when the controller answers the fall, as FinishMove
  // does for a 'D' step.
  EXPECT_TRUE(model.isPlaying);
  // The life spent is not given back by the merge itself. AddLife does that when the controller
  // answers the merge, so four remain here.
  EXPECT_EQ(model.BloodList(), (Game1DataLoader::BloodSlots{1, 1, 1, 1, 0}));
  // Progress: five cleared cells, and 3 as today's and the all-time highest number.
  EXPECT_EQ(Achive(2), 5);
  EXPECT_EQ(Task(100101), 5);
  EXPECT_EQ(Achive(3), 3);
  EXPECT_EQ(Task(100103), 3);
  EXPECT_EQ(Achive(5), 100);
  EXPECT_TRUE(recorder.newNumbers.empty());
  // Saved with the holes, before the controller's answer.
  EXPECT_EQ(SavedBoard(), "4,1,1,5,5,1,3,0,4,2,3,0,3,0,1,3,0,1,0,3,5,4,5,3,2");
  EXPECT_EQ(SavedLives(), "1,1,1,1,0");
  EXPECT_EQ(Profile().GetScore(1), 100);
  EXPECT_EQ(Profile().GetScoreRecord(1), 100);
}

// A move that makes no group of three still costs its life and is still saved, but raises no step.
// Nothing would come back from the controller, so isPlaying must not be left set.
TEST_F(Game1Test, APairDoesNotMergeAndOnlySaves) {
  const Board board = Picture({{
      {1, 2, 3, 4, 5},
      {2, 3, 4, 5, 1},
      {3, 4, 5, 1, 2},
      {4, 5, 1, 2, 3},
      {1, 1, 2, 3, 4},
  }});
  Begin(board);
  // Cell 3 (a 3) becomes 4: its neighbours hold 2, 4 (cell 4) and 2 above: a pair only.
  model.AddNumber(3, model.GetBlood());
  // Checked before Delete so that the quiet result below is known to come from a group that is too
  // small, not from a number that failed to change.
  ASSERT_EQ(model.GetDeletList(3).size(), 2u);
  model.Delete(3);

  EXPECT_TRUE(recorder.merges.empty());
  EXPECT_TRUE(recorder.drops.empty());
  EXPECT_FALSE(model.isPlaying);
  EXPECT_EQ(model.GetNumber(3), 4);
  EXPECT_EQ(model.Score(), 0);
  EXPECT_EQ(SavedBoard(), "1,1,2,4,4,4,5,1,2,3,3,4,5,1,2,2,3,4,5,1,1,2,3,4,5");
  EXPECT_EQ(SavedLives(), "1,1,1,1,0");
}

// The order of the list is part of the contract, not just its members: left, right, below, above,
// following each matching cell to its end before the next side is tried.
TEST_F(Game1Test, GroupsFollowTheFloodFillOrder) {
  const Board board = Picture({{
      {1, 1, 1, 2, 3},
      {2, 1, 3, 2, 3},
      {2, 1, 1, 1, 3},
      {4, 5, 4, 1, 5},
      {1, 2, 3, 1, 1},
  }});
  // Set straight on the model, without Begin, because GetDeletList just reads the map; no lives,
  // score or saved game are involved.
  model.map = board;
  // From 11: left 10 is a 2, right 12, then 12's right 13, 13's below 8, 8's below 3,
  // 3's right 4; back at 11, above 16, 16's above 21, 21's left 20 and right 22.
  EXPECT_THAT(model.GetDeletList(11), ElementsAre(11, 12, 13, 8, 3, 4, 16, 21, 20, 22));
  EXPECT_THAT(model.GetDeletList(24), ElementsAre(24, 19, 14));
  // A cell with no equal neighbour is a group of itself, size 1. An index off the board gives an
  // empty list instead, as the next two checks show.
  EXPECT_THAT(model.GetDeletList(0), ElementsAre(0));
  EXPECT_TRUE(model.GetDeletList(25).empty());
  EXPECT_TRUE(model.GetDeletList(-1).empty());
}

// A missing neighbour is -1. Plain index arithmetic would wrap: left of 20 would be 19, the far
// end of the row below, and right of 4 would be 5, so groups could join across the edges.
TEST_F(Game1Test, NeighboursStopAtTheEdges) {
  struct Case {
    int index, left, right, down, up;
  };
  // The four corners and the centre, as index, left, right, down, up. Down is minus 5 and up is
  // plus 5, since row 0 is the bottom row.
  const Case cases[] = {
      {0, -1, 1, -1, 5}, {4, 3, -1, -1, 9}, {12, 11, 13, 7, 17}, {20, -1, 21, 15, -1}, {24, 23, -1, 19, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Game1DataLoader::GetLeftIdx(c.index), c.left) << c.index;
    EXPECT_EQ(Game1DataLoader::GetRightIdx(c.index), c.right) << c.index;
    EXPECT_EQ(Game1DataLoader::GetDownIdx(c.index), c.down) << c.index;
    EXPECT_EQ(Game1DataLoader::GetUpIdx(c.index), c.up) << c.index;
  }
  // An index is row times 5 plus column: 3 x 5 + 2 = 17. GetRow and GetCol undo it.
  EXPECT_EQ(Game1DataLoader::GetIndex(3, 2), 17);
  EXPECT_EQ(Game1DataLoader::GetRow(17), 3);
  EXPECT_EQ(Game1DataLoader::GetCol(17), 2);
}

// The return value is what the first slot held, and doubles as the amount to add to the played
// cell. Every slot then takes its right neighbour's value and the last becomes 0.
TEST_F(Game1Test, GetBloodTakesTheFirstLifeAndShiftsTheRest) {
  using Slots = Game1DataLoader::BloodSlots;
  struct Case {
    Slots before;
    int life;
    Slots after;
  };
  const Case cases[] = {
      {{1, 1, 0, 0, 0}, 1, {1, 0, 0, 0, 0}},
      {{0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}},
      {{1, 1, 1, 1, 1}, 1, {1, 1, 1, 1, 0}},
      {{1, 0, 0, 0, 0}, 1, {0, 0, 0, 0, 0}},
      {{0, 1, 0, 0, 0}, 0, {1, 0, 0, 0, 0}},  // an empty first slot gives nothing, but the row moves up
  };
  for (const Case& c : cases) {
    model.bloodList = c.before;
    EXPECT_EQ(model.GetBlood(), c.life) << ::testing::PrintToString(c.before);
    EXPECT_EQ(model.bloodList, c.after) << ::testing::PrintToString(c.before);
  }
}

// The return value is the slot that was filled, or -1 when the row is full and nothing changes.
// Later slots stay where they are, so a life beyond a gap is not moved.
TEST_F(Game1Test, AddLifeFillsTheFirstEmptySlot) {
  using Slots = Game1DataLoader::BloodSlots;
  struct Case {
    Slots before;
    int slot;
    Slots after;
  };
  const Case cases[] = {
      {{1, 0, 1, 0, 0}, 1, {1, 1, 1, 0, 0}},
      {{1, 1, 1, 1, 1}, -1, {1, 1, 1, 1, 1}},
      {{0, 0, 0, 0, 0}, 0, {1, 0, 0, 0, 0}},
      {{1, 1, 1, 1, 0}, 4, {1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    model.bloodList = c.before;
    EXPECT_EQ(model.AddLife(), c.slot) << ::testing::PrintToString(c.before);
    EXPECT_EQ(model.bloodList, c.after) << ::testing::PrintToString(c.before);
    // The game is over when no slot holds a life. Each of these rows has at least one after
    // AddLife, so the expected answer here is false.
    EXPECT_EQ(model.IsGameOver(), c.after == Slots{});
  }
}

// Column 0 reads 0, 3, 0, 2, 0 from the bottom. The 3 falls from 5 to 0 and the 2 from 15 to 5,
// keeping their order, and the three cells left above them get new numbers.
TEST_F(Game1Test, DownCompactsAColumnAndRefillsItsTop) {
  Board board = Picture({{
      {0, 1, 2, 3, 4},
      {2, 2, 3, 4, 5},
      {0, 3, 4, 5, 1},
      {3, 4, 5, 1, 2},
      {0, 5, 1, 2, 3},
  }});
  Begin(board);
  model.Down();

  ASSERT_EQ(recorder.drops.size(), 1u);
  EXPECT_THAT(recorder.drops[0].moves, ElementsAre(sDropData{5, 0}, sDropData{15, 5}));
  EXPECT_THAT(recorder.drops[0].refills, ElementsAre(10, 15, 20));
  EXPECT_EQ(model.GetNumber(0, 0), 3);
  EXPECT_EQ(model.GetNumber(1, 0), 2);
  for (int row = 2; row < 5; ++row) {
    EXPECT_GE(model.GetNumber(row, 0), 1);
    EXPECT_LE(model.GetNumber(row, 0), 5);
  }
  // The full columns did not move.
  for (int row = 0; row < 5; ++row) {
    for (int col = 1; col < 5; ++col) EXPECT_EQ(model.GetNumber(row, col), board[row][col]);
  }
  // The saved text starts with cell 0, which was empty before the fall. Finding the 3 there shows
  // that the board was saved after the numbers had moved.
  EXPECT_EQ(SavedBoard().substr(0, 2), "3,");
}

// One drop reports the whole board, columns from left to right and cells from the bottom up within
// each. Column 3 is full and adds nothing; column 4 has a single number, which falls two rows from
// 14 to 4 and leaves four refills.
TEST_F(Game1Test, DownReportsEveryColumnInOrder) {
  Board board = Picture({{
      {1, 0, 2, 3, 0},
      {0, 2, 3, 4, 0},
      {3, 0, 4, 5, 1},
      {0, 4, 0, 1, 0},
      {5, 0, 1, 2, 0},
  }});
  Begin(board);
  model.Down();
  ASSERT_EQ(recorder.drops.size(), 1u);
  EXPECT_THAT(recorder.drops[0].moves,
              ElementsAre(sDropData{10, 5}, sDropData{20, 10}, sDropData{6, 1}, sDropData{16, 6}, sDropData{12, 7},
                          sDropData{17, 12}, sDropData{22, 17}, sDropData{14, 4}));
  EXPECT_THAT(recorder.drops[0].refills, ElementsAre(15, 20, 11, 16, 21, 22, 9, 14, 19, 24));
  for (int index = 0; index < Game1DataLoader::kCellCount; ++index) EXPECT_GE(model.GetNumber(index), 1);
}

// AutoDelete resolves one group per call and merges it into the group's highest index. Remaining
// groups wait until the controller has answered the merge and the fall and calls again.
TEST_F(Game1Test, AutoDeleteMergesTheGroupHoldingTheHighestCellFirst) {
  const Board board = Picture({{
      {1, 2, 3, 3, 4},
      {2, 3, 4, 3, 5},  // 3s at 22, 23, 18: the group that holds cell 23 is met first
      {3, 4, 5, 1, 2},
      {4, 5, 1, 2, 3},
      {2, 2, 2, 4, 5},  // 2s at 0, 1, 2
  }});
  Begin(board);
  model.AutoDelete();
  ASSERT_EQ(recorder.merges.size(), 1u);
  EXPECT_EQ(recorder.merges[0].index, 23);
  EXPECT_THAT(recorder.merges[0].list, ElementsAre(23, 22, 18));
  EXPECT_EQ(model.GetNumber(23), 4);
  EXPECT_EQ(model.GetNumber(0), 2);  // the lower group waits for the next step

  // With the upper group gone, the lower one merges into its own highest cell.
  Begin(Picture({{
      {1, 2, 3, 4, 5},
      {2, 3, 4, 5, 1},
      {3, 4, 5, 1, 2},
      {4, 5, 1, 2, 3},
      {2, 2, 2, 4, 5},
  }}));
  model.AutoDelete();
  ASSERT_EQ(recorder.merges.size(), 1u);
  EXPECT_EQ(recorder.merges[0].index, 2);
  EXPECT_THAT(recorder.merges[0].list, ElementsAre(2, 1, 0));
  EXPECT_EQ(model.GetNumber(2), 3);
}

// The heart is a fallback: it is used when the board has no group left to merge. The board holds
// five of each number, so which 1 rises is left open and the test asks the recorder.
TEST_F(Game1Test, AutoDeleteOnAQuietBoardUsesTheHeartOrDoesNothing) {
  const Board board = Picture({{
      {1, 2, 3, 4, 5},
      {2, 3, 4, 5, 1},
      {3, 4, 5, 1, 2},
      {4, 5, 1, 2, 3},
      {5, 1, 2, 3, 4},
  }});
  Begin(board);
  model.AutoDelete();
  EXPECT_TRUE(recorder.merges.empty());
  EXPECT_TRUE(recorder.heartsUsed.empty());
  EXPECT_EQ(model.map, board);

  // With a heart on the board the lowest cell (a 1) rises; the heart stays set for the
  // controller to clear after its animation.
  model.SetHeartIndex(7);
  model.AutoDelete();
  ASSERT_EQ(recorder.heartsUsed.size(), 1u);
  const int raised = recorder.heartsUsed[0];
  EXPECT_EQ(board[Game1DataLoader::GetRow(raised)][Game1DataLoader::GetCol(raised)], 1);
  EXPECT_EQ(model.GetNumber(raised), 2);
  EXPECT_EQ(model.HeartIndex(), 7);
  // Saved at once: nothing may follow that would save it.
  const std::string saved = SavedBoard();
  // Five 2s were there already, and the raised 1 makes the sixth. Counting digits works because
  // the numbers on this board all have one digit.
  EXPECT_EQ(std::ranges::count(saved, '2'), 6);
}

// UseHeart is called directly here, without AutoDelete in front of it, so the guard against a
// missing heart has to be its own.
TEST_F(Game1Test, UseHeartWithoutAHeartDoesNothing) {
  model.StartNewGame();
  const Board before = model.map;
  const std::string saved = SavedBoard();
  model.UseHeart();
  EXPECT_EQ(model.map, before);
  EXPECT_TRUE(recorder.heartsUsed.empty());
  EXPECT_EQ(SavedBoard(), saved);
}

// Three in 99 over 19800 draws gives 600 expected hearts. The standard deviation is about 24, so
// the margin of 75 is a little over three of them.
TEST_F(Game1Test, HeartAppearsThreeTimesInNinetyNine) {
  int placed = 0;
  const int draws = 99 * 200;
  for (int i = 0; i < draws; ++i) {
    // Cleared before each draw, since a heart left from an earlier one would block the draw and
    // spoil the count.
    model.SetHeartIndex(-1);
    model.OnRandomHeart(i % 25);
    if (model.HeartIndex() != -1) {
      EXPECT_EQ(model.HeartIndex(), i % 25);
      ++placed;
    }
  }
  EXPECT_EQ(recorder.heartsPlaced, placed);
  EXPECT_NEAR(placed, 600, 75);
  // While a heart is on the board no other is drawn.
  model.SetHeartIndex(3);
  // If the draw were not blocked, 500 tries would place about 15 hearts on cell 10, so an
  // unchanged index and count are strong evidence.
  for (int i = 0; i < 500; ++i) model.OnRandomHeart(10);
  EXPECT_EQ(model.HeartIndex(), 3);
  EXPECT_EQ(recorder.heartsPlaced, placed);
}

// The record of the highest number lives in the progress stores, not in the running game, so it
// outlasts Begin, which starts a new game.
TEST_F(Game1Test, NewNumberIsCelebratedOnlyTheFirstTimeItIsReached) {
  const Board fives = Picture({{
      {1, 2, 3, 4, 1},
      {2, 3, 4, 1, 2},
      {3, 4, 1, 2, 3},
      {4, 1, 2, 3, 4},
      {5, 5, 4, 1, 2},
  }});
  // Cell 2 (a 4) becomes 5 beside 5, 5: the merge makes a 6.
  Begin(fives);
  model.AddNumber(2, model.GetBlood());
  model.Delete(2);
  ASSERT_EQ(recorder.merges.size(), 1u);
  EXPECT_EQ(model.GetNumber(2), 6);
  EXPECT_THAT(recorder.newNumbers, ElementsAre(6));
  EXPECT_EQ(Achive(3), 6);

  // Reaching 6 again, in this game or the next, is no news.
  Begin(fives);
  model.AddNumber(2, model.GetBlood());
  model.Delete(2);
  EXPECT_EQ(model.GetNumber(2), 6);
  EXPECT_TRUE(recorder.newNumbers.empty());

  // 7 is.
  Board sixes = fives;
  // Row 0 of a Board is the bottom row; just Picture takes the top row first. The 5 in cell 2
  // becomes a 6 beside two others, and the merge makes a 7.
  sixes[0] = {6, 6, 5, 1, 2};
  Begin(sixes);
  model.AddNumber(2, model.GetBlood());
  model.Delete(2);
  EXPECT_THAT(recorder.newNumbers, ElementsAre(7));
  EXPECT_EQ(Achive(3), 7);
  EXPECT_EQ(Task(100103), 7);
}

TEST_F(Game1Test, LowNumbersAreNotCelebratedAndDoNotLowerTheRecord) {
  // Both highest-number records start at 9. The merge below makes only a 3, so they would show it
  // if the last number were stored instead of the largest.
  AchiveData::GetInstance().Add(3, 9, false);
  TaskData::GetInstance().Add(100103, 9, false);
  const Board board = Picture({{
      {1, 2, 3, 4, 1},
      {2, 3, 4, 1, 2},
      {3, 4, 1, 2, 3},
      {4, 1, 2, 3, 4},
      {2, 2, 1, 3, 4},
  }});
  Begin(board);
  model.AddNumber(2, model.GetBlood());
  model.Delete(2);
  ASSERT_EQ(recorder.merges.size(), 1u);
  EXPECT_TRUE(recorder.newNumbers.empty());
  EXPECT_EQ(Achive(3), 9);
  EXPECT_EQ(Task(100103), 9);
}

TEST_F(Game1Test, MergeCreditsScoreExperienceAndTheBestScore) {
  // Stored before Begin, because the best score is checked right after the new game starts, before
  // any merge could have raised it.
  Profile().SaveScoreRecord(1, 50);
  const Board board = Picture({{
      {1, 2, 3, 4, 1},
      {2, 3, 4, 1, 2},
      {3, 4, 1, 2, 3},
      {1, 4, 2, 3, 4},
      {4, 3, 4, 1, 2},
  }});
  Begin(board);
  EXPECT_EQ(model.MaxScore(), 50);
  // Cell 1 (a 3) becomes 4: with 0, 2, 6 and 11 a group of five 4s.
  model.AddNumber(1, model.GetBlood());
  model.Delete(1);
  ASSERT_EQ(recorder.merges.size(), 1u);
  EXPECT_EQ(recorder.merges[0].list.size(), 5u);
  // The first 4 is the number merged, the second the cells cleared out of the group of five.
  EXPECT_EQ(model.Score(), 4 * 4 * 10);
  EXPECT_EQ(model.MaxScore(), 160);
  EXPECT_EQ(Profile().GetScoreRecord(1), 160);
  EXPECT_EQ(Achive(5), 160);
  EXPECT_EQ(Profile().exp, 16);
  EXPECT_EQ(model.GetNumber(1), 5);
}

// The bomb takes 1 off the cell, the hammer empties it and the star adds 2. Use charges, counts
// and saves at once, while the fall is left to a later Down.
TEST_F(Game1Test, PropsChargeChangeTheCellAndPlayTheirSound) {
  struct Case {
    int prop;
    int before;
    int after;
    int price;
    std::vector<std::string> effects;
  };
  const Case cases[] = {
      {Game1DataLoader::kPropBomb, 1, 0, 100, {}},
      {Game1DataLoader::kPropBomb, 4, 3, 100, {}},
      {Game1DataLoader::kPropHammer, 5, 0, 300, {"sound_eff_item_hammer"}},
      {Game1DataLoader::kPropStar, 3, 5, 200, {"sound_eff_item_star"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    Begin(Picture({{
        {1, 2, 3, 4, 5},
        {2, 3, 4, 5, 1},
        {3, 4, 5, 1, 2},
        {4, 5, 1, 2, 3},
        {5, 1, 2, 3, 4},
    }}));
    model.setNumber(12, c.before);
    // Adds just what is missing to reach 1000, because the case before has spent some. The price
    // can then be checked as a plain difference.
    Profile().AddDiamond(1000 - Profile().diamond, false);
    // The count of used props carries over from case to case, so each one is compared with the
    // value just before it.
    const int used = Achive(4);
    model.SetCurPropId(c.prop);

    EXPECT_THAT(model.Use(12), ElementsAre(12));
    EXPECT_EQ(model.GetNumber(12), c.after);
    EXPECT_EQ(Profile().diamond, 1000 - c.price);
    EXPECT_EQ(recorder.effects, c.effects);
    EXPECT_EQ(Achive(4), used + 1);
    EXPECT_EQ(model.CurPropId(), c.prop);  // cleared by the controller after the fall
    EXPECT_TRUE(recorder.merges.empty());
    EXPECT_EQ(StoredText::Split(SavedBoard())[12], std::to_string(c.after));
  }
}

TEST_F(Game1Test, BombOnAOneLeavesAHoleThatTheFallRefills) {
  Begin(Picture({{
      {1, 2, 3, 4, 5},
      {2, 3, 4, 5, 1},
      {3, 4, 5, 1, 2},
      {4, 5, 1, 2, 3},
      {5, 1, 2, 3, 4},
  }}));
  model.SetCurPropId(Game1DataLoader::kPropBomb);
  model.Use(1);
  EXPECT_EQ(model.GetNumber(1), 0);
  // Use leaves the hole in place; the fall is a separate call, which the controller makes after
  // it.
  model.Down();
  ASSERT_EQ(recorder.drops.size(), 1u);
  // Column 1 falls by one and gets one new number on top.
  EXPECT_THAT(recorder.drops[0].moves, ElementsAre(sDropData{6, 1}, sDropData{11, 6}, sDropData{16, 11},
                                                   sDropData{21, 16}));
  EXPECT_THAT(recorder.drops[0].refills, ElementsAre(21));
  EXPECT_GE(model.GetNumber(21), 1);
  EXPECT_LE(model.GetNumber(21), 5);
}

TEST_F(Game1Test, NoPropSelectedChangesNothing) {
  model.StartNewGame();
  const Board before = model.map;
  const int diamonds = Profile().diamond;
  EXPECT_TRUE(model.Use(12).empty());
  // An id that matches no prop must behave like no selection: an empty list, no charge and no
  // change to the board.
  model.SetCurPropId(7);
  EXPECT_TRUE(model.Use(12).empty());
  EXPECT_EQ(model.map, before);
  EXPECT_EQ(Profile().diamond, diamonds);
}

// Delete on a cell that holds 0 has no group to merge and goes on to the fall instead. The numbers
// at 17 and 22 each move down one row, which leaves 22 to refill.
TEST_F(Game1Test, ResolvingAnEmptiedCellFalls) {
  Begin(Picture({{
      {1, 2, 3, 4, 5},
      {2, 3, 4, 5, 1},
      {3, 4, 5, 1, 2},
      {4, 5, 1, 2, 3},
      {5, 1, 2, 3, 4},
  }}));
  model.setNumber(12, 0);
  model.Delete(12);
  EXPECT_TRUE(recorder.merges.empty());
  ASSERT_EQ(recorder.drops.size(), 1u);
  EXPECT_THAT(recorder.drops[0].refills, ElementsAre(22));
}

// The model starts with an empty board here, as no game has begun. The largest number is still
// reported as 1 when every cell is 0.
TEST_F(Game1Test, AddNumberNeverGoesBelowZeroAndLargestIsAtLeastOne) {
  model.AddNumber(3, -5);
  EXPECT_EQ(model.GetNumber(3), 0);
  EXPECT_EQ(model.GetMapMaxNumber(), 1);
  // This overload takes row and column before the amount: row 1, column 2 is cell 7.
  model.AddNumber(1, 2, 7);
  EXPECT_EQ(model.GetNumber(7), 7);
  EXPECT_EQ(model.GetMapMaxNumber(), 7);
  // The cell already holds 7, so a plain sum would overflow int; the result stops at the largest
  // int instead.
  model.AddNumber(7, std::numeric_limits<int>::max());
  EXPECT_EQ(model.GetNumber(7), std::numeric_limits<int>::max());
  model.AddNumber(99, 1);  // outside the board: ignored
  // Reading outside the board gives 0, the same as an empty cell.
  EXPECT_EQ(model.GetNumber(99), 0);
}

// Spoils the score, heart, lives and saved game id of a running game, then starts another, so each
// value checked below must have been set by the second start.
TEST_F(Game1Test, StartNewGameResetsTheRunningGame) {
  model.StartNewGame();
  model.SetScore(500);
  model.SetHeartIndex(4);
  model.bloodList = {1, 0, 0, 0, 0};
  Profile().SetSavedGameID(0);
  // Drops the refresh raised by the first start, so the count of 1 below belongs to the second.
  recorder.Clear();

  model.StartNewGame();
  EXPECT_EQ(recorder.refreshes, 1);
  EXPECT_EQ(model.Score(), 0);
  EXPECT_EQ(model.HeartIndex(), -1);
  EXPECT_EQ(model.BloodList(), (Game1DataLoader::BloodSlots{1, 1, 1, 1, 1}));
  EXPECT_EQ(Profile().GetSavedGameID(), 1);
  EXPECT_EQ(SavedLives(), "1,1,1,1,1");
  EXPECT_EQ(Profile().GetScore(1), 0);
  EXPECT_TRUE(IsQuietBoard(model));
}

}  // namespace
}  // namespace game1test
