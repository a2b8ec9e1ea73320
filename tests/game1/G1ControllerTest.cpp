// The play controller on a test canvas: merge routes, falls from above the board, the
// heart and its jump, the game-over routing, the pause and the idle tip.
#include <gtest/gtest.h>

#include <algorithm>

#include "G1ViewFixture.h"
#include "core/views/OverlayNumber.h"

namespace g1view {
namespace {

// Runs the Game 1 controller, built by OpenGame, against the shared data model, with time advanced
// by hand at 60 frames a second. A typical test prepares the model, often through SetBoard so that
// the view is rebuilt to match, then triggers one action and steps frames to a chosen moment. It
// then compares the cell views, the model and the name of the top dialog. The model changes ahead
// of the animations, so many checks depend on how many frames have run since the action.
TEST_F(G1ViewTest, MergeRoutesRunInsideTheGroupLongestFirst) {
  Game1Manager& game = OpenGame();
  // An L of cells 2, 7, 12, 13, 14 merging into 2: 14 is four steps away, 7 one.
  const std::vector<PathRDM> routes = game.FindPath({2, 7, 12, 13, 14}, 2);
  // Five cells give four routes, because the target cell 2 needs none.
  ASSERT_EQ(routes.size(), 4u);
  std::vector<size_t> lengths;
  for (const PathRDM& r : routes) lengths.push_back(r.paths.size());
  // The path sizes count both ends: 14-13-12-7-2 has 5 nodes, 13 has 4, 12 has 3 and 7 has 2.
  EXPECT_TRUE(std::ranges::is_sorted(lengths, std::greater<>{}));
  EXPECT_EQ(routes.front().index, 14);
  EXPECT_EQ(routes.front().paths.size(), 5u);
  EXPECT_EQ(routes.back().index, 7);
  // Every step of a route stays on the group's cells.
  for (const PathRDM& r : routes) {
    for (const Node& node : r.paths) {
      // Node x is centred on the middle column, so 2 is added to get the column: cell 14 is y = 2,
      // x = 2, and 2 * 5 + (2 + 2) = 14.
      const int cell = (node.y + 0) * 5 + (node.x + 2);
      EXPECT_TRUE(cell == 2 || cell == 7 || cell == 12 || cell == 13 || cell == 14) << r.index;
    }
  }
}

TEST_F(G1ViewTest, AMergeMovesTheCellsOneStepTowardsTheTargetThenRefillsFromAboveTheBoard) {
  Game1Manager& game = OpenGame();
  Board board = Unique();
  // Cells 11, 12 and 13 become 2, 1, 2. Playing a life on cell 12 raises its 1 to 2, which
  // completes a group of three 2s that merges into a 3.
  board[2][1] = 2;
  board[2][2] = 1;
  board[2][3] = 2;
  SetBoard(board);
  // Taken before the move, because Block(11) returns null once the merge starts and the view could
  // no longer be followed to the pool.
  G1Block* left = game.Block(11);
  game.MoveBloodToMap(12);
  EXPECT_TRUE(Model().IsPlaying()) << "input is closed from the moment the life is played";
  Seconds(0.2);
  EXPECT_EQ(Model().GetNumber(12), 3);
  EXPECT_EQ(game.Block(11), nullptr) << "the merged cells leave the board at once";
  EXPECT_EQ(game.DoubleTotal(), 1);
  Seconds(0.1);
  EXPECT_EQ(left->Owner().Parent(), nullptr) << "and go back to the pool when they arrive";
  // After the moves and 0.1 s the columns fall; the refill starts above the board.
  Seconds(0.1);
  // Cell 21 is the top of column 1 (4 * 5 + 1), the column that lost cell 11, so it has to be
  // filled by a new cell.
  G1Block* top = game.Block(21);
  ASSERT_NE(top, nullptr);
  EXPECT_GT(top->Owner().LocalPosition().y, G1Block::GetToPosition(21).y);
  Settle();
  EXPECT_EQ(top->Owner().LocalPosition(), G1Block::GetToPosition(21));
  // The numbers that fall in are not set here, so each view is compared with the model instead of
  // a fixed value.
  for (int index = 0; index < 25; ++index) {
    ASSERT_NE(game.Block(index), nullptr);
    EXPECT_EQ(game.Block(index)->index, index);
    EXPECT_EQ(game.Block(index)->number, Model().GetNumber(index));
  }
}

TEST_F(G1ViewTest, TheHeartShowsPulsesJumpsToTheLowestCellAndLeaves) {
  Game1Manager& game = OpenGame();
  Board board = Unique();
  board[0][0] = 1;  // the lowest cell
  SetBoard(board);
  Model().SetHeartIndex(18);
  game.OnRandomHeart();
  ui::View& heart = *game.m_img_heart;
  EXPECT_TRUE(heart.ActiveSelf());
  EXPECT_EQ(heart.Position(), game.CellWorldPosition(18));
  EXPECT_FLOAT_EQ(heart.Scale().x, 0.2f);
  Seconds(0.5);
  EXPECT_NEAR(heart.Scale().x, 1.1f, 1e-3);
  Seconds(1.0);
  EXPECT_TRUE(heart.IsTweening()) << "it pulses without end";

  // A tap is refused while the heart is on the board.
  Tap(game.CellWorldPosition(5));
  // Cell 5 is row 1, column 0, where Unique puts 20 + 1 * 5 + 0 = 25; a life played there would
  // have changed it.
  EXPECT_EQ(Model().GetNumber(5), 25);

  Model().UseHeart();
  // The model takes the new number at once, before a frame has run; the cell view is checked only
  // after the jump.
  EXPECT_EQ(Model().GetNumber(0), 2);
  Seconds(0.5);
  EXPECT_FALSE(heart.ActiveSelf());
  EXPECT_EQ(game.Block(0)->number, 2);
  EXPECT_EQ(Model().HeartIndex(), 18) << "until the copy has faded";
  Seconds(0.85);
  EXPECT_EQ(Model().HeartIndex(), -1);
  Frames(1);
  EXPECT_EQ(game.Owner().Find("G00101"), nullptr) << "the copy is gone";
}

TEST_F(G1ViewTest, GameOverOffersTheContinueAThousandTimesThenGoesToTheResult) {
  Game1Manager& game = OpenGame();
  // All lives are spent, since GameOver does nothing while one is left.
  SetBoard(Unique(), {0, 0, 0, 0, 0});
  Model().SetFinishCount(0);
  game.GameOver();
  EXPECT_EQ(TopDialog(), "finish");
  EXPECT_EQ(Model().FinishCount(), 1);
  EXPECT_FALSE(game.MarkTips());
  DialogManager::Instance()->Close();
  Frames(1);

  // Sets the counter straight to the limit, so the switch to the result screen is tested without
  // opening the offer that often.
  Model().SetFinishCount(Game1Manager::kFinishOffers);
  game.GameOver();
  EXPECT_EQ(TopDialog(), "G00102");
}

TEST_F(G1ViewTest, GameOverWaitsWhileAMoveOrTheHeartIsPendingOrALifeIsLeft) {
  Game1Manager& game = OpenGame();
  // Each of the next three GameOver calls meets a different obstacle: a life left, a running move,
  // then a heart on cell 3. One check afterwards covers all three, as a dialog opened by any of
  // them would still be on top.
  SetBoard(Unique(), {1, 0, 0, 0, 0});
  game.GameOver();
  Model().bloodList = {0, 0, 0, 0, 0};
  Model().SetIsPlaying(true);
  game.GameOver();
  Model().SetIsPlaying(false);
  Model().SetHeartIndex(3);
  game.GameOver();
  EXPECT_EQ(TopDialog(), "");
  Model().SetHeartIndex(-1);
  game.GameOver();
  EXPECT_EQ(TopDialog(), "finish");
}

// A selected prop is the topmost thing: the first back cancels it, the next one pauses.
TEST_F(G1ViewTest, TheReturnButtonIsIgnoredWhileAMoveRunsAndCancelsASelectedPropFirst) {
  Game1Manager& game = OpenGame();
  Model().SetIsPlaying(true);
  game.OnClickBack();
  EXPECT_EQ(TopDialog(), "");
  Model().SetIsPlaying(false);

  GM::GetInstance().AddDiamond(500, false);
  game.OnClickProp(Game1DataLoader::kPropStar);
  ASSERT_EQ(Model().CurPropId(), Game1DataLoader::kPropStar);
  game.OnClickBack();
  EXPECT_EQ(TopDialog(), "");
  EXPECT_EQ(Model().CurPropId(), 0);
  // Selecting a prop lifts cells out of the board, so cancelling must empty this list and put the
  // cells back under gameBox.
  EXPECT_TRUE(game.TransformObjs().empty());
  EXPECT_EQ(game.Block(0)->Owner().Parent(), game.gameBox);
  game.OnClickBack();
  EXPECT_EQ(TopDialog(), "pause");
}

TEST_F(G1ViewTest, APropIsNotSelectedWhileAMoveRuns) {
  Game1Manager& game = OpenGame();
  // The same 500 diamonds that allowed a selection in the previous test, so that the running move
  // is what decides here.
  GM::GetInstance().AddDiamond(500, false);
  Model().SetIsPlaying(true);
  game.OnClickProp(Game1DataLoader::kPropBomb);
  EXPECT_EQ(Model().CurPropId(), 0);
  EXPECT_TRUE(game.MarkTips());
}

TEST_F(G1ViewTest, TheTipWaitsThirtySecondsWithOneLifeOrNoneAndNotWithMore) {
  Game1Manager& game = OpenGame();
  SetBoard(Unique(), {1, 1, 0, 0, 0});
  Seconds(31);
  EXPECT_EQ(TopDialog(), "") << "two lives: no tip";
  // The timer stays at zero with two lives, so these 31 seconds do not count towards the wait that
  // follows.
  EXPECT_FLOAT_EQ(game.TipsTime(), 0.0f);
  SetBoard(Unique(), {1, 0, 0, 0, 0});
  // The two waits bracket the limit: 1794 frames here stay below the 1800 of thirty seconds, and
  // 12 more pass it.
  Seconds(29.9);
  EXPECT_EQ(TopDialog(), "");
  Seconds(0.2);
  EXPECT_EQ(TopDialog(), "G00106");
  EXPECT_FALSE(game.MarkTips());
  // Its second button arms the timer again.
  ui::View* later = DialogManager::Instance()->Top()->Find("btn_close");
  Seconds(0.5);
  Tap(later->Position());
  EXPECT_EQ(TopDialog(), "");
  EXPECT_TRUE(game.MarkTips());
}

TEST_F(G1ViewTest, ANewGameRebuildsTheBoardTheLivesAndTheScore) {
  Game1Manager& game = OpenGame();
  SetBoard(Unique(), {1, 0, 0, 0, 0});
  Model().SetScore(1500);
  game.RefreshScore(false);
  EXPECT_EQ(game.txt_score->m_text->value, "1,500");
  // Only the model is told to start again; the view has to follow by itself within the next frame.
  Model().StartNewGame();
  Frames(1);
  EXPECT_EQ(game.txt_score->m_text->value, "0");
  for (int slot = 0; slot < 5; ++slot) EXPECT_NE(game.Life(slot), nullptr);
  // Only the life in slot 0 can be dragged; the others wait behind it.
  EXPECT_FALSE(game.Life(0)->DisableDrag());
  EXPECT_TRUE(game.Life(1)->DisableDrag());
  for (int index = 0; index < 25; ++index) EXPECT_EQ(game.Block(index)->number, Model().GetNumber(index));
  EXPECT_FALSE(game.m_img_heart->ActiveSelf());
}

TEST_F(G1ViewTest, TheScoreRollsUpAfterAMergeAndLetsClearedCellsPay) {
  Game1Manager& game = OpenGame();
  Board board = Unique();
  board[2][1] = 2;
  board[2][2] = 1;
  board[2][3] = 2;
  SetBoard(board);
  EXPECT_FLOAT_EQ(game.Score(), 0.0f);
  game.MoveBloodToMap(12);
  Settle();
  // A lower bound, because the cells that fall in are not fixed and may merge and pay again.
  EXPECT_GE(game.txt_score->Target(), 40);
  EXPECT_EQ(game.txt_score->Shown(), game.txt_score->Target());
  EXPECT_FLOAT_EQ(game.Score(), static_cast<float>(Model().Score()));
}

}  // namespace
}  // namespace g1view
