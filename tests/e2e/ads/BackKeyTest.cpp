// The back key over the cash layer's pages in the real app (the menu and Game 1 in it):
// it acts on what is on top, as that thing's own way out does, and reaches the screen
// below only once nothing stands over it.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/AdSeams.h"
#include "core/GM.h"
#include "e2e/ads/AdsDriver.h"
#include "monetisation/InitializeAD.h"
#include "monetisation/InterWeight.h"
#include "monetisation/ModADDgem.h"
#include "monetisation/ModFreeVideoMove.h"
#include "shell/Utils.h"

namespace adse2e {
namespace {

AppOptions ModeBMenu() {
  AppOptions options;
  options.attribution = "non-organic";
  return options;
}

struct Before {
  int skips = 0;
  int diamonds = 0;
};

struct PageCase {
  const char* name;  // the page's view on the ad layer
  std::function<void(AppDriver&, ModADDgem&)> open;
  std::function<void(const Before&, ModADDgem&)> wayOutDone;  // what its button would have done
};

void Offer(AppDriver&, ModADDgem& cash) { cash.ADDdolarGame2(); }

TEST(BackKeyOnCashPages, OnEachCashLayerPageDoesThePagesWayOutAndTheNextPressReachesTheScreen) {
  const PageCase cases[] = {
      {"SaveMoney", Offer,
       [](const Before& b, ModADDgem&) {
         EXPECT_EQ(InterWeight::SkipCount(), b.skips + InterWeight::kWeight) << "declined";
         EXPECT_EQ(InitializeAD::moneyDollar, 0.0f) << "no video pays the declined offer";
       }},
      {"SaveMoney",
       [](AppDriver& app, ModADDgem& cash) {
         Offer(app, cash);
         cash.DelayAddMonet();  // the paid balance: its one button only closes
       },
       [](const Before& b, ModADDgem&) { EXPECT_EQ(InterWeight::SkipCount(), b.skips) << "a paid offer declines nothing"; }},
      {"WithDraw", [](AppDriver&, ModADDgem& cash) { cash.WithdrawUI(); }, nullptr},
      {"Dial", [](AppDriver& app, ModADDgem&) { app.TapView("AdLayer/CashPill/btn"); }, nullptr},
      {"CoinBox", [](AppDriver&, ModADDgem& cash) { cash.OpenCoinBox(); },
       [](const Before& b, ModADDgem& cash) {
         EXPECT_EQ(GM::GetInstance().diamond, b.diamonds + cash.coinBoxAdd) << "the plain claim";
       }},
      {"AdsUI", [](AppDriver&, ModADDgem& cash) { cash.Ads(); },
       [](const Before& b, ModADDgem&) { EXPECT_EQ(GM::GetInstance().diamond, b.diamonds) << "Later pays nothing"; }},
      {"Milestone", [](AppDriver&, ModADDgem& cash) { cash.SetDollar(10.0f); }, nullptr},
  };
  AppDriver app(PastGameOnesGuide(ModeBMenu()));
  app.StepSeconds(1.5);  // mode B and its loading bar
  ModADDgem& cash = *ModADDgem::modAddgem();
  cash.GameStar();  // the pages come over a running Game 1, whose back is its pause
  app.Step(10);
  ASSERT_EQ(GM::GetInstance().m_gameId, 1);
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Before before{InterWeight::SkipCount(), GM::GetInstance().diamond};
    c.open(app, cash);
    app.Step(2);
    ASSERT_TRUE(Shown(app, std::string("AdLayer/") + c.name));
    app.Back();
    app.Step(2);
    EXPECT_FALSE(Shown(app, std::string("AdLayer/") + c.name)) << "the back key leaves the page";
    EXPECT_EQ(TopDialog(), "") << "and nothing under it saw the key";
    EXPECT_EQ(GM::GetInstance().m_gameId, 1);
    if (c.wayOutDone) c.wayOutDone(before, cash);

    app.Back();  // nothing above the screen now: the screen's own back
    app.Step(2);
    EXPECT_EQ(TopDialog(), "pause") << "the game's own back";
    app.Back();
    app.Step(2);
    EXPECT_EQ(TopDialog(), "");
  }
}

// A dialog opened over a page is above it and takes the key first; a page shown over a
// dialog is above that dialog.
TEST(BackKeyOnCashPages, ActsOnWhicheverOfAPageAndADialogIsDrawnOnTop) {
  AppDriver app(PastGameOnesGuide(ModeBMenu()));
  app.StepSeconds(1.5);
  UntilVideoLoaded(app);
  ModADDgem& cash = *ModADDgem::modAddgem();

  cash.ADDdolarGame2();
  app.Step(1);
  Utils::ShowConfirmOrCancel(nullptr, nullptr, "TXT_NO_50052", true);
  app.Step(2);
  ASSERT_EQ(TopDialog(), "confirm");
  Shot(app, "back-dialog-over-offer");
  app.Back();
  app.Step(2);
  EXPECT_EQ(TopDialog(), "");
  EXPECT_TRUE(Shown(app, "AdLayer/SaveMoney")) << "the dialog above went, the offer stays";
  app.Back();
  app.Step(2);
  EXPECT_FALSE(Shown(app, "AdLayer/SaveMoney"));
  EXPECT_EQ(TopDialog(), "");

  Utils::ShowConfirmOrCancel(nullptr, nullptr, "TXT_NO_50052", true);
  app.Step(2);
  cash.WithdrawUI();  // a page comes over the open dialog
  app.Step(2);
  Shot(app, "back-page-over-dialog");
  app.Back();
  app.Step(2);
  EXPECT_FALSE(Shown(app, "AdLayer/WithDraw"));
  EXPECT_EQ(TopDialog(), "confirm") << "the dialog under the offer stays";
  app.Back();
  app.Step(2);
  EXPECT_EQ(TopDialog(), "");
}

// The page's video pays the offer and takes the page away.
void TakeOfferByVideo(AppDriver& app, ModADDgem& cash) {
  UntilVideoLoaded(app);
  cash.ADDdolarGame2();
  app.Step(1);
  cash.WatchForMoney();
  app.Step(1);
  WatchToTheEnd(app);
}

// The rate-us prompt after the second paid offer closes alone; the slide-in is no page and
// leaves the key to the screen, whose dialog then covers it.
TEST(BackKeyOnCashPages, ClosesTheRatingPromptAloneAndPassesTheSlideInBy) {
  AppDriver app(PastGameOnesGuide(ModeBMenu()));
  app.StepSeconds(1.5);
  ModADDgem& cash = *ModADDgem::modAddgem();
  TakeOfferByVideo(app, cash);
  TakeOfferByVideo(app, cash);
  app.Step(2);
  ASSERT_EQ(TopDialog(), "RateMask");
  app.Back();
  app.StepSeconds(0.5);
  EXPECT_EQ(TopDialog(), "") << "the prompt went and the screen under it did not see the key";

  ModFreeVideoMove* slide = cash.modFreeVideoMove;
  ASSERT_NE(slide, nullptr);
  slide->FreeVideoMove();
  app.StepSeconds(1.0);
  ASSERT_TRUE(slide->IsIn());
  app.Back();
  app.Step(20);
  EXPECT_NE(TopDialog(), "") << "the screen's own back";
  EXPECT_TRUE(slide->IsIn());
  Shot(app, "back-dialog-over-slide-in");
}

}  // namespace
}  // namespace adse2e
