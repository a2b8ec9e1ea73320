// The menu played as a person would: the carousel by finger and by keys, each card's game,
// home and the chrome, the back key, the diamond count and its fly-in, the shop, a page
// that does not exist, and the whole path with the keyboard alone.
#include <gtest/gtest.h>

#include <chrono>

#include "core/EventCenter.h"
#include "core/Configs.h"
#include "core/GlobalEventHandle.h"
#include "core/views/OverlayNumber.h"
#include "e2e/menu/MenuDriver.h"
#include "game1/Game1DataLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Motion.h"
#include "progression/Activity.h"
#include "progression/DotManager.h"
#include "progression/GlobalTimer.h"
#include "core/AdSeams.h"
#include "shell/Confirm.h"
#include "shell/Shop.h"

namespace menue2e {
namespace {

using ui::Key;

std::string Path(const char* under, const std::string& rest) { return std::string(under) + "/" + rest; }

class MenuPlay : public ::testing::Test {
 protected:
  // A returning player: past the splash, Game 1 starts by itself, and they go home.
  MenuPlay() {
    app.PastSplash();
    app.App().StepSeconds(2.0);
    EXPECT_TRUE(app.GameShown(1));
    GoHomeThroughPause();
    app.App().StepSeconds(0.8);
  }

  int Page() { return app.Menu().gameview->pageIdx; }
  // Swipes the carousel by `dx` design units, as a finger would.
  void Swipe(float dx) {
    app.App().Drag({dx > 0 ? -150.0f : 150.0f, 100}, {dx > 0 ? -150.0f + dx : 150.0f + dx, 100}, 0.25);
    app.App().StepSeconds(0.8);
  }
  void Press(Key key, double settle = 0.1) {
    app.App().PressKey(key);
    app.App().StepSeconds(settle);
  }
  void TapPlay() {
    app.App().TapView(kStart);
    app.App().StepSeconds(0.5);
  }
  // Pause, then home, as the player does from any game (Home asks first when there is a score).
  void GoHomeThroughPause() {
    app.App().Back();
    app.App().StepSeconds(0.4);
    ASSERT_EQ(app.TopDialog(), "pause");
    app.TapDialogButton("btn_home");
    app.App().StepSeconds(0.4);
    if (app.TopDialog() == "confirm") {
      app.TapDialogButton("btn_ok");
      app.App().StepSeconds(0.4);
    }
  }

