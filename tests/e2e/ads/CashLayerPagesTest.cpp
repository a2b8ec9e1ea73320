// The cash layer of mode B through the whole app, beyond its balance: Game 1's life
// indicators, the loading bar, the treasure box and its video, Game 2's coin on the board,
// a store file edited by hand, and the launch's go-ahead.
#include <sqlite3.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/AdSeams.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/Language.h"
#include "e2e/ads/AdsDriver.h"
#include "e2e/game1/Game1Driver.h"
#include "e2e/game2/Game2Driver.h"
#include "monetisation/AdLayer.h"
#include "monetisation/InitializeAD.h"
#include "monetisation/InterWeight.h"
#include "monetisation/ModADDgem.h"
#include "monetisation/ModFreeVideoMove.h"
#include "platform/Singletons.h"
#include "platform/ui/Image.h"

namespace game1e2e {
namespace {

// Each test starts the real app through a driver, chooses the mode with an attribution string or
// GM::SetIsBpackage1 (false is mode B), and steps frames so that the views catch up with the
// state. It then compares the model's numbers, such as lives, diamonds and the ModADDgem balance,
// with what the views found by path show. The singletons outlive an AppDriver, so a test that
// starts AppDriver twice itself destroys the first one and calls Singletons::ResetAll before the
// second.
int HeartsShown(ui::View& row) {
  int n = 0;
  // ActiveSelf looks at the indicator alone, so the count does not depend on the row being
  // visible. Find is dereferenced unchecked: the row must hold life0 to life4.
  for (int i = 0; i < 5; ++i) n += row.Find(fmt::format("life{}", i))->ActiveSelf() ? 1 : 0;
  return n;
}

// Cells 0 and 1 hold 2, cell 2 holds 1: a life played on cell 2 merges the three into it.
Board MergeOnCellTwo() {
  // Unique numbers the cells 20 to 44, so nothing else on the board can join this group. The life
  // raises the 1 to 2, which makes three 2s side by side.
  Board board = Unique();
  board[0][0] = 2;
  board[0][1] = 2;
  board[0][2] = 1;
  return board;
}

TEST(CashLayerGame1, TheLifeIndicatorsCountTheLivesLeftInModeBAndAreNotThereInModeA) {
  Game1Driver game;
  AppDriver& app = game.App();
  app.StepSeconds(0.3);  // the attribution's answer: organic
  EXPECT_EQ(game.Manager().Owner().Find("panel_top/CashLives"), nullptr) << "mode A: no indicators";
  GM::SetIsBpackage1(false);  // as a later non-organic answer sets it
  app.Step(2);
  ui::View* row = game.Manager().Owner().Find("panel_top/CashLives");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->ActiveInHierarchy());
  EXPECT_EQ(HeartsShown(*row), game.Lives()) << "the lives already on screen when mode B came";

  // The model fills its lives from slot 0 but the row empties from life0: with three left, life2,
  // life3 and life4 are lit.
  game.SetBoard(Unique(), {1, 1, 1, 0, 0});
  EXPECT_EQ(HeartsShown(*row), 3);
  EXPECT_TRUE(row->Find("life4")->ActiveSelf()) << "the last ones show, the spent ones first go";
  EXPECT_FALSE(row->Find("life0")->ActiveSelf());
  // The tap raises cell 7 from 27 to 28, the number its right neighbour already has. A pair is too
  // few to merge, so no life comes back and 3 becomes 2.
  game.TapCell(7);  // no group: one life spent
  game.Settle();
  EXPECT_EQ(game.Lives(), 2);
  EXPECT_EQ(HeartsShown(*row), 2);
  adse2e::Shot(app, "cash-game1-lives");

  // Two lives less the one played plus the one the merge returns makes 2. The first check also
  // accepts more, and the second holds the row to whatever the model counts.
  game.SetBoard(MergeOnCellTwo(), {1, 1, 0, 0, 0});
  game.TapCell(2);  // a merge gives the life back
  game.Settle();
  EXPECT_GE(game.Lives(), 2);
  EXPECT_EQ(HeartsShown(*row), game.Lives()) << "a merge's life is shown once";

  // The row is hidden and not destroyed when mode A returns, which is why the pointer found
  // earlier can still be read.
  GM::SetIsBpackage1(true);
  app.Step(1);
  EXPECT_FALSE(row->ActiveInHierarchy());
}

}  // namespace
}  // namespace game1e2e

