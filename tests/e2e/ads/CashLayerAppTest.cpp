// The cash layer of mode B through the whole app: its views follow the mode, a cleared gem
// cell of Game 1 offers money that a video pays once, Game 2's coin step, the balance
// kept in the store and read back as outside input, and the pages' screenshots.
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/Constant.h"
#include "core/GM.h"
#include "e2e/ads/AdsDriver.h"
#include "e2e/game1/Game1Driver.h"
#include "game2/G2CashLayer.h"
#include "monetisation/AdLayer.h"
#include "monetisation/InitializeAD.h"
#include "monetisation/ModADDgem.h"
#include "monetisation/AnimatorToggles.h"
#include "monetisation/ModButton.h"
#include "monetisation/ModFreeVideoMove.h"
#include "monetisation/SaveMoneyAndCoin.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "platform/ui/Image.h"

namespace adse2e {
namespace {

// Starts Game 1 in mode B by default; passing "organic" gives mode A instead. Tests that restart
// the app pass the same folder twice to keep the store, and the others leave it empty.
AppOptions ModeB(const std::string& conversion = "non-organic", std::filesystem::path dir = {}) {
  AppOptions options;
  options.scene = "game1";
  options.attribution = conversion;
  options.dataDir = dir;
  return options;
}

// A pill that does not exist and one that is hidden both count as not shown.
bool PillShown(AppDriver& app) {
  ui::View* pill = app.Find("AdLayer/CashPill");
  return pill && pill->ActiveInHierarchy();
}

TEST(CashLayer, ItsViewsFollowEveryModeAnswerAndModeAStoresNothing) {
  {
    AppDriver app(ModeB("non-organic", testsupport::TempDir() / "b"));
    app.Step(1);
    // The mode is not known at the start: the answer arrives somewhere between the first frame and
    // 0.3 s. Tests here that need mode B therefore step past it before they touch the cash layer.
    EXPECT_FALSE(PillShown(app)) << "mode A until the answer";
    app.StepSeconds(0.3);
    EXPECT_TRUE(PillShown(app));
    EXPECT_EQ(app.TextOf("AdLayer/CashPill/btn/txt_money"), "$0.00");
    // The flag runs the opposite way to what one might expect: true means mode A and false means
    // mode B.
    GM::SetIsBpackage1(true);  // a later answer
    app.Step(1);
    EXPECT_FALSE(PillShown(app));
  }
  platform::Singletons::ResetAll();
  AppDriver app(ModeB("organic", testsupport::TempDir() / "a"));
  app.StepSeconds(0.3);
  EXPECT_FALSE(PillShown(app));
  // Both offers are called directly, not through the hidden views, so the refusal has to come from
  // the methods themselves.
  G2CashLayer::Find().ADDdolarGame1();
  ModADDgem::modAddgem()->ADDdolarGame2();
  app.Step(2);
  EXPECT_FALSE(Shown(app, "AdLayer/SaveMoney")) << "no offer in mode A";
  // This app has a folder of its own, so a balance key found here could not be left over from the
  // mode B run above.
  EXPECT_FALSE(app.Get().Store().HasKey(ModADDgem::kBalanceKey)) << "nothing stored in mode A";
}

// The start makes only what is on screen: each page comes from its template when first
// shown, and the same page comes back the next time.
TEST(CashLayer, ItsPagesAreMadeWhenFirstShown) {
  AppDriver app(ModeB());
  app.StepSeconds(0.3);
  ASSERT_TRUE(PillShown(app));
  // The milestone pop-up is not in this list because it exists, hidden, from the start; the
  // milestone test below finds it before it is first shown.
  for (const char* page : {"SaveMoney", "WithDraw", "CoinBox", "AdsUI", "Dial", "RateMe"}) {
    EXPECT_EQ(app.Find(std::string("AdLayer/") + page), nullptr) << page << " made before it was shown";
  }
  ModADDgem& cash = *ModADDgem::modAddgem();
  cash.WithdrawUI();
  app.Step(1);
  ui::View* withdraw = app.Find("AdLayer/WithDraw");
  ASSERT_TRUE(Shown(app, "AdLayer/WithDraw"));
  app.TapView("AdLayer/WithDraw/card/btn_close");
  app.Step(1);
  EXPECT_FALSE(withdraw->ActiveSelf()) << "its buttons are wired";
  cash.WithdrawUI();
  app.Step(1);
  // Comparing pointers shows that closing only hid the page. A page built again on each opening
  // would be a different view.
  EXPECT_EQ(app.Find("AdLayer/WithDraw"), withdraw);
  EXPECT_TRUE(withdraw->ActiveInHierarchy());
}

TEST(CashLayer, TheGameTwoCoinAddsATenthBelowNinetyAndACentFromThere) {
  AppDriver app(ModeB());
  app.StepSeconds(0.3);
  ModADDgem& cash = *ModADDgem::modAddgem();
  struct Case {
    float balance, after;
  };
  // The balance before the addition decides the step: 89.99 is still below 90, so it gains 0.10
  // and passes the limit to 90.09, while 90.00 gains only 0.01.
  for (const Case& c : {Case{0.0f, 0.1f}, Case{89.99f, 90.09f}, Case{90.0f, 90.01f}}) {
    cash.SetDollar(c.balance);
    G2CashLayer::Find().ADDdolarGame1();
    // Amounts such as 89.99 have no exact float form, so a small tolerance is allowed. It is a
    // hundredth of a cent, far too little to confuse the two steps.
    EXPECT_NEAR(cash.GetDollar(), c.after, 1e-4) << c.balance;
  }
  app.Step(1);
  EXPECT_EQ(app.TextOf("AdLayer/CashPill/btn/txt_money"), "$90.01");
}

TEST(CashLayer, TheBalanceSurvivesARestartAndAHandEditedOneThatIsNoBalanceReadsAsZero) {
  // Both halves of the test use this one folder, so what the first app stores is what the later
  // ones read.
  const auto dir = testsupport::TempDir() / "data";
  {
    AppDriver app(ModeB("non-organic", dir));
    // An unrelated value in the same store, there to show that saving and loading the balance
    // leaves its neighbours alone.
    app.Get().Store().SetInt(Constant::LOCAL_LANUAGE_ID, 30);
    app.StepSeconds(0.3);
    // 12.5 has an exact float form, so the value read back after the restart can be compared
    // without worrying about rounding.
    ModADDgem::modAddgem()->AddMoney(12.5f);
    app.Step(1);
  }
  platform::Singletons::ResetAll();
  {
    AppDriver app(ModeB("non-organic", dir));
    app.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(ModADDgem::modAddgem()->GetDollar(), 12.5f);
    EXPECT_EQ(app.Get().Store().GetInt(Constant::LOCAL_LANUAGE_ID, -1), 30) << "the player's language is kept";
  }
  struct Edit {
    const char* name;
    std::function<void(platform::KeyValueStore&)> write;
  };
  // The entries cover text in place of a number, a negative amount, and floats that are not
  // finite. The -5 reads perfectly well as a number, so it is caught only by a check on the range.
  for (const Edit& e : {Edit{"nan", [](auto& s) { s.SetString(ModADDgem::kBalanceKey, "nan"); }},
                        Edit{"-5", [](auto& s) { s.SetFloat(ModADDgem::kBalanceKey, -5.0f); }},
                        Edit{"abc", [](auto& s) { s.SetString(ModADDgem::kBalanceKey, "abc"); }},
                        Edit{"NaN float", [](auto& s) { s.SetFloat(ModADDgem::kBalanceKey, std::nanf("")); }},
                        Edit{"infinite", [](auto& s) { s.SetFloat(ModADDgem::kBalanceKey, INFINITY); }}}) {
    platform::Singletons::ResetAll();
    {
      // The edit is made in mode A, which stores no balance of its own, so the app cannot write
      // over it before the mode B start below reads it.
      AppDriver app(ModeB("organic", dir));
      e.write(app.Get().Store());
      app.Step(1);
    }
    platform::Singletons::ResetAll();
    AppDriver app(ModeB("non-organic", dir));
    app.StepSeconds(0.3);
    // NaN compares unequal to everything, itself included, so this equality also fails if a NaN
    // gets through.
    EXPECT_EQ(ModADDgem::modAddgem()->GetDollar(), 0.0f) << e.name;
    app.Step(1);
    EXPECT_EQ(app.TextOf("AdLayer/CashPill/btn/txt_money"), "$0.00") << e.name;
  }
}

}  // namespace
}  // namespace adse2e

