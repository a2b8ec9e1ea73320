// The desktop stand-ins: timed notifications, ad loads and shows, the bridge registry.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "monetisation/NativeBridge.h"
#include "platform/Settings.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/DesktopSdks.h"
#include "platform/sdk/OfferwallSdk.h"
#include "platform/sdk/SdkTimeline.h"

namespace {

using sdk::AdKind;

TEST(SdkTimeline, ACallIsDueAfterItsDelayAndNeverInTheTickThatMadeIt) {
  sdk::SdkTimeline timeline;
  std::vector<std::string> seen;
  timeline.After(0.5, [&] { seen.push_back("half"); });
  timeline.After(0.1, [&] {
    seen.push_back("tenth");
    // Made while a tick is running: even with no delay it has to wait for the next one, so a call
    // that keeps renewing itself cannot hold a tick forever.
    timeline.After(0, [&] { seen.push_back("made in a tick"); });
  });
  timeline.Tick(0.05);
  EXPECT_TRUE(seen.empty());
  // The two steps add up to 0.1, and a call is due once its full delay has passed.
  timeline.Tick(0.05);
  EXPECT_EQ(seen, (std::vector<std::string>{"tenth"}));
  timeline.Tick(0.4);
  // Calls run by due time and not by the order they were made: the nested one was due at 0.1,
  // before "half" at 0.5, though it was added last.
  EXPECT_EQ(seen, (std::vector<std::string>{"tenth", "made in a tick", "half"}));
  EXPECT_EQ(timeline.Pending(), 0u);
}

// Records what the SDK tells the game and what it asks the screen to show.
struct AdRecorder : sdk::AdPresenter {
  std::vector<std::string> said;
  // The SDK's answer function for the ad on screen, held here until the test plays the viewer.
  std::function<void(bool)> fullScreen;
  bool banner = false;

  // The functions write into this recorder, so it has to live as long as the SDK may call them.
  // The code and text of a failed load are dropped; only the placement is noted.
  sdk::AdListener Listener() {
    sdk::AdListener l;
    l.loaded = [this](const std::string& p) { said.push_back("loaded " + p); };
    l.loadFailed = [this](const std::string& p, int, const std::string&) { said.push_back("failed " + p); };
    l.shown = [this](const std::string& p) { said.push_back("shown " + p); };
    l.showFailed = [this](const std::string& p) { said.push_back("show failed " + p); };
    l.rewarded = [this](const std::string& p) { said.push_back("rewarded " + p); };
    l.closed = [this](const std::string& p) { said.push_back("closed " + p); };
    return l;
  }
  void ShowBanner() override { banner = true; }
  void HideBanner() override { banner = false; }
  // Stores the answer instead of calling it, so the ad stays open until the test says whether it
  // was watched.
  void ShowFullScreen(AdKind, std::function<void(bool)> finished) override { fullScreen = std::move(finished); }
};

class AdSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sets the delay the tests count on: ticks of 1.4 and 0.1 fall just before and on it.
    platform::Settings::Set({{"ads", {{"loadDelaySeconds", 1.5}}}});
    ads.SetPresenter(&screen);
    ads.Init("app", "key");
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo}) ads.SetListener(kind, screen.Listener());
  }
  // Declared before the ads object, which is built on it and must not outlive it.
  sdk::SdkTimeline timeline;
  sdk::AdSdk ads{timeline};
  AdRecorder screen;
};

TEST_F(AdSdkTest, ALoadReportsAfterItsDelayAndABannerAskedForEarlierShowsThen) {
  ads.Load(AdKind::Banner, "b");
  // A banner asked for too early is remembered and shown when its load is done. A rewarded video
  // in the same position fails at once, as the test further down shows.
  ads.Show(AdKind::Banner, "b");
  timeline.Tick(1.4);
  EXPECT_TRUE(screen.said.empty());
  EXPECT_FALSE(screen.banner);
  timeline.Tick(0.1);
  EXPECT_EQ(screen.said, (std::vector<std::string>{"loaded b", "shown b"}));
  EXPECT_TRUE(screen.banner);
  ads.CloseBanner();
  EXPECT_FALSE(screen.banner);
  EXPECT_EQ(screen.said.back(), "closed b");
}

TEST_F(AdSdkTest, TheFailingSettingFailsEveryLoad) {
  // Replaces the settings after Init has run, so the outcome of a load depends on the settings at
  // the time of the load.
  platform::Settings::Set({{"ads", {{"loadDelaySeconds", 1.0}, {"failLoads", true}}}});
  ads.Load(AdKind::RewardedVideo, "v");
  timeline.Tick(1.0);
  EXPECT_EQ(screen.said, (std::vector<std::string>{"failed v"}));
  EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));
}

