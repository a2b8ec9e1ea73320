// The progression pages reached from a plain start through the menu's bottom bar, as a
// player finds them: each page opens, its back button and the back key return to the
// cards, a task to do leads to the games, and a skin bought there darkens the menu.
#include <gtest/gtest.h>

#include <chrono>

#include "progression/LevelUp.h"
#include "PagesDriver.h"
#include "core/Configs.h"
#include "core/views/SkinPalette.h"
#include "game2/G2BoardGenerator.h"
#include "e2e/menu/MenuDriver.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"

namespace {

using menue2e::MenuDriver;

constexpr const char* kContent = "MainSceneHolder/MainScene/panel_content/";

bool PageShown(MenuDriver& app, const std::string& page) { return app.Shown((kContent + page).c_str()); }

TEST(MenuPages, TheBottomBarOpensEachPageAndBackReturnsToTheCards) {
  MenuDriver app(true);
  app.PastSplash();
  struct Case {
    const char* button;
    const char* page;
    bool byKey;  // the back key, or the page's own back button
  };
  for (const Case& c : {Case{"buttons/achiev", "achive", true}, Case{"buttons/task", "task", false},
                        Case{"buttons/activity", "activity", false}, Case{"skin", "skin", true}}) {
    app.App().TapView(std::string("MainSceneHolder/MainScene/") + c.button);
    app.App().StepSeconds(0.6);
    ASSERT_TRUE(PageShown(app, c.page)) << c.page;
    EXPECT_FALSE(PageShown(app, "gamelist")) << c.page;
    if (c.byKey) {
      app.App().Back();
    } else {
      const std::string back = std::string(c.page) == "activity" ? "/btn_close" : "/header/btn_return";
      app.App().TapView(std::string(kContent) + c.page + back);
    }
    app.App().StepSeconds(0.6);
    EXPECT_FALSE(PageShown(app, c.page)) << c.page;
    EXPECT_TRUE(PageShown(app, "gamelist")) << c.page;
  }
}

TEST(MenuPages, ATaskToDoLeadsToTheGamesAndTheNightSkinDarkensTheMenu) {
  MenuDriver app(true);
  app.PastSplash();
  app.App().TapView("MainSceneHolder/MainScene/buttons/task");
  app.App().StepSeconds(0.6);
  app.App().TapView(std::string(kContent) + "task/item1/btn_claim");
  app.App().StepSeconds(0.6);
  EXPECT_FALSE(PageShown(app, "task"));
  EXPECT_TRUE(PageShown(app, "gamelist"));

  app.App().TapView("MainSceneHolder/MainScene/skin");
  app.App().StepSeconds(0.6);
  app.App().UntilVideoLoaded();
  app.App().TapView(std::string(kContent) + "skin/btn_video");  // a day's trial
  ASSERT_TRUE(app.App().WatchAdToTheEnd());
  EXPECT_EQ(GM::GetInstance().GetLocalSkinID(), 2);
  app.App().Back();
  app.App().StepSeconds(0.6);
  pagestest::PagesDriver::SaveShot(app.App(), "menu-skin2");
  ui::View* background = app.App().Find("MainSceneHolder/MainScene/bg");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetImage()->color, *SkinPalette::Token("bg_deep", 2));
  GM::GetInstance().SetLocalSkinID(1);
  EXPECT_EQ(background->GetImage()->color, *SkinPalette::Token("bg_deep", 1));
}

}  // namespace

