// From a plain start: the splash hands over to the menu, a fresh profile goes through
// Game 1's intro into Game 1 by itself, and the launch never replaces a saved game.
#include <gtest/gtest.h>

#include "e2e/menu/MenuDriver.h"
#include "game1/Game1DataLoader.h"

namespace menue2e {
namespace {

TEST(MenuStart, TheSplashHandsOverToTheMenuAndAFreshProfileLandsInGameOneThroughItsIntro) {
  MenuDriver app;
  app.App().Step(2);
  EXPECT_TRUE(app.Shown("Splash/logo")) << "the splash shows first";
  EXPECT_FALSE(app.Shown(kMenu)) << "the menu is built behind it, held back";
  EXPECT_NE(app.App().Find(kMenu), nullptr);

  app.PastSplash();
  EXPECT_EQ(app.App().Find("Splash"), nullptr) << "the splash is gone";
  ASSERT_TRUE(app.Shown(kCards));
  EXPECT_TRUE(app.Shown(kHeader));
  EXPECT_EQ(app.App().TextOf(std::string(kMenu) + "/panel_top/lv/txt_lv"), "1");
  EXPECT_EQ(app.Menu().gameview->pageIdx, 1) << "the carousel opens on Game 1's card";
  EXPECT_TRUE(app.ChromeIn());
  // The menu made its level and experience entries afresh.
  EXPECT_EQ(app.App().Get().Store().GetInt(Constant::LOCAL_DATA_LEVEL, -1), 1);

  // 1.9 s after the menu: the intro page, which hands over to Game 1 at once.
  app.App().StepSeconds(2.0);
  EXPECT_EQ(app.App().Get().Store().GetInt(Constant::LOCALDATA_GUIDEKEY_01, 0), 1) << "the intro has been seen";
  EXPECT_EQ(app.Menu().Page("G00103"), nullptr) << "the intro page removed itself";
  EXPECT_TRUE(app.GameShown(1));
  EXPECT_FALSE(app.Shown(kCards));
  EXPECT_FALSE(app.Shown(kHeader)) << "Game 1's own header shows instead of the menu's";
  EXPECT_FALSE(app.ChromeIn()) << "the bar moved out of the way";
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 1);

  // The launch runs once: later it does not restart the game.
  Game1DataLoader::GetInstance().SetScore(40);
  app.App().StepSeconds(2.0);
  EXPECT_EQ(Game1DataLoader::GetInstance().Score(), 40);
}

TEST(MenuStart, TheLaunchResumesASavedGameOneInsteadOfStartingAFreshOne) {
  MenuDriver app(/*seenIntro=*/true);
  app.PastSplash();
  app.App().StepSeconds(2.0);
  ASSERT_TRUE(app.GameShown(1));
  const std::string board = GM::GetInstance().GetSavedGameMap();
  Game1DataLoader::GetInstance().SetScore(70);
  GM::GetInstance().SaveScore(1, 70);

  app.Restart();
  app.App().Step(2);
  app.PastSplash();
  EXPECT_TRUE(app.GameShown(1)) << "the saved game shows as soon as the menu does";
  app.App().StepSeconds(2.0);
  EXPECT_TRUE(app.GameShown(1));
  EXPECT_EQ(GM::GetInstance().GetSavedGameMap(), board) << "the launch kept the saved board";
  EXPECT_EQ(Game1DataLoader::GetInstance().Score(), 70);
}

}  // namespace
}  // namespace menue2e
