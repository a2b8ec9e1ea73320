// Settings: defaults, the user's override as a merge, and a malformed override.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

using platform::Settings;

namespace {
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
}  // namespace

TEST(Settings, TheUserOverrideReplacesOnlyWhatItNames) {
  const auto dir = testsupport::TempDir();
  Write(dir / "defaults.json", R"({"store": {"url": "https://a"}, "ads": {"appKey": "K1", "delay": 1.5}})");
  Write(dir / "user.json", R"({"ads": {"appKey": "K2"}})");
  Settings::Load(dir / "defaults.json", dir / "user.json");
  EXPECT_EQ(Settings::GetString("store.url"), "https://a");
  EXPECT_EQ(Settings::GetString("ads.appKey"), "K2");
  EXPECT_EQ(Settings::GetDouble("ads.delay"), 1.5);
  EXPECT_EQ(Settings::GetString("ads.missing", "d"), "d");
  EXPECT_EQ(Settings::GetInt("store.url", 4), 4) << "another kind reads as the default";
  EXPECT_EQ(Settings::GetString("store.url.deeper", "d"), "d");
}

TEST(Settings, AMalformedOverrideLogsOneLineWithoutItsTextAndKeepsTheDefaults) {
  const auto dir = testsupport::TempDir();
  Write(dir / "defaults.json", R"({"ads": {"appKey": "DEFAULT-KEY"}})");
  Write(dir / "user.json", R"({"ads": {"appKey": "SECRET-KEY-123" oops}})");
  auto log = platform::LogCapture::Attach();
  Settings::Load(dir / "defaults.json", dir / "user.json");
  log->Detach();
  EXPECT_EQ(Settings::GetString("ads.appKey"), "DEFAULT-KEY");
  ASSERT_EQ(log->Lines().size(), 1u);
  EXPECT_NE(log->Lines()[0].find("user.json"), std::string::npos);
  EXPECT_EQ(log->Lines()[0].find("SECRET"), std::string::npos) << "keys never reach the log";
}

TEST(Settings, TheShippedDefaultsHoldTheAddressesAndKeys) {
  Settings::Load(platform::Resources::Root() / "settings.json", {});
  for (const char* path : {"store.url", "feedback.mail", "ads.appId", "ads.appKey", "attribution.devKey", "offerwall.appKey"}) {
    EXPECT_FALSE(Settings::GetString(path).empty()) << path;
  }
}