namespace {

// A level gained while Game 2 runs opens the level-up dialog over the game; OK, or the
// back key, pays the level's diamonds once and Game 2 runs again.
TEST(MenuPages, ALevelUpDuringGame2PaysOnOkOrBackAndTheGameRunsAgain) {
  for (bool byBack : {false, true}) {
    MenuDriver app(true);
    app.PastSplash();
    app.Menu().StartGame(2, 0);
    app.App().StepSeconds(1.0);
    ASSERT_TRUE(app.GameShown(2)) << byBack;
    GM& gm = GM::GetInstance();
    gm.AddExp(Configs::TPlayers.Find(gm.lv)->Exp + 1);
    app.App().StepSeconds(0.4);
    ASSERT_EQ(app.TopDialog(), "LevelUp") << byBack;
    const int reward = Configs::TPlayers.Find(gm.lv)->Item;
    const int before = gm.diamond;
    if (byBack) {
      app.App().Back();
    } else {
      app.TapDialogButton("btn_ok");
    }
    app.App().Step(2);
    EXPECT_EQ(app.TopDialog(), "") << byBack;
    EXPECT_EQ(gm.diamond, before + reward) << byBack;
    EXPECT_FALSE(G2BoardGenerator::GetInstance().IsPuase()) << byBack;
    EXPECT_TRUE(app.GameShown(2)) << byBack;
  }
}

// Two levels gained one after the other before the first dialog is closed: the dialogs come
// in the order of the levels, each paying its own level's diamonds.
TEST(MenuPages, TwoLevelUpsShowTheirDialogsInTheOrderOfTheLevels) {
  MenuDriver app(true);
  app.PastSplash();
  GM& gm = GM::GetInstance();
  const int first = gm.lv + 1;
  gm.AddExp(Configs::TPlayers.Find(gm.lv)->Exp + 1);
  app.App().StepSeconds(0.3);
  gm.AddExp(Configs::TPlayers.Find(gm.lv)->Exp + 1);
  app.App().StepSeconds(0.3);
  ASSERT_EQ(gm.lv, first + 1);
  for (int level : {first, first + 1}) {
    ASSERT_EQ(app.TopDialog(), "LevelUp") << level;
    EXPECT_EQ(app.DialogText("txt_lv_value"), "Level " + std::to_string(level));
    const int before = gm.diamond;
    app.TapDialogButton("btn_ok");
    app.App().Step(2);
    EXPECT_EQ(gm.diamond, before + Configs::TPlayers.Find(level)->Item) << level;
    app.App().StepSeconds(0.3);
  }
  EXPECT_EQ(app.TopDialog(), "");
}

// A run that ends while a level-up dialog shows (closed, killed) has not paid its
// diamonds: the next start shows that level's dialog again and pays it once.
TEST(MenuPages, ALevelUpLeftOpenWhenTheRunEndsIsPaidAtTheNextStart) {
  MenuDriver app(true);
  app.PastSplash();
  GM& gm = GM::GetInstance();
  const int level = gm.lv + 1;
  gm.AddExp(Configs::TPlayers.Find(gm.lv)->Exp + 1);
  app.App().StepSeconds(0.3);
  ASSERT_EQ(app.TopDialog(), "LevelUp");
  const int unpaid = gm.diamond;
  const int reward = Configs::TPlayers.Find(level)->Item;

  app.Restart();
  app.PastSplash();
  app.App().StepSeconds(0.3);
  ASSERT_EQ(app.TopDialog(), "LevelUp") << "the unpaid level-up opens again";
  EXPECT_EQ(app.DialogText("txt_lv_value"), "Level " + std::to_string(level));
  EXPECT_EQ(GM::GetInstance().diamond, unpaid);
  app.TapDialogButton("btn_ok");
  app.App().Step(2);
  EXPECT_EQ(GM::GetInstance().diamond, unpaid + reward);

  app.Restart();
  app.PastSplash();
  app.App().StepSeconds(0.3);
  EXPECT_EQ(app.TopDialog(), "") << "paid once";
  EXPECT_EQ(GM::GetInstance().diamond, unpaid + reward);
}

// A damaged list of unpaid level-ups reads as none: no dialog, nothing paid.
TEST(MenuPages, ADamagedUnpaidLevelUpListOpensNothing) {
  for (const char* text : {"abc", "0", "121", "3,3", "-2", "2,,3", "1,2,3,4,5,6,7,8,9"}) {
    MenuDriver app(true);
    app.App().Get().Store().SetString(LevelUp::kUnpaidKey, text);
    app.Restart();
    const int before = GM::GetInstance().diamond;
    app.PastSplash();
    app.App().StepSeconds(0.3);
    EXPECT_EQ(app.TopDialog(), "") << text;
    EXPECT_EQ(GM::GetInstance().diamond, before) << text;
  }
}

}  // namespace

namespace {

// The login page open in the menu when the day turns: the offered dialog claims the day,
// and the page beneath shows it claimed too.
TEST(MenuPages, ADayClaimedInTheOfferedDialogShowsOnTheOpenLoginPage) {
  MenuDriver app(true);
  app.PastSplash();
  app.App().TapView("MainSceneHolder/MainScene/buttons/activity");
  app.App().StepSeconds(0.6);
  testsupport::Clock().Advance(std::chrono::hours(24));
  app.App().Step(2);
  ASSERT_EQ(app.TopDialog(), "activity");
  ui::View* page = app.App().Find(std::string(kContent) + "activity");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Find("days/day1/button")->ActiveSelf());
  app.App().StepSeconds(0.4);
  app.App().Tap(DialogManager::Instance()->Top()->Find("days/day1/button")->Position());
  EXPECT_FALSE(page->Find("days/day1/button")->ActiveSelf());
  EXPECT_TRUE(page->Find("days/day1/img_finish")->ActiveSelf());
}

// Presses Tab until the focus is on `name` (at most `tries` presses); whether it got there.
bool TabTo(MenuDriver& app, const std::string& name, int tries = 8) {
  for (int i = 0; i < tries; ++i) {
    app.App().PressKey(ui::Key::Tab);
    ui::View* focused = ui::FocusNavigator::Instance() ? ui::FocusNavigator::Instance()->Focused() : nullptr;
    if (focused && focused->Name() == name) return true;
  }
  return false;
}

// The skin page with the keyboard alone: the focus reaches a skin, Enter offers it, and
// the purchase dialog's buttons take the focus in their turn.
TEST(MenuPages, TheSkinPageAndItsDialogWorkWithTheKeyboardAlone) {
  MenuDriver app(true);
  app.PastSplash();
  ASSERT_TRUE(TabTo(app, "skin", 12));  // the bar's skin button
  app.App().PressKey(ui::Key::Enter);
  app.App().StepSeconds(0.6);
  ASSERT_TRUE(PageShown(app, "skin"));
  ASSERT_TRUE(TabTo(app, "skin2"));
  app.App().PressKey(ui::Key::Enter);
  app.App().StepSeconds(0.4);
  ASSERT_EQ(app.TopDialog(), "skinBuy");
  ASSERT_TRUE(TabTo(app, "btn_close", 4));
  app.App().PressKey(ui::Key::Enter);
  app.App().Step(2);
  EXPECT_EQ(app.TopDialog(), "");
  EXPECT_TRUE(PageShown(app, "skin"));
}

}  // namespace