namespace game1e2e {
namespace {

using adse2e::Shown;
using adse2e::TapInTop;
using adse2e::TopDialog;

// Cells 0 and 1 hold 2, cell 2 holds 1: a life played on cell 2 merges the three into it.
Board ThreeToMerge() {
  Board board = Unique();
  board[0][0] = 2;
  board[0][1] = 2;
  board[0][2] = 1;
  return board;
}

TEST(CashLayerGame1, AClearedGemCellOffersMoneyThatTheVideoPaysOnce) {
  Game1Driver game;
  AppDriver& app = game.App();
  adse2e::UntilVideoLoaded(app);
  // The count of paid offers is put at its cap, since the rate-us prompt would otherwise be able
  // to open over the pages checked below.
  app.Get().Store().SetInt(InitializeAD::kRateCountKey, InitializeAD::kRateCountCap);  // no rate-us prompt here
  GM::SetIsBpackage1(false);  // as a non-organic answer sets it
  app.Step(2);
  game.SetBoard(ThreeToMerge());
  game.TapCell(2);  // a first merge: clearing pays once the score is above 0
  game.Settle();
  EXPECT_FALSE(Shown(app, "AdLayer/SaveMoney"));

  // The first merge changed the cells, so the same board is laid out again.
  game.SetBoard(ThreeToMerge());
  // The gem is switched on by hand on cell 0, one of the two cells that are cleared into cell 2.
  // On cell 2 itself it would not be on a cleared cell.
  game.Manager().Block(0)->gem->SetActive(true);
  game.TapCell(2);
  game.Settle();
  ui::View* page = app.Find("AdLayer/SaveMoney");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->ActiveInHierarchy()) << "the cleared gem opened the offer";
  // The amount is copied now because the payment sets moneyDollar back to 0, and the later checks
  // still need it.
  const float offer = InitializeAD::moneyDollar;
  EXPECT_GE(offer, 2.0f);
  EXPECT_LE(offer, 2.5f);
  EXPECT_EQ(app.TextOf("AdLayer/SaveMoney/card/reward/txt_offer"), fmt::format("${:.2f}", offer));
  adse2e::Shot(app, "cash-save-money");

