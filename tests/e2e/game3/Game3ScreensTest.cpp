// Screenshots of the Game 3 screens, kept in the build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/game3/Game3Driver.h"

namespace game3e2e {
namespace {

std::filesystem::path ShotPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(NUMBROOK_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return dir / ("game3-" + name + ".png");
}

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
  for (size_t i = 0; i + 1 < lines.size(); ++i) game.DrawLine(lines[i]);
  game.App().Step(10);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("board5")));
  game.DrawLine(lines.back());
  game.App().StepSeconds(0.5);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("wave")));
  game.FinishWave();
  ASSERT_EQ(game.TopDialog(), "G00303");
  ASSERT_TRUE(game.App().Screenshot(ShotPath("win")));
}

}  // namespace
}  // namespace game3e2e
