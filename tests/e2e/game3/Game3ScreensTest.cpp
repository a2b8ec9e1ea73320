// Screenshots of the Game 3 screens, kept in the build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/EventCenter.h"
#include "e2e/game3/Game3Driver.h"

namespace game3e2e {
namespace {

TEST(Game3Screenshots, LevelSelectionBoardsWaveAndWinDialog) {
  Game3Driver game;
  game.App().Step(10);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("categories")));
  game.TapCategory(0);
  game.App().Step(10);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("grid")));
  game.TapLevel(0);
  game.App().Step(30);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("tutorial")));
  const auto lines = SolutionOf(30001);
  // Stops one line short of the solution, so the board is still unsolved when its picture is
  // taken; the last line is drawn after that.
  for (size_t i = 0; i + 1 < lines.size(); ++i) game.DrawLine(lines[i]);
  game.App().Step(10);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("board5")));
  game.DrawLine(lines.back());
  // Half a second in, before FinishWave, so that the picture falls between the last line and the
  // win dialog.
  game.App().StepSeconds(0.5);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("wave")));
  game.FinishWave();
  ASSERT_EQ(game.TopDialog(), "G00303");
  ASSERT_TRUE(game.App().Screenshot(ShotPath("win")));
}

TEST(Game3Screenshots, TenByTenMidPlayWithAndWithoutTheColourLabels) {
  Game3Driver game;
  int id = 0;
  for (const auto& [key, level] : Configs::TG00301) {
    // Keeps the 10 x 10 level with the highest Target. An id of 0 means none is found yet and is
    // tested first, so Find is never asked for level 0; on a tie the level met first stays.
    if (level.Row == 10 && level.Col == 10) id = id == 0 || level.Target > Configs::TG00301.Find(id)->Target ? level.ID : id;
  }
  ASSERT_NE(id, 0);
  game.UnlockUpTo(id);
  game.StartByEvent(id);
  const auto lines = SolutionOf(id);
  for (size_t i = 0; i < lines.size() / 2; ++i) game.DrawLine(lines[i]);
  // One more line half drawn and still held.
  const std::vector<int>& held = lines[lines.size() / 2];
  game.App().Get().PointerDown(game.Cell(held.front()));
  game.App().Step(1);
  // For a line of 7 cells the pointer goes down on cell 0, moves to 1 and 2, and stays down
  // through both pictures.
  for (size_t i = 1; i < held.size() / 2; ++i) {
    game.App().Get().PointerMove(game.Cell(held[i]));
    game.App().Step(1);
  }
  game.App().Step(10);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("board10")));
  game.Store().SetInt(G3BoardManager::kColorAidKey, 1);
  // Sent after the value is stored, so a listener that reads the store finds the new one.
  EventCenter::Getinstate().EventTrigger(G3BoardManager::kSettingsChanged);
  game.App().Step(2);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("board10-aid")));
  // Lifts the pointer on the last cell it reached, index 2 of 7.
  game.App().Get().PointerUp(game.Cell(held[held.size() / 2 - 1]));
  game.App().Step(2);
}

TEST(Game3Screenshots, FiveByFiveWithTheColourLabelsAndAGridWithWonLevels) {
  Game3Driver game;
  // Set before the level starts, so no change event is sent here.
  game.Store().SetInt(G3BoardManager::kColorAidKey, 1);
  game.UnlockUpTo(30005);
  game.StartByEvent(30005);
  const auto lines = SolutionOf(30005);
  // Leaves the last two lines undrawn, so the level stays unsolved.
  for (size_t i = 0; i + 2 < lines.size(); ++i) game.DrawLine(lines[i]);
  game.App().Step(10);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("board5-aid")));
  GlobalEventHandle::EmitClickPageButtonHandle("G003", 0);
  game.App().Step(2);
  game.TapCategory(0);
  game.App().Step(10);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("grid-progress")));
}

}  // namespace
}  // namespace game3e2e