  MenuDriver app{/*seenIntro=*/true};
};

TEST_F(MenuPlay, TheCarouselSwipesAndSnapsAndTheStartButtonStartsTheCentredCardsGame) {
  ASSERT_EQ(Page(), 1);
  Swipe(-200);
  EXPECT_EQ(Page(), 2) << "a swipe to the left brings Game 3's card to the centre";
  EXPECT_FLOAT_EQ(app.Menu().gameview->m_content->LocalPosition().x, app.Menu().gameview->PagePosition(2)) << "snapped";
  Swipe(-60);
  EXPECT_EQ(Page(), 2) << "a short swipe snaps back";
  Swipe(300);
  Swipe(300);
  EXPECT_EQ(Page(), 0) << "two swipes to the right: Game 2's card, the first";
  Swipe(300);
  EXPECT_EQ(Page(), 0) << "the strip stops at its first card";
  EXPECT_TRUE(app.Shown(kCards)) << "the launch of the start ran once, before; it does not come again";

  Swipe(-200);
  Swipe(-200);
  ASSERT_EQ(Page(), 2);
  TapPlay();
  EXPECT_EQ(app.Menu().CurrentPage(), "G003") << "Game 3 without a level opens its level selection";
  EXPECT_TRUE(app.Shown(Path(kMenu, "panel_content/G003").c_str()));
  EXPECT_TRUE(app.Shown(kHeader));
  EXPECT_FALSE(app.ChromeIn()) << "the bar moved away for the inner page";
  // The menu's header stays over the level list: the list's back button sits below it.
  ui::View* header = app.App().Find(kHeader);
  ui::View* back = app.App().Find(Path(kMenu, "panel_content/G003/header_list/btn_back"));
  ASSERT_NE(header, nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_LE(back->Position().y + back->Size().y / 2, header->Position().y - header->Size().y / 2)
      << "the back button of the level list is under the menu's level badge";

  // A level chosen there starts Game 3 on that level.
  ASSERT_NO_FATAL_FAILURE(app.TapFirstLevel());
  EXPECT_TRUE(app.GameShown(3));
  EXPECT_EQ(app.Menu().CurrentPage(), "main");
  EXPECT_EQ(GM::GetInstance().GetScore(3), 30001) << "the first level of the first set";
  EXPECT_FALSE(app.Shown(kHeader));

  GoHomeThroughPause();
  EXPECT_TRUE(app.Shown(kCards)) << "home from Game 3 comes back to the cards";
  app.App().StepSeconds(0.8);
  EXPECT_TRUE(app.ChromeIn()) << "with the chrome back";
  EXPECT_TRUE(app.Shown(kHeader));
}

// A tap while the strip still slides after a swipe starts the card it settles on (the one
// that ends centred), not the one it leaves, though that one may still be under the finger.
TEST_F(MenuPlay, PlayWhileTheCardsSlideStartsTheCardTheySettleOn) {
  for (const bool byStartButton : {false, true}) {
    SCOPED_TRACE(byStartButton ? "the start button" : "the centred card");
    ASSERT_EQ(Page(), 1);
    // A third of a card to the right: Game 2's card is on its way, Game 1's still centred.
    app.App().Drag({-80, 100}, {80, 100}, 0.2);
    ASSERT_TRUE(app.Menu().gameview->m_isMove) << "still sliding";
    if (byStartButton) {
      app.App().TapView(kStart);
    } else {
      app.App().Tap({0, 100});
    }
    app.App().StepSeconds(1.0);
    EXPECT_TRUE(app.GameShown(2));
    EXPECT_FALSE(app.GameShown(1));
    if (!app.GameShown(2)) return;
    GoHomeThroughPause();
    app.App().StepSeconds(0.8);
    app.Menu().gameview->ScrollToPage(1, nullptr, false);
  }
}

TEST_F(MenuPlay, ACardTapStartsTheGameItNamesAndHomeBringsTheChromeBack) {
  // A tap on Game 1's card (the centred one) starts Game 1.
  app.App().Tap({0, 100});
  app.App().StepSeconds(0.5);
  ASSERT_TRUE(app.GameShown(1));
  EXPECT_FALSE(app.Shown(kCards));
  EXPECT_FALSE(app.ChromeIn());
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 1);

  GoHomeThroughPause();
  EXPECT_TRUE(app.Shown(kCards));
  EXPECT_FALSE(app.GameShown(1));
  app.App().StepSeconds(0.8);
  EXPECT_TRUE(app.ChromeIn());
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0);