namespace game2e2e {
namespace {

TEST(CashLayerGame2, ALandingOnTheCoinAddsATenthToTheBalanceInModeBOnly) {
  // Mode B leaves a balance of 0.1 in the store. Run first, it would break the mode A run, which
  // expects a zero balance and no saved key.
  for (const bool modeB : {false, true}) {  // mode A first: the runs share their data folder
    SCOPED_TRACE(modeB ? "mode B" : "mode A");
    Game2Driver game;
    game.App().StepSeconds(0.3);  // past the attribution's (organic) answer
    GM::SetIsBpackage1(!modeB);
    game.App().Step(2);
    ModADDgem& cash = *ModADDgem::modAddgem();
    game.SetBoard(Picture({{{0, 16, 8, 0, 0}}}), 2);
    G2BoardGenerator& model = game.Model();
    const int coin = G2BoardGenerator::GetIndex(5, 2);
    model.SetCoinIndex(coin);
    game.Manager().OnRandomCoin();
    game.TapColumn(2);
    game.Settle();
    // Guards the checks below: without it, a shot that missed the coin would let mode A's zero
    // pass for the wrong reason.
    ASSERT_NE(model.CoinIndex(), coin) << "the shot landed on the coin";
    EXPECT_FLOAT_EQ(cash.GetDollar(), modeB ? 0.1f : 0.0f);
    EXPECT_FLOAT_EQ(cash.dollarAddG1, modeB ? 0.1f : 0.0f);
    game.App().Step(1);
    EXPECT_EQ(game.Store().HasKey(ModADDgem::kBalanceKey), modeB);
  }
}

}  // namespace
}  // namespace game2e2e

namespace adse2e {
namespace {

// Pass dir only when a test has to find the same store again in a second run.
AppOptions OnGame1(const std::string& conversion, std::filesystem::path dir = {}) {
  AppOptions options;
  options.scene = "game1";
  options.attribution = conversion;
  options.dataDir = dir;
  return options;
}

TEST(CashLayerLoading, TheBarFillsWhenModeBComesAndThenLeaves) {
  {
    // The inner scope ends this app before ResetAll runs and the mode A app starts.
    AppDriver app(OnGame1("non-organic"));
    app.Step(1);
    EXPECT_EQ(app.Find("AdLayer/CashLoading"), nullptr) << "nothing before the answer";
    app.StepSeconds(0.3);
    ui::View* bar = app.Find("AdLayer/CashLoading");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->ActiveInHierarchy());
    const ui::Image& fill = *bar->Find("fill")->GetImage();
    // A copy of the value now; fill is a reference, so reading fillAmount again after more frames
    // gives the later value to compare with this one.
    const float early = fill.fillAmount;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.5f);
    app.StepSeconds(0.4);
    EXPECT_GT(fill.fillAmount, early);
    Shot(app, "cash-loading");
    app.StepSeconds(0.7);
    EXPECT_FALSE(bar->ActiveSelf()) << "gone once full";
    // Leaves mode B and enters it again in the same run, which is the change that first brought
    // the bar up.
    GM::SetIsBpackage1(true);
    GM::SetIsBpackage1(false);
    app.StepSeconds(0.3);
    EXPECT_FALSE(bar->ActiveSelf()) << "once per run";
  }
  platform::Singletons::ResetAll();
  AppDriver app(OnGame1("organic"));
  app.StepSeconds(2.0);
  EXPECT_EQ(app.Find("AdLayer/CashLoading"), nullptr) << "mode A";
}

