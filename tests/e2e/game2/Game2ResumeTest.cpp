// Quitting in the middle of a chain: every frame leaves the store holding the last whole
// step, and the next start resumes the board, the score, the next number and the board's
// height from there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/game2/Game2Driver.h"

namespace game2e2e {
namespace {

std::string BoardText(const G2BoardGenerator& model) {
  std::string text;
  for (int index = 0; index < G2BoardGenerator::kCellCount; ++index) text += (index ? "," : "") + std::to_string(model.GetNumber(index));
  return text;
}

std::string LivesText(const G2BoardGenerator& model) {
  std::string text;
  for (size_t slot = 0; slot < 5; ++slot) text += (slot ? "," : "") + std::to_string(model.BloodList()[slot]);
  return text;
}

// A 4 shot into column 2 merges three times: 4+4+4 into 16, 16+16 into 32, 32+32 into 64.
Board ChainBoard() { return Picture({{{0, 4, 0, 4, 0}, {0, 16, 0, 0, 0}, {0, 32, 0, 0, 0}}}); }

TEST(Game2Resume, KilledBetweenTwoMergesOfAChainTheGameRestartsFromTheLastWholeStep) {
  Game2Driver game;
  game.SetBoard(ChainBoard(), 4);
  int merges = 0;
  game.Model().DoDeleteHandle += Callback<const std::vector<int>&, int>(&merges, [&merges](const std::vector<int>&, int) { ++merges; });
  game.TapColumn(2);
  for (int frame = 0; frame < 300 && merges < 2; ++frame) game.App().Step(1);
  ASSERT_EQ(merges, 2);
  game.App().Step(3);
  ASSERT_TRUE(game.Model().IsPlaying()) << "the chain is still running";

  // The store holds what the model holds at a frame's end.
  const std::string board = BoardText(game.Model());
  const std::string lives = LivesText(game.Model());
  const int score = game.Model().Score();
  EXPECT_EQ(game.Store().GetString(Constant::LOCAL_OLDGAME), board);
  EXPECT_EQ(game.Store().GetString(Constant::LOCAL_OLDLIFE), lives);
  EXPECT_EQ(score, 80);
  const float height = GM::GetInstance().GetSavedPos().y;

  // The next start reads back exactly that step ...
  game.Restart(/*frames=*/0);
  GM& profile = GM::GetInstance();
  EXPECT_EQ(profile.GetSavedGameID(), 2);
  EXPECT_EQ(profile.GetSavedGameMap(), board);
  EXPECT_EQ(profile.GetSavedLife(), lives);
  EXPECT_EQ(profile.GetScore(2), score);
  // ... at the same height, and plays the rest of the chain from there.
  game.App().Step(2);
  EXPECT_EQ(game.Manager().BoardOffset(), height);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 2), 64);
  EXPECT_EQ(game.Model().GetNumber(6, 1), 0);
  EXPECT_EQ(game.Model().Score(), 130) << "the third merge was played after the restart";
  EXPECT_EQ(LivesText(game.Model()), lives) << "the same next number";
  game.ExpectViewsMatchTheModel();
}

TEST(Game2Resume, EveryFrameOfAShotLeavesAWholeStepInTheStore) {
  Game2Driver game;
  game.SetBoard(ChainBoard(), 4);
  const std::string before = BoardText(game.Model());
  const std::string next = LivesText(game.Model());
  game.TapColumn(2);
  const int landing = G2BoardGenerator::GetIndex(6, 2);
  for (int frame = 0; frame < 300 && (frame < 10 || game.Model().IsPlaying()); ++frame) {
    game.App().Step(1);
    if (!game.Manager().Block(landing)) {
      // In flight the shot is not saved yet: a restart shows the board before it, with
      // the same number ready to shoot.
      ASSERT_EQ(game.Store().GetString(Constant::LOCAL_OLDGAME), before) << "frame " << frame;
      ASSERT_EQ(game.Store().GetString(Constant::LOCAL_OLDLIFE), next) << "frame " << frame;
      continue;
    }
    ASSERT_EQ(game.Store().GetString(Constant::LOCAL_OLDGAME), BoardText(game.Model())) << "frame " << frame;
    ASSERT_EQ(game.Store().GetString(Constant::LOCAL_OLDLIFE), LivesText(game.Model())) << "frame " << frame;
  }
}

}  // namespace
}  // namespace game2e2e
