// Every shipped level, won through the board controller: each colour's solution dragged
// with the pointer from dot to dot, corner to corner, then the win dialog's next button.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game3e2e