TEST(TreasureBox, TheSlideInBoxOpensItClaimPaysItsDiamondsAndAWatchedVideoThreeTimesAsMany) {
  AppDriver app(PastGameOnesGuide(OnGame1("non-organic")));
  UntilVideoLoaded(app);
  ModADDgem& cash = *ModADDgem::modAddgem();
  ui::View* slide = app.Find("AdLayer/btn_FreeVideoPo");
  ASSERT_NE(slide, nullptr);
  // Puts the slide-in in place by hand, with the box button instead of the video button, so the
  // tap does not depend on when or with which button it would come in by itself.
  slide->Find("btn_FreeVideo")->SetActive(false);
  slide->Find("btn_CoinBox")->SetActive(true);
  slide->SetLocalPosition({ModFreeVideoMove::kInX, slide->LocalPosition().y});
  app.Step(1);
  app.TapView("AdLayer/btn_FreeVideoPo/btn_CoinBox");
  app.Step(1);
  ui::View* box = app.Find("AdLayer/CoinBox");
  ASSERT_TRUE(box && box->ActiveInHierarchy());
  EXPECT_EQ(app.TextOf("AdLayer/CoinBox/card/reward/label"), fmt::format("+{}", cash.coinBoxAdd));
  ShotInBothSkins(app, "cash-coin-box");
  GM& gm = GM::GetInstance();
  const int start = gm.diamond;
  app.TapView("AdLayer/CoinBox/card/btn_claim");
  app.Step(1);
  EXPECT_EQ(gm.diamond, start + cash.coinBoxAdd);
  EXPECT_FALSE(box->ActiveSelf());

  // One way to end the video, and the diamonds it has to add.
  struct Video {
    bool watched;
    int pays;
  };
  // The amounts are worked out once, before the first pass: a coinBoxAdd of 10 would make the
  // watched video owe 30. The early close goes first and must leave the box able to open again.
  for (const Video& v : {Video{false, 0}, Video{true, 3 * cash.coinBoxAdd}}) {
    UntilVideoLoaded(app);
    cash.OpenCoinBox();
    app.Step(1);
    // Taken anew in each pass, so the earlier claim and the previous video do not count in the
    // difference.
    const int before = gm.diamond;
    app.TapView("AdLayer/CoinBox/card/btn_x3");
    app.Step(1);
    EXPECT_FALSE(box->ActiveSelf());
    if (v.watched) {
      WatchToTheEnd(app);
    } else {
      app.StepSeconds(0.35);
      TapInTop(app, "btn_close");
      app.Step(2);
    }
    EXPECT_EQ(gm.diamond - before, v.pays) << (v.watched ? "watched" : "closed early");
    app.StepSeconds(1.0);
    EXPECT_EQ(gm.diamond - before, v.pays) << "and nothing more later";
  }
  GM::SetIsBpackage1(true);
  cash.OpenCoinBox();
  app.Step(1);
  EXPECT_FALSE(box->ActiveSelf()) << "mode A";
}

