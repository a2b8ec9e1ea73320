// The rate-us prompt after the second money reward, the star-rating dialog with its two
// paths, and the screenshots of the ad layer's screens.
#include <gtest/gtest.h>

#include "core/AdSeams.h"
#include "e2e/ads/AdsDriver.h"
#include "monetisation/FeedbackField.h"
#include "monetisation/InitializeAD.h"
#include "monetisation/MonetisationSetup.h"
#include "monetisation/RateMe.h"
#include "monetisation/inputs.h"
#include "platform/KeyValueStore.h"
#include "platform/Settings.h"
#include "platform/Singletons.h"
#include "platform/ui/Canvas.h"

namespace adse2e {
namespace {

AppOptions OnGame1() {
  AppOptions options;
  options.scene = "game1";
  return options;
}

// Records the outside addresses the game opens; `opens` says whether a program took them.
struct Addresses {
  // Installs a global handler that holds this object's address. The object is declared before the
  // AppDriver in each test, so it is destroyed after the app and outlives any address the app
  // opens.
  explicit Addresses(bool opens = true) {
    MonetisationSetup::OpenUrlHandle = [this, opens](const std::string& url) {
      opened.push_back(url);
      return opens;
    };
  }
  // Clears the handler so that it cannot call into a destroyed object in a later test.
  ~Addresses() { MonetisationSetup::OpenUrlHandle = nullptr; }
  std::vector<std::string> opened;
};

// Shows one rewarded video of the MONEY kind from loading to its end. No callback is passed, so
// whatever follows comes from the ad layer's own handling of the reward.
void MoneyVideo(AppDriver& app) {
  UntilVideoLoaded(app);
  AdSeams::ShowRewardedVideo(ADType::MONEY, nullptr);
  app.Step(1);
  WatchToTheEnd(app);
}

TEST(RateUs, TheSecondMoneyRewardOpensThePromptOnceAndItsRateOpensTheStorePage) {
  Addresses addresses;
  AppDriver app(OnGame1());
  UntilVideoLoaded(app);
  MoneyVideo(app);
  EXPECT_EQ(TopDialog(), "");
  MoneyVideo(app);
  app.Step(2);
  ASSERT_EQ(TopDialog(), "RateMask");
  EXPECT_EQ(TextInTop("title"), "Like the game?");
  Shot(app, "rate-us-prompt");
  TapInTop(app, "btn_rate");
  app.StepSeconds(0.4);
  EXPECT_EQ(TopDialog(), "");
  EXPECT_EQ(addresses.opened, std::vector<std::string>{platform::Settings::GetString("store.url")});
  // Three more rewards must neither bring the prompt back nor push the stored count past its cap.
  for (int i = 0; i < 3; ++i) MoneyVideo(app);
  app.Step(2);
  EXPECT_EQ(TopDialog(), "") << "shown once per installation";
  EXPECT_EQ(app.Get().Store().GetInt(InitializeAD::kRateCountKey, 0), InitializeAD::kRateCountCap);
}

TEST(StarRating, FewStarsOpenTheFeedbackFieldWhoseSendMailsTheText) {
  Addresses addresses;
  AppDriver app(OnGame1());
  app.Step(2);
  inputs::Show();
  app.Step(15);
  Shot(app, "star-dialog");
  // The digit key stands in for a tap on the third star. With three stars the row of stars gives
  // way to the text field.
  app.PressKey(ui::DigitKey(3));
  app.StepSeconds(0.4);
  ui::View* field = InTop("InputField");
  ASSERT_TRUE(field && field->ActiveInHierarchy());
  EXPECT_FALSE(InTop("stars/star1")->ActiveSelf());
  TapInTop(app, "InputField/btn_send");
  EXPECT_TRUE(addresses.opened.empty()) << "nothing to send yet";
  EXPECT_FALSE(InTop("think")->ActiveSelf());
  app.Get().Canvas().GetInput().TextInput("Too hard & slow");
  app.Step(1);
  // Backspace removes the final "w" and the next input puts it back with an exclamation mark, so
  // the text ends as "Too hard & slow!". This shows that typing continues after the deletion.
  app.PressKey(ui::Key::Backspace);
  app.Get().Canvas().GetInput().TextInput("w!");
  app.Step(1);
  EXPECT_EQ(InTop("InputField/box")->GetComponent<FeedbackField>()->Text(), "Too hard & slow!");
  Shot(app, "star-dialog-feedback");
  TapInTop(app, "InputField/btn_send");
  ASSERT_EQ(addresses.opened.size(), 1u);
  // The text is percent-encoded: a space becomes %20, the ampersand %26 and the exclamation mark
  // %21. A bare ampersand would end the body field of a mailto address and cut the message short.
  EXPECT_EQ(addresses.opened[0], "mailto:feedback@numbrook.invalid?body=Too%20hard%20%26%20slow%21");
  EXPECT_TRUE(InTop("think")->ActiveSelf());
  EXPECT_EQ(TextInTop("think/outputl"), "Too hard & slow!");
  app.StepSeconds(2.1);
  EXPECT_EQ(TopDialog(), "");
}

// The handler records the address but reports that no program took it. One attempt is therefore
// counted, while the dialog keeps the field and its text so the player loses nothing.
TEST(StarRating, WithoutAMailProgramTheTextStaysAndNoThanksAreShown) {
  Addresses addresses(/*opens=*/false);
  AppDriver app(OnGame1());
  app.Step(2);
  inputs::Show();
  app.Step(2);
  TapInTop(app, "stars/star2");
  app.StepSeconds(0.4);
  app.Get().Canvas().GetInput().TextInput("hello");
  app.Step(1);
  TapInTop(app, "InputField/btn_send");
  EXPECT_EQ(addresses.opened.size(), 1u);
  EXPECT_FALSE(InTop("think")->ActiveSelf());
  EXPECT_TRUE(InTop("InputField")->ActiveInHierarchy());
  EXPECT_EQ(InTop("InputField/box")->GetComponent<FeedbackField>()->Text(), "hello");
}

TEST(StarRating, FourOrFiveStarsOpenTheRatingPageAndThankThePlayer) {
  for (int stars : {4, 5}) {
    Addresses addresses;
    AppOptions options = OnGame1();
    // A folder for each star count keeps what the first round stored away from the second.
    options.dataDir = testsupport::TempDir() / std::to_string(stars);
    AppDriver app(options);
    app.Step(2);
    inputs::Show();
    app.Step(2);
    TapInTop(app, "stars/star" + std::to_string(stars));
    EXPECT_TRUE(InTop("stars/star" + std::to_string(stars) + "/press")->ActiveSelf());
    app.StepSeconds(0.4);
    EXPECT_EQ(addresses.opened, std::vector<std::string>{platform::Settings::GetString("store.ratingUrl")}) << stars;
    EXPECT_TRUE(InTop("think")->ActiveSelf());
    // The view exists but stays hidden, since the feedback field is only for low ratings.
    EXPECT_FALSE(InTop("InputField")->ActiveInHierarchy());
    platform::Singletons::ResetAll();
  }
}

TEST(AdScreens, Screenshots) {
  AppDriver app(OnGame1());
  UntilVideoLoaded(app);
  app.Step(30);
  Shot(app, "banner-game1");
  AdSeams::ShowRewardedVideo(ADType::COIN, nullptr);
  // Two seconds in, the countdown is still running; another 3.5 bring the overlay to its claim
  // state for the last picture. The body asserts nothing itself and is there for the images.
  app.StepSeconds(2.0);
  Shot(app, "ad-overlay-countdown");
  Wait(app, 3.5);
  app.Step(2);
  Shot(app, "ad-overlay-claim");
}

}  // namespace
}  // namespace adse2e