  // A tap on the card beside the centre starts that card's game, never another.
  app.App().Tap({300, 100});
  app.App().StepSeconds(0.5);
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(app.Menu().CurrentPage(), "G003") << "Game 3's card opens its levels: a card passes no level";
  EXPECT_FALSE(app.GameShown(1));
}

TEST_F(MenuPlay, EscapePausesTheGameAndOnTheCardsAsksToQuit) {
  // On the cards: the quit question; cancel keeps the app.
  app.App().Back();
  app.App().StepSeconds(0.4);
  ASSERT_EQ(app.TopDialog(), "confirm");
  EXPECT_EQ(app.DialogText("content"), "Quit the game?");
  app.App().Back();
  app.App().StepSeconds(0.4);
  EXPECT_EQ(app.TopDialog(), "");
  EXPECT_FALSE(app.App().Get().QuitRequested());

  // In Game 1: the pause dialog, and Escape again closes it and leaves the game on.
  TapPlay();
  ASSERT_TRUE(app.GameShown(1));
  app.App().Back();
  app.App().StepSeconds(0.4);
  EXPECT_EQ(app.TopDialog(), "pause");
  app.App().Back();
  app.App().StepSeconds(0.4);
  EXPECT_EQ(app.TopDialog(), "");
  EXPECT_TRUE(app.GameShown(1));

  // Home, then the quit question confirmed ends the run.
  GoHomeThroughPause();
  app.App().Back();
  app.App().StepSeconds(0.4);
  ASSERT_EQ(app.TopDialog(), "confirm");
  app.TapDialogButton("btn_ok");
  app.App().Step(2);
  EXPECT_TRUE(app.App().Get().QuitRequested());
}

TEST_F(MenuPlay, AGainRollsTheDiamondCountAfterTheFlyIn) {
  OverlayNumber* count = app.Menu().txt_diamond;
  ASSERT_NE(count, nullptr);
  const int before = GM::GetInstance().diamond;
  ASSERT_EQ(count->Shown(), before);
  GM::GetInstance().AddDiamond(120, true);
  app.App().Step(7);
  ui::View* top = app.App().Find(Path(kMenu, "panel_maxTop").c_str());
  ASSERT_NE(top, nullptr);
  EXPECT_GE(top->ChildCount(), 5u) << "the diamonds fly in one by one";
  app.App().Step(6);
  EXPECT_EQ(top->ChildCount(), 10u) << "ten within 0.1 s";
  EXPECT_EQ(count->Shown(), before) << "the count waits for them";
  app.App().StepSeconds(1.0);
  EXPECT_EQ(top->ChildCount(), 0u) << "they landed on the header's diamond";
  EXPECT_GT(count->Shown(), before);
  app.App().StepSeconds(0.6);
  EXPECT_EQ(count->Shown(), before + 120);
  EXPECT_EQ(app.App().TextOf(Path(kMenu, "panel_top/diamond/txt_diamond")), OverlayNumber::ScoreText(before + 120));

  // A spend rolls the count down at once, without a fly-in.
  GM::GetInstance().ConsumeGEM(20);
  app.App().StepSeconds(0.6);
  EXPECT_EQ(count->Shown(), before + 100);
  EXPECT_EQ(top->ChildCount(), 0u);
}

TEST_F(MenuPlay, TheShopPaysForAFinishedVideoOnlyAndItsBackReturnsToTheCards) {
  app.App().TapView(Path(kMenu, "shop"));
  app.App().StepSeconds(0.4);
  ASSERT_EQ(app.Menu().CurrentPage(), "shop");
  EXPECT_FALSE(app.Shown(kCards));
  EXPECT_FALSE(app.ChromeIn());
  const int before = GM::GetInstance().diamond;

  bool finish = false;
  AdSeams::SetVideoHandler([&finish](ADType type, AdSeams::VideoDone done) {
    EXPECT_EQ(type, ADType::LIVE);
    done(finish);
  });
  app.App().TapView(Path(kMenu, "panel_content/shop/offer/btn_video"));
  app.App().StepSeconds(0.3);
  EXPECT_EQ(GM::GetInstance().diamond, before) << "a video closed early pays nothing";
  finish = true;
  app.App().TapView(Path(kMenu, "panel_content/shop/offer/btn_video"));
  app.App().StepSeconds(1.5);
  EXPECT_EQ(GM::GetInstance().diamond, before + Shop::kVideoDiamonds);
  EXPECT_EQ(app.App().TextOf(Path(kMenu, "panel_content/shop/balance/txt_diamond")), OverlayNumber::ScoreText(before + Shop::kVideoDiamonds));
  AdSeams::SetVideoHandler(nullptr);

  app.App().Back();
  app.App().StepSeconds(0.8);
  EXPECT_EQ(app.Menu().CurrentPage(), "main");
  EXPECT_TRUE(app.Shown(kCards));
  EXPECT_TRUE(app.ChromeIn());
}

// The installation day is day 1 of the login streak: the page reached by the bottom bar has
// day 1 waiting, its bonus video pays, and Claim pays the day and marks it.
TEST_F(MenuPlay, OnTheInstallDayTheLoginPageHasDayOneToClaim) {
  app.App().TapView(Path(kMenu, "buttons/activity"));
  app.App().StepSeconds(0.6);
  const std::string page = Path(kMenu, "panel_content/activity");
  ASSERT_TRUE(app.Shown(page.c_str()));
  EXPECT_TRUE(app.Shown(Path(page.c_str(), "days/day1/button").c_str())) << "day 1 can be claimed";
  EXPECT_FALSE(app.Shown(Path(page.c_str(), "days/day1/img_finish").c_str()));
  EXPECT_FALSE(app.Shown(Path(page.c_str(), "days/day2/button").c_str()));

  const int before = GM::GetInstance().diamond;
  AdSeams::SetVideoHandler(nullptr);  // a video runs to its end at once
  app.App().TapView(Path(page.c_str(), "btn_video"));
  app.App().StepSeconds(0.3);
  EXPECT_EQ(GM::GetInstance().diamond, before + Activity::kVideoBonus) << "the bonus pays";
  EXPECT_TRUE(app.Shown(Path(page.c_str(), "days/day1/button").c_str())) << "and day 1 still waits";

  app.App().TapView(Path(page.c_str(), "btn_claim"));
  app.App().StepSeconds(0.6);
  EXPECT_EQ(GM::GetInstance().diamond, before + Activity::kVideoBonus + Configs::TActivitys.Find(1)->Item);
  EXPECT_TRUE(app.Shown(Path(page.c_str(), "days/day1/img_finish").c_str())) << "day 1 is marked";
  EXPECT_FALSE(app.Shown(Path(page.c_str(), "days/day1/button").c_str()));
}

// A returning player's next day opens with the login rewards; closing them is the player
// acting, so the menu stays on its cards instead of starting Game 1 by itself a moment later.
TEST(MenuLaunch, ClosingTheLoginRewardsKeepsTheCardsWithoutTheLaunch) {
  MenuDriver app(/*seenIntro=*/true);
  testsupport::Clock().Advance(std::chrono::hours(24));
  app.Restart();
  app.PastSplash();
  ASSERT_EQ(app.TopDialog(), "activity") << "the day's reward is offered";
  app.TapDialogButton("btn_close");
  app.App().StepSeconds(3.0);
  EXPECT_EQ(app.TopDialog(), "");
  EXPECT_TRUE(app.Shown(kCards));
  EXPECT_FALSE(app.GameShown(1)) << "no game started by itself";
}

TEST_F(MenuPlay, APageThatDoesNotExistKeepsTheScreen) {
  GlobalEventHandle::EmitClickPageButtonHandle("no_such_page", 0);
  app.App().Step(2);
  EXPECT_EQ(app.Menu().CurrentPage(), "main");
  EXPECT_TRUE(app.Shown(kCards));
  EXPECT_TRUE(app.ChromeIn());
}

TEST_F(MenuPlay, TheWholePathWithTheKeyboardAlone) {
  ui::FocusNavigator* focus = ui::FocusNavigator::Instance();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->Focused(), nullptr) << "no ring before a key";
  // Right and Left turn the carousel, which has the first focus.
  Press(Key::Right, 0.8);
  EXPECT_EQ(Page(), 2);
  ASSERT_NE(focus->Focused(), nullptr);
  EXPECT_EQ(focus->Focused()->Name(), "view");
  Press(Key::Right, 0.8);  // past the last card the focus stays on the cards
  EXPECT_EQ(Page(), 2);
  EXPECT_EQ(focus->Focused()->Name(), "view");
  Press(Key::Left, 0.8);
  EXPECT_EQ(Page(), 1);
  // Enter starts the centred card's game.
  Press(Key::Enter, 0.5);
  ASSERT_TRUE(app.GameShown(1));
  // In the game: Escape pauses, the keys reach the dialog's buttons, Home goes home.
  app.App().Back();
  app.App().StepSeconds(0.4);
  ASSERT_EQ(app.TopDialog(), "pause");
  ui::View* pause = DialogManager::Instance()->Top();
  ASSERT_NE(pause, nullptr);
  Press(Key::Down);
  ASSERT_NE(focus->Focused(), nullptr);
  EXPECT_TRUE(focus->Focused()->IsDescendantOf(*pause)) << "the focus stays in the dialog";
  for (int i = 0; i < 4 && focus->Focused() && focus->Focused()->Name() != "btn_home"; ++i) Press(Key::Down);
  ASSERT_EQ(focus->Focused()->Name(), "btn_home");
  Press(Key::Enter, 0.4);
  if (app.TopDialog() == "confirm") {
    for (int i = 0; i < 3 && focus->Focused()->Name() != "btn_ok"; ++i) Press(Key::Tab);
    Press(Key::Space, 0.4);
  }
  EXPECT_TRUE(app.Shown(kCards));
  app.App().StepSeconds(0.8);
  EXPECT_TRUE(app.ChromeIn());
  // Tab reaches the bar; Enter opens the shop; Escape comes back.
  for (int i = 0; i < 20 && (!focus->Focused() || focus->Focused()->Name() != "shop"); ++i) Press(Key::Tab);
  ASSERT_EQ(focus->Focused()->Name(), "shop");
  Press(Key::Enter, 0.4);
  EXPECT_EQ(app.Menu().CurrentPage(), "shop");
  app.App().Back();
  app.App().StepSeconds(0.8);
  EXPECT_EQ(app.Menu().CurrentPage(), "main");
  // A pointer press hides the ring again.
  app.App().Tap({0, 600});
  app.App().Step(2);
  EXPECT_EQ(focus->Focused(), nullptr);
}

}  // namespace
}  // namespace menue2e