// Paying the offer at once shows the page with the new balance and one button that only
// closes it: no video to take the offer again, no decline.
TEST(SaveMoney, DelayAddMonetPaysTheOfferOnceShowsTheNewBalanceAndNoLaterVideoPaysItAgain) {
  AppDriver app(OnGame1("non-organic"));
  UntilVideoLoaded(app);
  app.Get().Store().SetInt(InitializeAD::kRateCountKey, InitializeAD::kRateCountCap);  // no rate-us prompt here
  ModADDgem& cash = *ModADDgem::modAddgem();
  cash.SetDollar(5.0f);
  cash.ADDdolarGame2();
  app.Step(1);
  ui::View& page = *app.Find("AdLayer/SaveMoney");
  // The offer is read and checked against a range, not assumed, and kept in a copy because a later
  // offer is read from the same field. An offer of 2.25 on the balance of 5 has to show as $7.25.
  const float offer = cash.dollarAddG2;
  ASSERT_GE(offer, 2.0f);
  ASSERT_LE(offer, 2.5f);
  cash.DelayAddMonet();
  app.Step(1);
  const std::string balance = fmt::format("${:.2f}", 5.0f + offer);
  EXPECT_FLOAT_EQ(cash.GetDollar(), 5.0f + offer);
  EXPECT_EQ(InitializeAD::moneyDollar, 0.0f);
  ASSERT_TRUE(page.ActiveInHierarchy()) << "the page shows the new balance";
  EXPECT_EQ(app.TextOf("AdLayer/SaveMoney/card/reward/txt_offer"), balance);
  EXPECT_EQ(app.TextOf("AdLayer/SaveMoney/card/title"), Language::GetText(ModADDgem::kPaidTitleKey));
  EXPECT_EQ(app.TextOf("AdLayer/SaveMoney/card/btn_no/label"), Language::GetText(ModADDgem::kPaidCloseKey));
  EXPECT_EQ(app.TextOf("AdLayer/SaveMoney/card/content"), Language::GetText(ModADDgem::kPaidBodyKey)) << "a game balance, not money";
  for (const char* gone : {"card/btn_watch", "card/btn_tip"}) EXPECT_FALSE(page.Find(gone)->ActiveInHierarchy()) << gone;
  EXPECT_EQ(app.TextOf("AdLayer/CashPill/btn/txt_money"), balance);
  cash.ADDdolarGame1();  // a Game 2 coin while the page is open
  app.Step(1);
  EXPECT_EQ(app.TextOf("AdLayer/SaveMoney/card/reward/txt_offer"), fmt::format("${:.2f}", cash.GetDollar())) << "it follows the balance";
  ShotInBothSkins(app, "cash-save-money-paid");
  // Taken after the coin, so it holds the 5, the offer and the coin. Any second payment of the
  // offer would lift the balance above it.
  const float paid = cash.GetDollar();

  // Tries both ways of being paid on the offer already settled: the direct call, then a whole
  // video. The video is started through AdSeams because the paid page hides its watch button.
  cash.DelayAddMonet();
  AdSeams::ShowRewardedVideo(ADType::MONEY, nullptr);
  app.Step(1);
  WatchToTheEnd(app);
  EXPECT_FLOAT_EQ(cash.GetDollar(), paid) << "paid once";
  cash.DelayAddMonet();
  app.Step(1);
  // Read just before the tap, so whatever the video did to the count is left out. The decline at
  // the end is measured against the same number.
  const int weight = InterWeight::SkipCount();
  app.TapView("AdLayer/SaveMoney/card/btn_no");
  app.Step(1);
  EXPECT_FALSE(page.ActiveSelf()) << "its button closes the page";
  EXPECT_EQ(InterWeight::SkipCount(), weight) << "closing a paid offer declines nothing";

  // The next offer has its video and its decline again.
  cash.ADDdolarGame2();
  app.Step(1);
  EXPECT_TRUE(page.Find("card/btn_watch")->ActiveInHierarchy());
  EXPECT_EQ(app.TextOf("AdLayer/SaveMoney/card/reward/txt_offer"), fmt::format("${:.2f}", cash.dollarAddG2));
  EXPECT_EQ(app.TextOf("AdLayer/SaveMoney/card/btn_no/label"), Language::GetText(ModADDgem::kDeclineKey));
  app.TapView("AdLayer/SaveMoney/card/btn_no");
  app.Step(1);
  EXPECT_FALSE(page.ActiveSelf());
  EXPECT_GT(InterWeight::SkipCount(), weight) << "declining an offer weighs towards an interstitial";
}

// Run this only between two app runs, on a folder whose store an app has already written. A failed
// ASSERT leaves only this function, not the test that called it.
void EditStoreFile(const std::filesystem::path& dir, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "store.sqlite").c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  // An UPDATE that matches no row still returns SQLITE_OK. Only the count of changed rows shows
  // that the key was there and was edited.
  EXPECT_EQ(sqlite3_changes(db), 1) << sql;
  sqlite3_close(db);
}

TEST(CashLayer, AStoreFileEditedByHandReadsAsZeroUnlessItHoldsAnAmount) {
  const auto dir = testsupport::TempDir() / "edited";
  // value is pasted into the SQL as it stands, so text brings its own quotes; read is the balance
  // the next run must report.
  struct Edit {
    const char* value;
    float read;
  };
  // The list covers text, integers and reals. SQLite reads 1e999 as infinity, which must be
  // refused, while the quoted 12.5 is text that still holds an amount and is accepted.
  for (const Edit& e : {Edit{"'nan'", 0}, Edit{"-5", 0}, Edit{"'abc'", 0}, Edit{"-5.5", 0}, Edit{"1e999", 0},
                        Edit{"'12.5'", 12.5f}, Edit{"4", 4}}) {
    SCOPED_TRACE(e.value);
    {
      AppDriver app(OnGame1("non-organic", dir));
      app.StepSeconds(0.3);
      // Saves a balance so that there is a row to edit. 30 is none of the expected results, so an
      // edit without effect cannot pass.
      ModADDgem::modAddgem()->SetDollar(30);
      app.Step(1);
    }
    platform::Singletons::ResetAll();
    EditStoreFile(dir, fmt::format("UPDATE kv SET value = {} WHERE key = 'LocalData_gem'", e.value));
    {
      AppDriver app(OnGame1("non-organic", dir));
      app.StepSeconds(0.3);
      EXPECT_FLOAT_EQ(ModADDgem::modAddgem()->GetDollar(), e.read);
      app.Step(1);
      // A refused value shows as $0.00, and the text 12.5 as $12.50.
      EXPECT_EQ(app.TextOf("AdLayer/CashPill/btn/txt_money"), fmt::format("${:.2f}", e.read));
    }
    platform::Singletons::ResetAll();
  }
}