  app.Tap(page->Find("card/btn_watch")->Position());
  app.Step(1);
  adse2e::WatchToTheEnd(app);
  ModADDgem& cash = *ModADDgem::modAddgem();
  EXPECT_FLOAT_EQ(cash.GetDollar(), offer);
  EXPECT_FALSE(page->ActiveSelf());
  EXPECT_EQ(InitializeAD::moneyDollar, 0.0f);
  adse2e::UntilVideoLoaded(app);
  // A second money video with no offer open. The pending amount is already 0, so the balance must
  // not move even though the video is watched to its end.
  AdSeams::ShowRewardedVideo(ADType::MONEY, nullptr);
  app.Step(1);
  adse2e::WatchToTheEnd(app);
  EXPECT_FLOAT_EQ(cash.GetDollar(), offer) << "the offer is paid once";
  app.Step(1);
  // The fallback of -1 cannot be a real balance, so a key that was not written would show up here.
  EXPECT_FLOAT_EQ(app.Get().Store().GetFloat(ModADDgem::kBalanceKey, -1), offer);

  for (int i : {3, 8, 17}) game.Manager().Block(i)->gem->SetActive(true);
  app.Step(2);
  adse2e::ShotInBothSkins(app, "cash-game1-gems");
  app.Step(2);
  cash.WithdrawUI();
  app.Step(20);
  EXPECT_EQ(app.TextOf("AdLayer/WithDraw/card/txt_money"), fmt::format("${:.2f}", offer));
  adse2e::Shot(app, "cash-withdraw");
  GM::GetInstance().SetLocalSkinID(2);
  app.Step(3);
  adse2e::Shot(app, "cash-withdraw-skin2");
  // The withdraw page is closed before the offer opens again, so the second screenshot shows the
  // offer alone. The page pointer from the first offer stays in use to the end of the test.
  cash.CloseWithdraw();
  cash.ADDdolarGame2();
  app.Step(3);
  adse2e::Shot(app, "cash-save-money-skin2");
  app.Tap(page->Find("card/btn_tip")->Position());
  app.StepSeconds(0.8);
  ui::View& tips = AdLayer::TipsParent();
  ASSERT_EQ(tips.ChildCount(), 1u) << "the tip shows 0.7 s after the press";
  adse2e::Shot(app, "cash-save-money-tip");
  // The tip came up at 0.7 s and stays for 2.5 s, so it is gone by 3.2 s; this wait ends at 3.4 s.
  app.StepSeconds(2.6);
  EXPECT_EQ(tips.ChildCount(), 0u);
  EXPECT_EQ(adse2e::Count(adse2e::Events(app), "ClickSaveMoney"), 1);
  app.Tap(page->Find("card/btn_no")->Position());
  app.Step(2);
  EXPECT_FALSE(page->ActiveSelf()) << "declined";
}

}  // namespace
}  // namespace game1e2e

