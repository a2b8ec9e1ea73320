// The ad layer in the running game: the banner, load failures and their retries, the
// simulated rewarded video behind the continue offer, the diamond reward and the
// weighted interstitial.
#include <gtest/gtest.h>

#include "core/AdSeams.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "e2e/ads/AdsDriver.h"
#include "e2e/game1/Game1Driver.h"
#include "core/EventCenter.h"
#include "monetisation/AdLayer.h"
#include "monetisation/AdsSwitch.h"
#include "monetisation/AdsUtil.h"
#include "monetisation/InitializeAD.h"
#include "platform/Settings.h"
#include "platform/sdk/Reachability.h"
#include "shell/Utils.h"

namespace adse2e {
namespace {

using sdk::AdKind;

// Starts the app directly in Game 1. The attribution stays at its default, so a test that depends
// on the mode has to set that itself, as the Game 2 test below does.
AppOptions OnGame1(bool noAds = false) {
  AppOptions options;
  options.scene = "game1";
  options.noAds = noAds;
  return options;
}

TEST(Banner, LoadsAfterItsDelayAndShowsAsASlimStripAlongTheBottomEdge) {
  AppDriver app(OnGame1());
  app.Get().Store().SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1);  // past the tutorial, whose mask sends the banner away
  app.Step(1);
  EXPECT_EQ(app.Find("AdLayer/AdBanner"), nullptr) << "not loaded yet";
  // 1.6 s is just long enough for the load delay to pass. The single frame before it was too
  // short, which shows that the banner waits for its load.
  app.StepSeconds(1.6);
  ui::View* banner = app.Find("AdLayer/AdBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->ActiveInHierarchy());
  // Position is the view's centre with y pointing up, so the bottom edge is the centre minus half
  // the height. A strip 100 high would need its centre at -590 to rest on -640.
  EXPECT_FLOAT_EQ(banner->Position().y - banner->Size().y / 2, -640.0f) << "on the bottom edge";
  EXPECT_FLOAT_EQ(banner->Size().x, 720.0f);
  EXPECT_FLOAT_EQ(banner->Size().y, AdLayer::kBannerHeight);
  // Events reads the log file afresh, so this is a snapshot. Exact counts of 1 also rule out a
  // second load within the first 1.6 s.
  const auto events = Events(app);
  EXPECT_EQ(Count(events, "D_Banner_Load"), 1);
  EXPECT_EQ(Count(events, "D_Banner_Showed"), 1);
  EXPECT_EQ(Count(events, "D_Inter_Load"), 1);
  EXPECT_EQ(Count(events, "D_RV_Load"), 1);

  // Its close button takes it away; it is loaded and shown again.
  app.Tap(banner->Find("btn_close")->Position());
  // The same pointer is used after the close, so the test relies on the banner being hidden and
  // shown again as one view. A reload that built a new view would leave this pointer stale.
  EXPECT_FALSE(banner->ActiveInHierarchy());
  app.StepSeconds(1.6);
  EXPECT_TRUE(banner->ActiveInHierarchy());
  EXPECT_EQ(Count(Events(app), "D_Banner_Load"), 2);
}

// In either mode and either skin: the props row keeps the bottom strip, as a screenshot shows.
TEST(Banner, GivesWayWhileGameTwosPropsUseTheBottomStrip) {
  struct Case {
    const char* attribution;
    int skin;
  };
  for (const Case& c : {Case{"organic", 1}, Case{"organic", 2}, Case{"non-organic", 1}, Case{"non-organic", 2}}) {
    SCOPED_TRACE(std::string(c.attribution) + ", skin " + std::to_string(c.skin));
    // The singletons outlive an AppDriver, so they are reset between rounds. This has to come
    // before the new driver is made and after the last one has gone out of scope.
    platform::Singletons::ResetAll();
    AppOptions options;
    options.scene = "game2";
    options.attribution = c.attribution;
    // A folder per case, such as "organic1", keeps what one round stores from reaching the next.
    options.dataDir = testsupport::TempDir() / (std::string(c.attribution) + std::to_string(c.skin));
    AppDriver app(options);
    app.StepSeconds(1.8);
    GM::GetInstance().SetLocalSkinID(c.skin);
    app.Step(3);
    ui::View* banner = app.Find("AdLayer/AdBanner");
    ui::View* props = app.Find("Game2/G002/props");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(props->ActiveInHierarchy());
    // Here the top edge is tested, centre plus half the height. At -640 or lower the whole strip
    // is off the screen: a strip 100 high needs its centre at -690 or below.
    EXPECT_LE(banner->Position().y + banner->Size().y / 2, -640.0f) << "below the bottom edge, under no prop";
    Shot(app, std::string("game2-props-") + c.attribution + "-skin" + std::to_string(c.skin));
    // The row is switched off directly and no event is sent, so the banner has to notice the
    // change by itself within two frames.
    props->SetActive(false);
    app.Step(2);
    EXPECT_FLOAT_EQ(banner->Position().y - banner->Size().y / 2, -640.0f) << "back on the bottom edge";
  }
}

TEST(Banner, TheNoAdsSwitchKeepsBannersAndInterstitialsAwayButNotRewardedVideos) {
  AppDriver app(OnGame1(/*noAds=*/true));
  app.StepSeconds(1.6);
  EXPECT_EQ(app.Find("AdLayer/AdBanner"), nullptr);
  // Two weights are needed for the check to mean anything: one alone reaches 60 of 100 and would
  // show no interstitial even with ads on.
  AdSeams::AddInterstitialWeight();
  AdSeams::AddInterstitialWeight();
  app.Step(2);
  EXPECT_EQ(TopDialog(), "");
  const auto events = Events(app);
  EXPECT_EQ(Count(events, "D_Banner_Load"), 0);
  EXPECT_EQ(Count(events, "D_Inter_Load"), 0);
  EXPECT_EQ(Count(events, "D_RV_Load"), 1);
  bool paid = false;
  // The flag is captured by reference, so the video has to end before this test returns. It turns
  // true only if the answer says the video was completed.
  AdSeams::ShowRewardedVideo(ADType::LIVE, [&paid](bool completed) { paid = completed; });
  app.Step(1);
  WatchToTheEnd(app);
  EXPECT_TRUE(paid);
}

TEST(Banner, ThePlayersQuietChoiceTakesTheBannerAwayWhenTheSettingsSaySoAndBringsItBack) {
  AppDriver app(OnGame1());
  app.StepSeconds(1.6);
  ui::View* banner = app.Find("AdLayer/AdBanner");
  ASSERT_TRUE(banner && banner->ActiveInHierarchy());
  // The choice is set before the event goes out, so a listener that reads it on the event finds
  // the new value.
  AdsSwitch::SetQuiet(true);
  EventCenter::Getinstate().EventTrigger("SettingsChanged");
  app.Step(1);
  EXPECT_FALSE(banner->ActiveInHierarchy());
  AdSeams::AddInterstitialWeight();
  AdSeams::AddInterstitialWeight();
  app.Step(2);
  EXPECT_EQ(TopDialog(), "") << "no interstitial either";
  AdsSwitch::SetQuiet(false);
  EventCenter::Getinstate().EventTrigger("SettingsChanged");
  app.Step(1);
  // One frame is far shorter than a load delay, so the banner that was hidden comes back without
  // waiting for a new load.
  EXPECT_TRUE(banner->ActiveInHierarchy());
}

TEST(LoadFailures, RetryAfterTheirDelayWhileOnlineAndOfflineTheVideoShowsTheTipOnce) {
  AppDriver app(OnGame1());
  // With these settings a load fails 1.5 s after its request. The waits below follow from that:
  // requests at about 0 s, failures at 1.5 s, the interstitial's retry at 11.5 s, the banner's and
  // the video's at 21.5 s.
  platform::Settings::Set({{"ads", {{"loadDelaySeconds", 1.5}, {"failLoads", true}}}});
  sdk::AdSdk& ads = sdk::DesktopSdks::Get().ads;
  Wait(app, 1.5);  // every load has failed once
  EXPECT_EQ(ads.LoadRequests(AdKind::Banner), 1);
  EXPECT_EQ(ads.LoadRequests(AdKind::Interstitial), 1);
  EXPECT_EQ(ads.LoadRequests(AdKind::RewardedVideo), 1);
  Wait(app, 10.0);
  EXPECT_EQ(ads.LoadRequests(AdKind::Interstitial), 2) << "interstitials retry after 10 s";
  EXPECT_EQ(ads.LoadRequests(AdKind::Banner), 1);
  Wait(app, 10.0);
  EXPECT_EQ(ads.LoadRequests(AdKind::Banner), 2) << "banners retry after 20 s";
  EXPECT_EQ(ads.LoadRequests(AdKind::RewardedVideo), 2) << "videos retry after 20 s";
  ui::View& tips = AdLayer::TipsParent();
  EXPECT_EQ(tips.ChildCount(), 0u) << "online: no tip";

  // The network goes away only after the second banner and video requests are out. Switched off
  // earlier, those retries would not be made and there would be no offline failure to see.
  sdk::Reachability::SetOverride(false);
  Wait(app, 1.5);  // the retries fail offline
  // The banner's retry fails in the same stretch, so a count of exactly 1 also shows that its
  // failure adds no tip of its own.
  ASSERT_EQ(tips.ChildCount(), 1u) << "the video's failure shows the tip";
  EXPECT_TRUE(tips.Child(0).ActiveInHierarchy());
  // 40 s is twice the longest retry delay, so a retry made while offline would show up in the
  // counts.
  Wait(app, 40.0);
  EXPECT_EQ(ads.LoadRequests(AdKind::Banner), 2) << "offline: no retry";
  EXPECT_EQ(ads.LoadRequests(AdKind::RewardedVideo), 2);
  EXPECT_EQ(tips.ChildCount(), 0u) << "the tip is gone after 2.5 s";
  EXPECT_EQ(Count(Events(app), "D_RV_Load"), 2);
}

TEST(RewardedVideo, ACoinVideoPaysThreeHundredDiamondsOnce) {
  AppDriver app(OnGame1());
  UntilVideoLoaded(app);
  const int before = GM::GetInstance().diamond;
  int answers = 0;
  // A completed answer adds 1 and any other adds 100, so the sum tells the cases apart: 1 is one
  // completed answer, 2 is a repeated one, 101 is one of both kinds.
  AdSeams::ShowRewardedVideo(ADType::COIN, [&answers](bool completed) { answers += completed ? 1 : 100; });
  app.Step(1);
  EXPECT_EQ(TextInTop("txt_reward"), "Reward: 300 diamonds");
  WatchToTheEnd(app);
  EXPECT_EQ(GM::GetInstance().diamond, before + InitializeAD::kCoinReward);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(TopDialog(), "");
  EXPECT_EQ(Count(Events(app), "D_RV_Show"), 1);
}

TEST(Interstitial, TheFirstWeightShowsNoneAndEveryLaterOneShowsOne) {
  AppDriver app(OnGame1());
  app.StepSeconds(1.6);
  AdSeams::AddInterstitialWeight();
  app.Step(2);
  EXPECT_EQ(TopDialog(), "") << "60 of 100";
  // Each round adds a single weight. The first brings the total to 120. For the second to show an
  // ad as well, at least 40 must be left after a show; a reset to 0 would give only 60.
  for (int round = 0; round < 2; ++round) {
    AdSeams::AddInterstitialWeight();
    app.Step(2);
    ASSERT_EQ(TopDialog(), "ADSimulator") << round;
    EXPECT_FALSE(InTop("btn_close")->ActiveSelf()) << "an interstitial runs its countdown";
    Wait(app, ADSimulator::kCountFrom + 0.1);
    app.Step(1);
    EXPECT_EQ(TextInTop("btn_skip/label"), "Skip");
    TapInTop(app, "btn_skip");
    app.Step(2);
    EXPECT_EQ(TopDialog(), "");
    // An interstitial has to be loaded before it can be shown, so the next round would find none
    // without this wait.
    Wait(app, 1.6);  // the next one loads
  }
  EXPECT_EQ(Count(Events(app), "D_Inter_Show"), 2);
}

}  // namespace
}  // namespace adse2e

