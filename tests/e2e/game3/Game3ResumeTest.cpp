// Killed in the middle of a win and started again: the record, the diamonds, the daily
// task and the unlocked levels are those of one whole step, never a part of one.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/game3/Game3Driver.h"
#include "progression/TaskData.h"

namespace game3e2e {
namespace {

constexpr int kFirst = 30001;

enum class KillAt { InsideTheWinStep, AfterTheWinFrame };

// Plays the first level on `dir` in a child process and kills it hard at `when`.
void PlayAndKill(const std::filesystem::path& dir, KillAt when) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Game3Driver game(dir);
    game.OpenLevel(0, 1);
    game.Solve(kFirst);
    if (when == KillAt::InsideTheWinStep) {
      // The award's diamonds are paid after the record is saved and before the task counts.
      GlobalEventHandle::GetDiamondHandle.Add(Callback<int, bool>(&dir, [](int, bool) { kill(getpid(), SIGKILL); }));
    }
    for (int frame = 0; frame < 600; ++frame) {
      game.App().Step(1);
      if (game.TopDialog() == "G00303") kill(getpid(), SIGKILL);
    }
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed, it did not finish";
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(Game3Resume, KilledInsideTheWinStepTheLevelIsNotWonAndNothingIsPaid) {
  const std::filesystem::path dir = testsupport::TempDir() / "inside";
  PlayAndKill(dir, KillAt::InsideTheWinStep);
  Game3Driver game(dir);
  GM& gm = GM::GetInstance();
  EXPECT_EQ(gm.GetScoreRecord(3), 0);
  EXPECT_EQ(gm.GetG003ScoreRecord(301), 0);
  EXPECT_EQ(gm.diamond, 0);
  EXPECT_EQ(TaskData::GetInstance().Get(G3BoardManager::kTaskLevelsWon).value, 0);
  EXPECT_EQ(gm.GetSavedGameID(), 3) << "the level was still open";
  game.TapCategory(0);
  EXPECT_TRUE(game.Page().m_checkPoints[0]->activity);
  EXPECT_FALSE(game.Page().m_checkPoints[1]->activity) << "level 2 is still locked";
}

TEST(Game3Resume, KilledAfterTheWinFrameEverythingOfTheWinIsKept) {
  const std::filesystem::path dir = testsupport::TempDir() / "after";
  PlayAndKill(dir, KillAt::AfterTheWinFrame);
  Game3Driver game(dir);
  GM& gm = GM::GetInstance();
  const LevelModel& level = *Configs::TG00301.Find(kFirst);
  EXPECT_EQ(gm.GetScoreRecord(3), kFirst);
  EXPECT_EQ(gm.GetG003ScoreRecord(301), kFirst);
  EXPECT_EQ(gm.diamond, level.Award) << "paid exactly once";
  EXPECT_EQ(TaskData::GetInstance().Get(G3BoardManager::kTaskLevelsWon).value, 1);
  EXPECT_EQ(gm.GetSavedGameID(), 0);
  game.TapCategory(0);
  EXPECT_TRUE(game.Page().m_checkPoints[1]->activity) << "level 2 is open";
  // Winning the same level again after the restart pays nothing more.
  game.TapLevel(0);
  game.Solve(kFirst);
  game.FinishWave();
  EXPECT_EQ(gm.diamond, level.Award);
}

}  // namespace
}  // namespace game3e2e