namespace adse2e {
namespace {

TEST(LuckyDial, EachDrawFallsOnItsOutcomeAndEachOutcomePaysItsAmount) {
  struct Range {
    int first, last, outcome;
  };
  // The ranges join without gaps from 0 to 999, so testing both ends of each covers every
  // boundary. Out of 1000 draws, outcome 1 has the widest range with 250 and outcome 7 the
  // narrowest with 5.
  for (const Range& r : {Range{0, 150, 0}, Range{151, 400, 1}, Range{401, 450, 2}, Range{451, 635, 3}, Range{636, 785, 4},
                         Range{786, 795, 5}, Range{796, 994, 6}, Range{995, 999, 7}}) {
    EXPECT_EQ(ModButton::Outcome(r.first), r.outcome) << r.first;
    EXPECT_EQ(ModButton::Outcome(r.last), r.outcome) << r.last;
  }
  AppDriver app(ModeB());
  app.StepSeconds(0.3);
  ModADDgem& cash = *ModADDgem::modAddgem();
  struct Pay {
    int outcome;
    float balance, afterBalance;
    int diamonds;
  };
  // The balance is set anew for each row. Outcome 0 takes two dollars, 5 to 3, but stops at zero,
  // so 0.5 becomes 0 and not -1.5. Outcomes 1 and 6 pay diamonds and leave the balance alone, and
  // outcome 4 pays nothing.
  for (const Pay& p : {Pay{0, 5, 3, 0}, Pay{0, 0.5f, 0, 0}, Pay{1, 5, 5, 1000}, Pay{2, 5, 8, 0}, Pay{3, 5, 7, 0},
                       Pay{4, 5, 5, 0}, Pay{5, 5, 10, 0}, Pay{6, 5, 5, 3000}, Pay{7, 5, 15, 0}}) {
    cash.SetDollar(p.balance);
    const int before = GM::GetInstance().diamond;
    ModButton::Apply(p.outcome);
    EXPECT_FLOAT_EQ(cash.GetDollar(), p.afterBalance) << p.outcome;
    EXPECT_EQ(GM::GetInstance().diamond - before, p.diamonds) << p.outcome;
  }
}

TEST(LuckyDial, ASpinCostsOneDollarAndAPressDuringTheCoolDownCostsNothing) {
  AppDriver app(PastGameOnesGuide(ModeB()));
  app.StepSeconds(0.3);
  ModADDgem& cash = *ModADDgem::modAddgem();
  // Enough for one spin and no more: the first press leaves 0.5.
  cash.SetDollar(1.5f);
  app.Step(1);
  app.TapView("AdLayer/CashPill/btn");
  app.Step(2);
  ui::View* page = app.Find("AdLayer/Dial");
  ASSERT_TRUE(page && page->ActiveInHierarchy());
  ModButton& dial = *page->GetComponent<ModButton>();
  // The cool-down is a clock that counts up to invokeStoptime. Setting it to the end lets the
  // first press through at once.
  dial.invokeTime = dial.invokeStoptime;  // the page has been open for a while
  app.TapView("AdLayer/Dial/card/btn_spin");
  // The dollar is taken on the press itself, before the dial has landed on anything.
  EXPECT_FLOAT_EQ(cash.GetDollar(), 0.5f);
  EXPECT_TRUE(dial.isRotate);
  Shot(app, "cash-dial-spinning");
  app.TapView("AdLayer/Dial/card/btn_spin");
  EXPECT_FLOAT_EQ(cash.GetDollar(), 0.5f) << "no spin while it turns";
  app.StepSeconds(dial.rotateTime);
  EXPECT_FALSE(dial.isRotate);
  ASSERT_GE(dial.ramDomPo, 0);
  // The outcome is drawn at random, so there is no fixed balance to expect: from 0.5, outcome 3
  // gives 2.5 and outcome 0 gives 0. The next press is therefore compared with what the spin left.
  const float afterSpin = cash.GetDollar();
  app.TapView("AdLayer/Dial/card/btn_spin");
  EXPECT_FLOAT_EQ(cash.GetDollar(), afterSpin) << "the cool-down is not over, or the balance is below a dollar";
  if (ui::View* box = app.Find("AdLayer/CoinBox")) box->SetActive(false);  // a diamond outcome may have opened it
  app.Step(1);
  Shot(app, "cash-dial");
  GM::GetInstance().SetLocalSkinID(2);
  app.Step(3);
  Shot(app, "cash-dial-skin2");
}

TEST(LuckyDial, TheSpinButtonDimsBelowADollarAndTheBalancePopsWhenTheDialLands) {
  AppDriver app(PastGameOnesGuide(ModeB()));
  app.StepSeconds(0.3);
  ModADDgem& cash = *ModADDgem::modAddgem();
  cash.SetDollar(5.0f);
  app.TapView("AdLayer/CashPill/btn");
  app.Step(2);
  ModButton& dial = *app.Find("AdLayer/Dial")->GetComponent<ModButton>();
  ASSERT_NE(dial.landed, nullptr);
  ASSERT_NE(dial.notEnough, nullptr);
  // The component sits on the spin button, so its owner is the view whose alpha is checked below.
  ui::View& spin = dial.notEnough->Owner();
  EXPECT_TRUE(dial.notEnough->IsEnough());
  cash.SetDollar(0.5f);
  // The dimming follows the balance with a short delay, so the test lets 0.3 s pass after each
  // change before looking.
  app.StepSeconds(0.3);
  EXPECT_FALSE(dial.notEnough->IsEnough());
  EXPECT_FLOAT_EQ(spin.Alpha(), dial.notEnough->dimAlpha);
  Shot(app, "cash-dial-not-enough");
  cash.SetDollar(2.0f);
  app.StepSeconds(0.3);
  EXPECT_TRUE(dial.notEnough->IsEnough());
  EXPECT_FLOAT_EQ(spin.Alpha(), 1.0f);

  dial.invokeTime = dial.invokeStoptime;
  app.TapView("AdLayer/Dial/card/btn_spin");
  // The balance already changed on this press, from 2 to 1, yet nothing has popped. The pop
  // belongs to the landing and not to the charge.
  EXPECT_EQ(dial.landed->DoneCount(), 0);
  app.StepSeconds(dial.rotateTime + 0.1);
  EXPECT_EQ(dial.landed->DoneCount(), 1) << "the balance pops as the dial lands";
}

}  // namespace
}  // namespace adse2e