TEST(CashLayerLaunch, TheLaunchLetsGemCellsPayAndGameStarOpensGameOne) {
  AppDriver app(OnGame1("non-organic"));
  app.StepSeconds(0.3);
  ModADDgem& cash = *ModADDgem::modAddgem();
  cash.isNoAddDollar();
  GlobalEventHandle::EmitDoAddDollar();  // as the menu's launch does after opening Game 1
  EXPECT_EQ(cash.isDollarNum, 1);
  std::vector<std::string> opened;
  // The callback writes into a local vector while the handle it joins is static, so it has to be
  // removed before the test ends or a later event would write to a vector that is gone.
  const Callback<const std::string&, int> record(&opened, [&opened](const std::string& page, int) { opened.push_back(page); });
  GlobalEventHandle::OnClickPageButtonHandle.Add(record);
  cash.GameStar();
  GlobalEventHandle::OnClickPageButtonHandle.Remove(record);
  EXPECT_EQ(opened, std::vector<std::string>{"Game01"});
}

// The main menu's advertising button opens the cash layer's advertising screen in either
// mode: its video pays the ad layer's diamonds once and closes the page; a video closed
// early pays nothing and leaves the page open; Later closes it without paying.
TEST(AdsScreen, TheMenusAdsButtonOpensItsVideoPaysTheDiamondsOnceAndLaterClosesIt) {
  for (const char* conversion : {"organic", "non-organic"}) {
    SCOPED_TRACE(conversion);
    {
      AppOptions options;
      options.scene = "menu";
      options.attribution = conversion;
      // A folder for each answer keeps the diamonds and settings saved by the first run out of the
      // second.
      options.dataDir = testsupport::TempDir() / conversion;
      AppDriver app(options);
      UntilVideoLoaded(app);
      app.StepSeconds(0.3);
      ASSERT_NE(ModADDgem::modAddgem(), nullptr);
      app.TapView("MainSceneHolder/MainScene/video");
      app.Step(2);
      ui::View* page = app.Find("AdLayer/AdsUI");
      ASSERT_TRUE(page && page->ActiveInHierarchy()) << conversion;
      EXPECT_EQ(app.TextOf("AdLayer/AdsUI/card/reward/label"), fmt::format("+{}", InitializeAD::kCoinReward));
      Shot(app, std::string("ads-screen-") + conversion);
      GM& gm = GM::GetInstance();
      // Every diamond check below uses this one starting number, so a reward paid twice, or paid
      // again by Later, would show as too many.
      const int before = gm.diamond;

      app.TapView("AdLayer/AdsUI/card/btn_watch");
      app.Step(1);
      app.StepSeconds(0.35);
      TapInTop(app, "btn_close");
      app.Step(2);
      EXPECT_EQ(gm.diamond, before) << "closed early";
      EXPECT_TRUE(page->ActiveSelf()) << "the page stays for another try";

      // The first video was used up by the early close; the second tap needs another one ready.
      // The page is still open, so the menu button is not tapped again.
      UntilVideoLoaded(app);
      app.TapView("AdLayer/AdsUI/card/btn_watch");
      app.Step(1);
      WatchToTheEnd(app);
      // An extra second gives a late second payment time to show up.
      app.StepSeconds(1.0);
      EXPECT_EQ(gm.diamond, before + InitializeAD::kCoinReward) << conversion;
      EXPECT_FALSE(page->ActiveSelf()) << "a watched video closes the page";

      // Opens the page again through the menu; the same view is shown once more, so the page
      // pointer still serves.
      app.TapView("MainSceneHolder/MainScene/video");
      app.Step(2);
      ASSERT_TRUE(page->ActiveSelf());
      app.TapView("AdLayer/AdsUI/card/btn_close");
      app.Step(2);
      EXPECT_FALSE(page->ActiveSelf());
      EXPECT_EQ(gm.diamond, before + InitializeAD::kCoinReward) << "Later pays nothing";
    }
    platform::Singletons::ResetAll();
  }
}

}  // namespace
}  // namespace adse2e
