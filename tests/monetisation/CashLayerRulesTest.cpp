// The cash layer's tables by balance (gem odds, offers, the Game 2 coin), the stored
// balance's rule, and the launch's go-ahead, without a screen.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/StoredKeys.h"
#include "monetisation/ModADDgem.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/StoredKeyRules.h"
#include "support/TestSupport.h"

namespace {

// Drives the balance tables with values on and just beside their limits, then the reading of a
// stored balance whatever type lies under its key. DefineRules has to run before the storage
// checks, as it registers the rule for the balance key. Whatever is no amount reads as 0 and is
// logged, while a finite amount that is too large is cut to the maximum.
TEST(CashLayerTables, GemOddsOffersAndTheCoinStepFollowTheBalanceAtTheirBoundaries) {
  struct Case {
    float balance;
    int gemLimit;
    float offerLow, offerHigh;
  };
  // An upper limit belongs to its own band: 10 still gets the first offer and 10.01 the second,
  // and 75 still has a gem limit of 51 where 75.5 has 11. The two tables change at different
  // balances, so 10.01 moves the offer and leaves the limit at 101.
  for (const Case& c : {Case{0, 101, 2.0f, 2.5f}, Case{10, 101, 2.0f, 2.5f}, Case{10.01f, 101, 1.0f, 1.2f},
                        Case{40, 101, 1.0f, 1.2f}, Case{41, 51, 0.5f, 0.6f}, Case{50, 51, 0.5f, 0.6f},
                        Case{60, 51, 0.3f, 0.36f}, Case{70, 51, 0.15f, 0.18f}, Case{75, 51, 0.05f, 0.06f},
                        Case{75.5f, 11, 0.01f, 0.02f}, Case{90, 11, 0.01f, 0.02f}, Case{90.5f, 3, 0.01f, 0.02f}}) {
    EXPECT_EQ(ModADDgem::GemLimit(c.balance), c.gemLimit) << c.balance;
    const auto [low, high] = ModADDgem::OfferRange(c.balance);
    EXPECT_FLOAT_EQ(low, c.offerLow) << c.balance;
    EXPECT_FLOAT_EQ(high, c.offerHigh) << c.balance;
  }
  struct Coin {
    float shown, step;
  };
  // The step goes by the amount as shown with two decimals: 89.994 shows as 89.99 and keeps 0.1,
  // while 89.996 shows as 90.00 and already gets 0.01.
  for (const Coin& c : {Coin{0, 0.1f}, Coin{89.99f, 0.1f}, Coin{89.994f, 0.1f}, Coin{89.996f, 0.01f}, Coin{90, 0.01f},
                        Coin{500, 0.01f}}) {
    EXPECT_FLOAT_EQ(ModADDgem::CoinStep(c.shown), c.step) << c.shown;
  }
}

TEST(CashLayerStore, TheBalanceKeyHasAStoredRuleThatRefusesWhatIsNoAmount) {
  StoredKeys::DefineRules();
  ASSERT_TRUE(platform::StoredKeyRules::HasRule(ModADDgem::kBalanceKey));
  platform::KeyValueStore& store = testsupport::Store();
  struct Case {
    float stored, read;
  };
  // 3e38 is finite and is cut to the maximum, but infinity is refused and reads as 0. Even -0.01
  // is refused, so the limit lies at zero itself.
  for (const Case& c : {Case{12.5f, 12.5f}, Case{0, 0}, Case{3e38f, ModADDgem::kMaxBalance}, Case{-5, 0}, Case{-0.01f, 0},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{std::numeric_limits<float>::infinity(), 0}}) {
    store.SetFloat(ModADDgem::kBalanceKey, c.stored);
    // The exact comparison also catches a NaN that slips through, since NaN equals nothing.
    EXPECT_EQ(ModADDgem::ReadBalance(), c.read) << c.stored;
  }
}

// Each refused value is named by one log line, whichever path (the store's rule or the
// layer's own reading of an int or a text) refused it.
TEST(CashLayerStore, AnythingElseUnderTheKeyReadsAsZeroWithOneLogLine) {
  StoredKeys::DefineRules();
  platform::KeyValueStore& store = testsupport::Store();
  struct Case {
    const char* name;
    std::function<void()> write;
    float read;
  };
  // The same bad amounts come as text, int and float because each type is read in its own way.
  // "1.5x" shows that a number followed by other characters is not taken for its leading part.
  const Case cases[] = {
      {"text nan", [&] { store.SetString(ModADDgem::kBalanceKey, "nan"); }, 0},
      {"text abc", [&] { store.SetString(ModADDgem::kBalanceKey, "abc"); }, 0},
      {"text -5", [&] { store.SetString(ModADDgem::kBalanceKey, "-5"); }, 0},
      {"text inf", [&] { store.SetString(ModADDgem::kBalanceKey, "inf"); }, 0},
      {"text 1.5x", [&] { store.SetString(ModADDgem::kBalanceKey, "1.5x"); }, 0},
      {"int -5", [&] { store.SetInt(ModADDgem::kBalanceKey, -5); }, 0},
      {"float -5", [&] { store.SetFloat(ModADDgem::kBalanceKey, -5.0f); }, 0},
      {"float nan", [&] { store.SetFloat(ModADDgem::kBalanceKey, std::nanf("")); }, 0},
  };
  for (const Case& c : cases) {
    // All cases use one key, so reports remembered from the case before could keep this one
    // silent.
    platform::StoredKeyRules::ForgetReports();
    c.write();
    // Attached after the write, so only what the read logs is counted.
    auto log = platform::LogCapture::Attach();
    EXPECT_EQ(ModADDgem::ReadBalance(), c.read) << c.name;
    log->Detach();
    size_t naming = 0;
    // Counts only lines that name the key; other log lines do not disturb the result.
    for (const std::string& line : log->Lines()) naming += line.find(ModADDgem::kBalanceKey) != std::string::npos ? 1 : 0;
    EXPECT_EQ(naming, 1u) << c.name;
  }
  // A hand-written amount that is one reads as it is, without a word.
  struct Kept {
    const char* name;
    std::function<void()> write;
    float read;
  };
  // The last one is above the maximum: it is cut without a log line, since it still is an amount.
  for (const Kept& k : {Kept{"text 12.5", [&] { store.SetString(ModADDgem::kBalanceKey, "12.5"); }, 12.5f},
                        Kept{"int 7", [&] { store.SetInt(ModADDgem::kBalanceKey, 7); }, 7.0f},
                        Kept{"text 1e20", [&] { store.SetString(ModADDgem::kBalanceKey, "1e20"); }, ModADDgem::kMaxBalance}}) {
    k.write();
    auto log = platform::LogCapture::Attach();
    EXPECT_EQ(ModADDgem::ReadBalance(), k.read) << k.name;
    log->Detach();
    // Stricter than the count above: no line at all may appear, not even one about something else.
    EXPECT_TRUE(log->Lines().empty()) << k.name;
  }
}

}  // namespace