namespace adse2e {
namespace {

TEST(Milestones, EachBalanceThresholdShowsItsPopUpAndEachDiamondThresholdOpensTheBoxOnce) {
  AppDriver app(ModeB());
  app.StepSeconds(0.3);
  app.Step(1);
  ModADDgem& cash = *ModADDgem::modAddgem();
  ui::View* popup = app.Find("AdLayer/Milestone");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->ActiveSelf());
  // One cent short of the threshold, so that the next step to 10.00 shows where it lies.
  cash.SetDollar(9.99f);
  app.Step(2);
  EXPECT_FALSE(popup->ActiveSelf());
  cash.SetDollar(10.0f);
  app.Step(2);
  ASSERT_TRUE(popup->ActiveInHierarchy()) << "the money threshold";
  EXPECT_FALSE(Shown(app, "AdLayer/CoinBox")) << "money opens no box";
  EXPECT_EQ(app.TextOf("AdLayer/Milestone/card/reward/label"), "$10.00");
  EXPECT_EQ(popup->Find("card/reward/icon")->GetImage()->sprite, SaveMoneyAndCoin::kMoneyIcon);
  Shot(app, "cash-milestone");
  GM::GetInstance().SetLocalSkinID(2);
  app.Step(3);
  Shot(app, "cash-milestone-skin2");
  app.Tap(popup->Find("card/btn_ok")->Position());
  app.Step(2);
  EXPECT_FALSE(popup->ActiveSelf());
  cash.SetDollar(12.0f);
  app.Step(2);
  EXPECT_FALSE(popup->ActiveSelf()) << "once";

