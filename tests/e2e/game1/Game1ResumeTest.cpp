// Quitting in the middle of a chain: every frame leaves the store holding the last whole
// step, and the next start resumes the game from there.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game1/Game1Driver.h"

namespace game1e2e {
namespace {

std::string BoardText(const Game1DataLoader& model) {
  std::string text;
  for (int index = 0; index < 25; ++index) text += (index ? "," : "") + std::to_string(model.GetNumber(index));
  return text;
}

std::string LivesText(const Game1DataLoader& model) {
  std::string text;
  for (size_t slot = 0; slot < 5; ++slot) text += (slot ? "," : "") + std::to_string(model.BloodList()[slot]);
  return text;
}

bool Quiet(const Game1DataLoader& model) {
  for (int index = 0; index < 25; ++index) {
    if (model.GetNumber(index) < 1 || model.GetDeletList(index).size() >= 3) return false;
  }
  return true;
}

// The chain board of the play tests: three merges from one life on cell 2.
Board ChainBoard() {
  Board board = Unique();
  board[0] = {7, 7, 6, 8, 8};
  board[1][4] = 9;
  board[2][4] = 9;
  return board;
}

TEST(Game1Resume, QuitBetweenTwoMergesOfAChainAndTheGameResumesFromTheLastWholeStep) {
  Game1Driver game;
  game.SetBoard(ChainBoard());
  int merges = 0;
  game.Model().DoDeleteHandle += Callback<const std::vector<int>&, int>(&merges, [&merges](const std::vector<int>&, int) { ++merges; });
  game.TapCell(2);
  // Play on to the moment the first merge has fallen and the second has begun.
  for (int frame = 0; frame < 600 && merges < 2; ++frame) game.App().Step(1);
  ASSERT_EQ(merges, 2);
  game.App().Step(4);
  ASSERT_TRUE(game.Model().IsPlaying()) << "the chain is still running";

  // The store holds what the model holds at a frame's end: the last whole step.
  const std::string board = BoardText(game.Model());
  const std::string lives = LivesText(game.Model());
  const int score = game.Model().Score();
  EXPECT_EQ(game.Store().GetString(Constant::LOCAL_OLDGAME), board);
  EXPECT_EQ(game.Store().GetString(Constant::LOCAL_OLDLIFE), lives);
  EXPECT_GT(score, 0);

  // The next start reads back exactly that step ...
  game.Restart(/*frames=*/0);
  GM& profile = GM::GetInstance();
  EXPECT_EQ(profile.GetSavedGameID(), 1);
  EXPECT_EQ(profile.GetSavedGameMap(), board);
  EXPECT_EQ(profile.GetSavedLife(), lives);
  EXPECT_EQ(profile.GetScore(1), score);
  // ... and plays the rest of the chain from there.
  game.App().Step(2);
  game.Settle();
  EXPECT_TRUE(Quiet(game.Model())) << "the interrupted chain has finished";
  EXPECT_GT(game.Model().Score(), score) << "its third merge was played after the restart";
  EXPECT_EQ(game.Lives(), 5);
  for (int index = 0; index < 25; ++index) {
    ASSERT_NE(game.Manager().Block(index), nullptr) << index;
    EXPECT_EQ(game.Manager().Block(index)->number, game.Model().GetNumber(index)) << index;
  }
}

TEST(Game1Resume, EveryFrameOfAMoveLeavesAWholeStepInTheStore) {
  Game1Driver game;
  game.SetBoard(ChainBoard());
  game.TapCell(2);
  // While a life is in flight, neither it nor the cell it will land on is saved yet; from
  // the landing on, the store follows the model at the end of every frame.
  for (int frame = 0; frame < 600 && (frame < 20 || game.Model().IsPlaying()); ++frame) {
    game.App().Step(1);
    if (frame < 13) continue;
    ASSERT_EQ(game.Store().GetString(Constant::LOCAL_OLDGAME), BoardText(game.Model())) << "frame " << frame;
    ASSERT_EQ(game.Store().GetString(Constant::LOCAL_OLDLIFE), LivesText(game.Model())) << "frame " << frame;
  }
}

TEST(Game1Resume, ASavedGameResumesOnTheNextStart) {
  Game1Driver game;
  game.SetBoard(Unique());
  game.TapCell(3);
  game.Settle();
  const std::string board = BoardText(game.Model());
  game.Restart();
  EXPECT_EQ(BoardText(game.Model()), board);
  EXPECT_EQ(game.Lives(), 4);
  EXPECT_EQ(game.LifeViews(), 4);
  EXPECT_EQ(game.Manager().Block(3)->number, 24);
}

}  // namespace
}  // namespace game1e2e
