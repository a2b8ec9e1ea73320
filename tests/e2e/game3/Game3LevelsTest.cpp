// Every shipped level, won through the board controller: each colour's solution dragged
// with the pointer from dot to dot, corner to corner, then the win dialog's next button.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "e2e/game3/Game3Driver.h"

namespace game3e2e {
namespace {

TEST(Game3Levels, EveryShippedLevelIsWonByDraggingItsSolutionAndNextLeadsThroughThePack) {
  Game3Driver game;
  int id = 30001;
  game.OpenLevel(0, 1);
  int won = 0;
  for (size_t guard = 0; guard < Configs::TG00301.Count(); ++guard) {
    ASSERT_TRUE(game.BoardShown()) << id;
    ASSERT_EQ(game.Model().CheckPoint(), id);
    game.Solve(id);
    ASSERT_TRUE(game.Board().WaveRunning()) << "level " << id << " is not won by its solution";
    // The wave in one long frame, the dialog at once.
    game.App().Get().Tick(3.0);
    game.App().Step(1);
    ASSERT_EQ(game.TopDialog(), "G00303") << id;
    ASSERT_EQ(GM::GetInstance().GetScoreRecord(3), id);
    ++won;
    const int next = Configs::TG00301.Find(id)->Next;
    game.TapDialogButton("btn_next");
    if (next == id) break;
    id = next;
  }
  EXPECT_EQ(won, static_cast<int>(Configs::TG00301.Count()));
  EXPECT_TRUE(game.PageShown()) << "after the last level, the level list";
  for (const G3Category* category : game.Page().m_lvs) EXPECT_EQ(category->Label->value, "30/30");
}


// Game 3's progress as stored: the game's record (under 0) and each category's.
std::map<int, int> Records() {
  std::map<int, int> records{{0, GM::GetInstance().GetScoreRecord(3)}};
  for (const auto& [key, category] : Configs::TG003) records[category.ID] = GM::GetInstance().GetG003ScoreRecord(category.ID);
  return records;
}

// The driver's shortcut to a level stores what playing up to it stores, so the categories
// it opens show their real counts: the first full, the second with the two levels won.
TEST(Game3Levels, UnlockingUpToALevelStoresWhatWinningEveryLevelBeforeItStores) {
  constexpr int kTarget = 30033;  // the third level of the second category
  std::map<int, int> played;
  {
    Game3Driver game(testsupport::TempDir() / "played");
    game.OpenLevel(0, 1);
    for (int id = 30001; id != kTarget; id = Configs::TG00301.Find(id)->Next) {
      ASSERT_EQ(game.Model().CheckPoint(), id);
      game.Solve(id);
      game.FinishWave();
      game.TapDialogButton("btn_next");
      game.App().Step(20);
    }
    played = Records();
  }
  Game3Driver game(testsupport::TempDir() / "unlocked");
  game.UnlockUpTo(kTarget);
  EXPECT_EQ(Records(), played);
  game.Restart();
  game.App().Step(10);
  EXPECT_TRUE(game.App().Screenshot(ShotPath("categories-unlocked")));
  EXPECT_EQ(game.Page().m_lvs[0]->Label->value, "30/30");
  EXPECT_EQ(game.Page().m_lvs[1]->Label->value, "2/30");
  EXPECT_TRUE(game.Page().m_lvs[1]->m_isActivity);
  EXPECT_FALSE(game.Page().m_lvs[2]->m_isActivity);
}

}  // namespace
}  // namespace game3e2e