namespace menue2e {
namespace {

TEST_F(MenuPlay, UnderReducedMotionNoDiamondsFlyAndTheCardsKeepTheirSize) {
  app.App().Get().Store().SetInt(ui::Motion::kStoredKey, 1);
  EventCenter::Getinstate().EventTrigger("SettingsChanged");
  app.App().Step(1);
  const int before = GM::GetInstance().diamond;
  GM::GetInstance().AddDiamond(50, true);
  app.App().Step(12);
  ui::View* top = app.App().Find(Path(kMenu, "panel_maxTop").c_str());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->ChildCount(), 0u) << "no fly-in";
  EXPECT_GT(app.Menu().txt_diamond->Shown(), before) << "the count rolls without waiting for a fly-in";
  app.App().StepSeconds(0.5);
  EXPECT_EQ(app.Menu().txt_diamond->Shown(), before + 50);
  EXPECT_FLOAT_EQ(app.Menu().icon_gem->Scale().x, 1.0f) << "the diamond icon does not pulse";

  Press(Key::Right, 0.1);
  ui::View* strip = app.Menu().gameview->m_content;
  for (size_t i = 0; i < strip->ChildCount(); ++i) EXPECT_FLOAT_EQ(strip->Child(i).Scale().x, 1.0f) << i;
  app.App().StepSeconds(0.6);
  EXPECT_EQ(Page(), 2) << "the carousel still turns";
}

}  // namespace
}  // namespace menue2e