TEST_F(AdSdkTest, ARewardedVideoWatchedToTheEndRewardsThenClosesAndOneClosedEarlyOnlyCloses) {
  ads.Show(AdKind::RewardedVideo, "v");
  EXPECT_EQ(screen.said, (std::vector<std::string>{"show failed v"})) << "nothing loaded yet";
  // Both outcomes run on the same ads object, so the second pass also shows that a new load works
  // after a finished show.
  for (bool watched : {true, false}) {
    screen.said.clear();
    ads.Load(AdKind::RewardedVideo, "v");
    timeline.Tick(1.5);
    ads.Show(AdKind::RewardedVideo, "v");
    ASSERT_TRUE(screen.fullScreen);
    // Taken out of the recorder so that the same answer can be given twice.
    auto finished = std::move(screen.fullScreen);
    finished(watched);
    finished(watched);  // a second answer of the screen changes nothing
    if (watched) {
      // The reward comes before the close, so a game that decides on closing already knows whether
      // it was earned.
      EXPECT_EQ(screen.said, (std::vector<std::string>{"loaded v", "shown v", "rewarded v", "closed v"}));
    } else {
      EXPECT_EQ(screen.said, (std::vector<std::string>{"loaded v", "shown v", "closed v"}));
    }
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo)) << "a shown ad is used up";
  }
}

TEST(AndroidBridge, AnUnknownClassOrMethodIsRefusedAndAKnownOneAnswers) {
  // The bridge is shared by the whole process, and its count of refusals is expected to start at 0
  // here.
  sdk::AndroidBridge& bridge = sdk::DesktopSdks::Get().bridge;
  bool loaded = false;
  // The result tells whether the call was accepted; the method's own answer comes back through the
  // last argument.
  EXPECT_TRUE(NativeBridge::CallAndroiSDKdFunc("FacebookHelper", "isRewardVedioAdLoaded", loaded));
  EXPECT_TRUE(loaded);
  EXPECT_EQ(bridge.Refused(), 0);
  int result = -1;
  EXPECT_FALSE(NativeBridge::CallAndroiSDKdFunc("NoSuchHelper", "share", result));
  EXPECT_EQ(bridge.Refused(), 1);
  EXPECT_FALSE(NativeBridge::CallAndroiSDKdFunc("FacebookHelper", "noSuchMethod", result));
  // Here it is the static method that is unknown, and in the next call the object, though the
  // class is known in both. Each link of the chain is checked, and each failure counts once: 1 + 3
  // = 4.
  EXPECT_FALSE(NativeBridge::CallAndroidMethodFunc("quarn.sdk.bridgelib", "FacebookHelper", "noSuchStatic", "share", result));
  EXPECT_FALSE(NativeBridge::CallAndroidObjectFunc("quarn.sdk.bridgelib", "FacebookHelper", "instance", "share", result));
  EXPECT_EQ(bridge.Refused(), 4);
  EXPECT_EQ(result, -1) << "a refused call leaves the output alone";
  EXPECT_TRUE(NativeBridge::CallAndroidMethodFunc("quarn.sdk.bridgelib", "FacebookHelper", "getInstance", "share", result));
  // The starting value was -1, so 0 proves that the accepted call wrote its answer.
  EXPECT_EQ(result, 0);
}

TEST(AttributionSdk, TheAnswerComesFromTheSettingOrTheOverrideAFrameLater) {
  struct Case {
    const char* setting;
    std::optional<std::string> override;
    std::string expected;
  };
  // An unknown word in the setting counts as a failure rather than as one of the two answers. The
  // last case sets both sources, and the override wins over the setting.
  for (const Case& c : {Case{"organic", std::nullopt, "success Organic"}, Case{"non-organic", std::nullopt, "success Non-organic"},
                        Case{"fail", std::nullopt, "failure"}, Case{"garbage", std::nullopt, "failure"},
                        Case{"organic", std::string("non-organic"), "success Non-organic"}}) {
    platform::Settings::Set({{"attribution", {{"conversion", c.setting}}}});
    // A new timeline per case, so that no answer of the case before can still arrive.
    sdk::SdkTimeline timeline;
    sdk::AttributionSdk attribution(timeline);
    attribution.SetConversionOverride(c.override);
    std::string answer;
    sdk::ConversionListener listener;
    listener.success = [&](const std::string& data) {
      // The search includes the quotes and the capital letter, so "Non-organic" does not match.
      answer = data.find("\"Organic\"") != std::string::npos ? "success Organic" : "success Non-organic";
    };
    listener.failure = [&](const std::string&) { answer = "failure"; };
    attribution.RequestConversionData("receiver", listener);
    // A tick of no length still counts as the frame of the request, and the answer must not come
    // in it. The six ticks that follow add up to 0.1 seconds, by which time it has to be there.
    timeline.Tick(0);
    EXPECT_EQ(answer, "") << c.setting << ": never in the frame of the request";
    timeline.Tick(1.0 / 60);
    timeline.Tick(1.0 / 60);
    timeline.Tick(1.0 / 60);
    timeline.Tick(1.0 / 60);
    timeline.Tick(1.0 / 60);
    timeline.Tick(1.0 / 60);
    EXPECT_EQ(answer, c.expected) << c.setting;
  }
}

TEST(OfferwallSdk, HasNoOffers) {
  sdk::OfferwallSdk offerwall;
  std::vector<std::string> said;
  sdk::OfferwallListener listener;
  listener.available = [&](bool available) { said.push_back(available ? "available" : "unavailable"); };
  listener.showFailed = [&](const std::string& error) { said.push_back(error); };
  offerwall.Init("key", "offerwall");
  offerwall.Subscribe(listener);
  offerwall.ShowOfferwall();
  // "unavailable" reaches the listener although it subscribed only after Init, and showing the
  // wall then reports an error. Neither needs a tick.
  EXPECT_EQ(said, (std::vector<std::string>{"unavailable", "no offers"}));
}

}  // namespace