  GM& gm = GM::GetInstance();
  // AddDiamond takes a difference, so subtracting the current count brings the total to exactly
  // 999 whatever the player started with.
  gm.AddDiamond(999 - gm.diamond, false);
  app.Step(2);
  EXPECT_FALSE(Shown(app, "AdLayer/CoinBox")) << "one short of the threshold";
  gm.AddDiamond(1, false);
  app.Step(2);
  ui::View* box = app.Find("AdLayer/CoinBox");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->ActiveInHierarchy()) << "the diamond threshold opens the treasure box";
  EXPECT_FALSE(popup->ActiveSelf()) << "not the money pop-up";
  ASSERT_NE(box->Find("card/btn_claim"), nullptr);
  ASSERT_NE(box->Find("card/btn_x3"), nullptr);
  Shot(app, "cash-milestone-box");
  // Read only now, after the box has opened, so that the difference below is the claim alone.
  const int before = gm.diamond;
  app.TapView("AdLayer/CoinBox/card/btn_claim");
  app.Step(2);
  EXPECT_FALSE(box->ActiveSelf());
  EXPECT_EQ(gm.diamond, before + cash.coinBoxAdd) << "the box pays its claim";
  // The claim lifts the count further above 1000. These frames would give the box time to reopen
  // if a threshold were judged by the total alone and not remembered as passed.
  app.Step(3);
  EXPECT_FALSE(box->ActiveSelf()) << "the claim's diamonds do not reopen a passed threshold";
  gm.AddDiamond(5000 - gm.diamond, false);
  app.Step(2);
  EXPECT_TRUE(box->ActiveSelf()) << "the next threshold";
}

TEST(Milestones, ModeAShowsNeitherThePopUpNorTheBox) {
  AppDriver app(ModeB("organic"));
  app.StepSeconds(0.3);
  // Both amounts lie well past thresholds that open something in mode B: 10 dollars, and 1000 and
  // 5000 diamonds.
  ModADDgem::modAddgem()->SetDollar(50.0f);
  GM::GetInstance().AddDiamond(20000 - GM::GetInstance().diamond, false);
  app.Step(3);
  for (const char* path : {"AdLayer/Milestone", "AdLayer/CoinBox"}) {
    ui::View* view = app.Find(path);
    // A view that was not made passes as well as a hidden one, since the box is built only when
    // first shown.
    EXPECT_TRUE(!view || !view->ActiveInHierarchy()) << path;
  }
}

}  // namespace
}  // namespace adse2e

namespace adse2e {
namespace {

TEST(SlideIn, TheButtonComesInAfterItsWaitAndLeavesAfterItsStayAndTheBoxPays) {
  AppDriver app(ModeB());
  app.StepSeconds(0.3);
  ModADDgem& cash = *ModADDgem::modAddgem();
  // Short times for the test: the button waits 2 s, stays 5 s and repeats on a cycle of 30 s. It
  // is due in at about 2 s and out at about 7 s, and the checks below fall at 1.5, 3.5, 5.5, 8.5
  // and 28.5 s.
  cash.waitTime = 2.0f;
  cash.rVTime = 0.0f;
  cash.rvTatget = 30.0f;
  cash.rvState = 5.0f;
  ui::View* slide = app.Find("AdLayer/btn_FreeVideoPo");
  ASSERT_TRUE(slide && slide->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(slide->LocalPosition().x, ModFreeVideoMove::kOutX);
  Wait(app, 1.5);
  EXPECT_FLOAT_EQ(slide->LocalPosition().x, ModFreeVideoMove::kOutX) << "still waiting";
  Wait(app, 2.0);
  EXPECT_FLOAT_EQ(slide->LocalPosition().x, ModFreeVideoMove::kInX) << "slid in";
  Shot(app, "cash-slide-in");
  Wait(app, 2.0);
  EXPECT_FLOAT_EQ(slide->LocalPosition().x, ModFreeVideoMove::kInX) << "it stays";
  Wait(app, 3.0);
  EXPECT_FLOAT_EQ(slide->LocalPosition().x, ModFreeVideoMove::kOutX) << "slid back after its stay";
  // This brings the clock to 28.5 s, still inside the 30 s cycle, so the button has to be out even
  // though its 2 s wait has long passed again.
  Wait(app, 20.0);
  EXPECT_FLOAT_EQ(slide->LocalPosition().x, ModFreeVideoMove::kOutX) << "the next one comes after the cycle";
  const int before = GM::GetInstance().diamond;
  // The payment is called directly, without opening the box, so this checks the amount alone.
  cash.CoinBoxAdd();
  EXPECT_EQ(GM::GetInstance().diamond, before + cash.coinBoxAdd);
}

}  // namespace
}  // namespace adse2e
