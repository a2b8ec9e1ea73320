// The advertising seams: a video completes at once until a handler is installed, then
// every request reaches the handler with its kind, and a reset drops the handler.
#include <gtest/gtest.h>

#include "core/AdSeams.h"
#include "platform/Singletons.h"

TEST(AdSeams, WithoutTheLayerAVideoCompletesAtOnceAndTheCountDoesNothing) {
  int completed = 0;
  AdSeams::ShowRewardedVideo(ADType::COIN, [&](bool done) { completed += done ? 1 : 100; });
  EXPECT_EQ(completed, 1);
  AdSeams::AddInterstitialWeight();
  AdSeams::ShowRewardedVideo(ADType::LIVE, nullptr);
}

TEST(AdSeams, InstalledHandlersTakeEveryRequestUntilReset) {
  ADType seen = ADType::COIN;
  AdSeams::VideoDone pending;
  int weights = 0;
  AdSeams::SetVideoHandler([&](ADType type, AdSeams::VideoDone done) {
    seen = type;
    pending = std::move(done);
  });
  AdSeams::SetInterstitialHandler([&] { ++weights; });

  bool result = true;
  AdSeams::ShowRewardedVideo(ADType::MONEY, [&](bool done) { result = done; });
  EXPECT_EQ(seen, ADType::MONEY);
  ASSERT_TRUE(pending);
  pending(false);
  EXPECT_FALSE(result);
  AdSeams::AddInterstitialWeight();
  EXPECT_EQ(weights, 1);

  platform::Singletons::ResetAll();
  int completed = 0;
  AdSeams::ShowRewardedVideo(ADType::COIN, [&](bool done) { completed += done; });
  EXPECT_EQ(completed, 1);
}
