// Game 3 played through the whole app as a person would.
#include <gtest/gtest.h>

#include "e2e/game3/Game3Driver.h"

namespace game3e2e {
namespace {

TEST(Game3Play, TheFirstLevelOpensFromTheLevelSelection) {
  Game3Driver game;
  ASSERT_TRUE(game.PageShown());
  game.OpenLevel(0, 1);
  EXPECT_TRUE(game.BoardShown());
  EXPECT_FALSE(game.PageShown());
  EXPECT_EQ(game.Model().CheckPoint(), 30001);
}

}  // namespace
}  // namespace game3e2e