namespace game1e2e {
namespace {

using adse2e::InTop;
using adse2e::TapInTop;
using adse2e::TextInTop;
using adse2e::TopDialog;

// Spends the only life on a tap that merges nothing, so the game ends and the continue offer is
// left on top. The caller should have a video loaded first if it means to press continue.
void LastLifeWithoutMerge(Game1Driver& game) {
  game.SetBoard(Unique(), {1, 0, 0, 0, 0});
  game.TapCell(12);
  game.Settle(2);
}

TEST(ContinueOfferVideo, CountsDownPaysOnceAndClosesOnlyTheOfferBeneath) {
  Game1Driver game;
  AppDriver& app = game.App();
  adse2e::UntilVideoLoaded(app);
  // Another dialog is open when the game ends: the offer opens above it.
  game.SetBoard(Unique(), {0, 0, 0, 0, 0});
  Utils::ShowConfirm(nullptr, "TXT_NO_74001", true);
  app.Step(15);
  game.Manager().GameOver();
  app.Step(15);
  ASSERT_EQ(TopDialog(), "finish");
  ASSERT_EQ(DialogManager::Instance()->Count(), 2u);
  TapInTop(app, "btn_continue");
  app.Step(1);
  ASSERT_EQ(TopDialog(), "ADSimulator");
  EXPECT_EQ(TextInTop("title"), "Advertisement");
  EXPECT_EQ(TextInTop("count/txt_count"), "5");
  EXPECT_FALSE(InTop("btn_skip")->ActiveSelf());
  // The display starts at 5 and drops by one a second, so five steps of 1 s end at 0.
  for (const char* shown : {"4", "3", "2", "1", "0"}) {
    app.StepSeconds(1.0);
    EXPECT_EQ(TextInTop("count/txt_count"), shown);
  }
  // With the 5 s above, the video has been up for about 13 s. The next test shows the offer
  // running out within about 10.5 s of its own time, so it would be gone by now if its countdown
  // ran on.
  adse2e::Wait(app, 8.0);
  ASSERT_EQ(TopDialog(), "ADSimulator") << "the offer's countdown holds while the video plays";
  TapInTop(app, "btn_skip");
  app.Step(2);
  EXPECT_EQ(TopDialog(), "confirm") << "the simulator and the offer are closed, nothing else";
  // Three dialogs were open: the confirm, the offer and the simulator. A count of 1 shows that
  // exactly two were closed.
  EXPECT_EQ(DialogManager::Instance()->Count(), 1u);
  EXPECT_EQ(game.Lives(), 5);
  EXPECT_EQ(GM::GetInstance().DieThree(), 1);
  EXPECT_EQ(adse2e::Count(adse2e::Events(app), "D_RV_Show"), 1);
}

TEST(ContinueOfferVideo, ClosedEarlyItPaysNothingAndTheCountdownGoesOn) {
  Game1Driver game;
  AppDriver& app = game.App();
  adse2e::UntilVideoLoaded(app);
  LastLifeWithoutMerge(game);
  app.StepSeconds(4.0);
  TapInTop(app, "btn_continue");
  ASSERT_EQ(TopDialog(), "ADSimulator");
  // This second passes under the video and must not count against the offer, which has used about
  // 4 s so far.
  app.StepSeconds(1.0);
  TapInTop(app, "btn_close");
  EXPECT_EQ(TopDialog(), "finish");
  // The offer's own clock is now at about 4 + 5 = 9 s and it is still open; 1.5 s more makes 10.5
  // s and it is gone. A countdown restarted by the video would stand at only 6.5 s then and the
  // offer would still be there.
  app.StepSeconds(5.0);
  EXPECT_EQ(TopDialog(), "finish") << "the countdown went on from where it held";
  app.StepSeconds(1.5);
  EXPECT_EQ(TopDialog(), "G00102");
  EXPECT_EQ(game.Lives(), 0);
}

}  // namespace
}  // namespace game1e2e

namespace adse2e {
namespace {

TEST(OlderAdPath, ShowWinAdsPlaysTheSimulatorAndAnswersTheReceiverOnTheWinChannel) {
  AppDriver app(OnGame1());
  app.Step(2);
  // Both calls below pass both callbacks, so ending with 1 and 1 shows that the watched video
  // called only the first and the closed one only the second.
  int finished = 0, cancelled = 0;
  EXPECT_TRUE(AdsUtil::isRewardAdsLoaded());
  EXPECT_FALSE(AdsUtil::isInsertAdsLoaded());
  AdsUtil::showRewardAds([&] { ++finished; }, [&] { ++cancelled; });
  app.Step(1);
  WatchToTheEnd(app);
  EXPECT_EQ(TopDialog(), "");
  AdsUtil::showRewardISAds([&] { ++finished; }, [&] { ++cancelled; });
  // The tap goes to the button's current position, so the dialog has to finish popping in first.
  // The first call needs no such wait because its countdown is far longer.
  app.StepSeconds(0.35);  // popped in
  ASSERT_EQ(TopDialog(), "ADSimulator");
  TapInTop(app, "btn_close");
  EXPECT_EQ(TopDialog(), "");
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(cancelled, 1);
}

}  // namespace
}  // namespace adse2e