namespace menue2e {
namespace {

TEST_F(MenuPlay, GameTwosCardStartsGameTwoAndHomeComesBack) {
  ASSERT_TRUE(GameList::HasGame(2));
  Swipe(300);
  ASSERT_EQ(Page(), 0);
  TapPlay();
  EXPECT_TRUE(app.GameShown(2));
  EXPECT_FALSE(app.GameShown(1));
  EXPECT_FALSE(app.Shown(kCards));
  EXPECT_FALSE(app.Shown(kHeader));
  EXPECT_EQ(GM::GetInstance().m_gameId, 2);

  GoHomeThroughPause();
  EXPECT_TRUE(app.Shown(kCards));
  EXPECT_FALSE(app.GameShown(2));
  app.App().StepSeconds(0.8);
  EXPECT_TRUE(app.ChromeIn());

  // A second start reuses the view and starts a fresh board.
  ui::View* view = app.GameView(2);
  TapPlay();
  EXPECT_TRUE(app.GameShown(2));
  EXPECT_EQ(app.GameView(2), view);
}

}  // namespace
}  // namespace menue2e

namespace menue2e {
namespace {

TEST_F(MenuPlay, TheHeaderOpensTheSettingsTheDotsFollowTheirManagerAndPlayTimeIsKeptOnPause) {
  app.App().TapView(Path(kMenu, "panel_top/btn_setting"));
  app.App().StepSeconds(0.4);
  EXPECT_EQ(app.TopDialog(), "setting");
  app.App().Back();
  app.App().StepSeconds(0.4);
  EXPECT_EQ(app.TopDialog(), "");

  const std::string achievDot = Path(kMenu, "buttons/achiev/dot"), taskDot = Path(kMenu, "buttons/task/dot");
  DotManager::GetInstance().AchiveDotHandle.Invoke(true);
  app.App().Step(1);
  EXPECT_TRUE(app.Shown(achievDot.c_str()));
  EXPECT_FALSE(app.Shown(taskDot.c_str()));
  DotManager::GetInstance().TaskDotHandle.Invoke(true);
  DotManager::GetInstance().AchiveDotHandle.Invoke(false);
  app.App().Step(1);
  EXPECT_FALSE(app.Shown(achievDot.c_str()));
  EXPECT_TRUE(app.Shown(taskDot.c_str()));

  GlobalTimer& timer = GlobalTimer::GetInstance();
  ASSERT_GT(timer.m_gameTotalTime, 0.0f);
  app.App().Get().Canvas().ApplicationPaused(true);
  EXPECT_EQ(timer.m_gameTotalTime, 0.0f) << "the play time was recorded and starts again";
  app.App().Get().Canvas().ApplicationPaused(false);
}

TEST(MenuResumeFallback, ASavedGameThreeWhoseLevelDoesNotStartFallsBackToTheCards) {
  MenuDriver app(/*seenIntro=*/true);
  GM::GetInstance().SaveScore(3, 99999999);
  GM::GetInstance().SetSavedGameID(3);
  app.Restart();
  app.App().Step(2);
  app.PastSplash();
  EXPECT_TRUE(app.Shown(kCards));
  EXPECT_FALSE(app.GameShown(3));
  EXPECT_EQ(app.Menu().CurrentPage(), "main");
  EXPECT_TRUE(app.ChromeIn() || app.App().Find(kBar)->IsTweening());
}

}  // namespace
}  // namespace menue2e

namespace menue2e {
namespace {

TEST_F(MenuPlay, TheGameListGoingHomeWhileAGameIsSavedKeepsThatGame) {
  TapPlay();
  ASSERT_TRUE(app.GameShown(1));
  const std::string board = GM::GetInstance().GetSavedGameMap();
  GlobalEventHandle::EmitDoGoHome();
  app.App().Step(2);
  EXPECT_TRUE(app.GameShown(1));
  EXPECT_EQ(GM::GetInstance().GetSavedGameMap(), board) << "not a new game";
}

}  // namespace
}  // namespace menue2e
