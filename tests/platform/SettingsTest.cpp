// Settings: defaults, the user's override as a merge, and a malformed override.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

using platform::Settings;

namespace {
// Writes small settings files into the test's folder, loads them and reads values back by dotted
// path. Load takes the defaults first and the user's override second, where an empty path means no
// override. The loaded settings are shared by the whole process, so each test loads its own before
// it reads. A bad override costs one log line and leaves the defaults in force, while unusable
// defaults throw.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// {"a":{"a":...1...}}, `depth` objects deep.
std::string Nested(int depth) {
  // Nested(2) gives {"a":{"a":1}}.
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  text += "1";
  text.append(static_cast<size_t>(depth), '}');
  return text;
}
}  // namespace

TEST(Settings, TheUserOverrideReplacesOnlyWhatItNames) {
  const auto dir = testsupport::TempDir();
  Write(dir / "defaults.json", R"({"store": {"url": "https://a"}, "ads": {"appKey": "K1", "delay": 1.5}})");
  // The override names one key inside "ads". The delay beside it must survive, so objects are
  // merged and not replaced whole.
  Write(dir / "user.json", R"({"ads": {"appKey": "K2"}})");
  Settings::Load(dir / "defaults.json", dir / "user.json");
  EXPECT_EQ(Settings::GetString("store.url"), "https://a");
  EXPECT_EQ(Settings::GetString("ads.appKey"), "K2");
  EXPECT_EQ(Settings::GetDouble("ads.delay"), 1.5);
  EXPECT_EQ(Settings::GetString("ads.missing", "d"), "d");
  EXPECT_EQ(Settings::GetInt("store.url", 4), 4) << "another kind reads as the default";
  // The path goes on below a string, which has no members, and so ends at the default.
  EXPECT_EQ(Settings::GetString("store.url.deeper", "d"), "d");
}

TEST(Settings, AMalformedOverrideLogsOneLineWithoutItsTextAndKeepsTheDefaults) {
  const auto dir = testsupport::TempDir();
  Write(dir / "defaults.json", R"({"ads": {"appKey": "DEFAULT-KEY"}})");
  // The stray word after the key breaks the syntax. The JSON library's own error text quotes what
  // it read last, so passing it on could put the file's contents into the log.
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
  // Only presence is checked, so the shipped values can change without touching this test.
  for (const char* path : {"store.url", "feedback.mail", "ads.appId", "ads.appKey", "attribution.devKey", "offerwall.appKey"}) {
    EXPECT_FALSE(Settings::GetString(path).empty()) << path;
  }
}

TEST(Settings, ABadOverrideFallsBackWithOneLineNamingTheFileAndThePositionOnly) {
  const auto dir = testsupport::TempDir();
  Write(dir / "defaults.json", R"({"ads": {"appKey": "DEFAULT-KEY", "count": 3}})");
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  // 1e400 exceeds the largest double, about 1.8e308. The byte positions follow from the limit of
  // 64 levels: the 65th "[" is byte 65, while each object level takes the five bytes {"a": and so
  // the 65th brace is byte 64 * 5 + 1 = 321.
  const Case cases[] = {
      {"a number too large", R"({"ads": {"appKey": 1e400}})", "holds a number out of range at byte"},
      {"a secret written as a number", R"({"ads": {"appKey": 7777777777777777777777777e999}})", "out of range at byte"},
      {"arrays nested 500,000 deep", std::string(500'000, '[') + std::string(500'000, ']'), "nests deeper than 64 levels at byte 65"},
      {"objects nested 150,000 deep", Nested(150'000), "nests deeper than 64 levels at byte 321"},
      {"not JSON", "SECRET-KEY-123 oops", "does not parse at byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir / "user.json", c.text);
    // A fresh capture for each case makes the count of one line apply to this load alone.
    auto log = platform::LogCapture::Attach();
    EXPECT_NO_THROW(Settings::Load(dir / "defaults.json", dir / "user.json"));
    log->Detach();
    EXPECT_EQ(Settings::GetString("ads.appKey"), "DEFAULT-KEY") << "the defaults hold";
    ASSERT_EQ(log->Lines().size(), 1u);
    const std::string line = log->Lines()[0];
    EXPECT_NE(line.find((dir / "user.json").string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    // Every case is searched for all the tokens; the log may name the file and the position but
    // quote nothing from the text.
    for (const char* token : {"1e400", "7777", "SECRET", "[[["}) EXPECT_EQ(line.find(token), std::string::npos) << line;
  }
}

TEST(Settings, AFolderOrAMissingFileNamesThePath) {
  const auto dir = testsupport::TempDir();
  Write(dir / "defaults.json", R"({"n": 1})");
  // A folder takes the override's name, so the path exists but cannot be read as a file.
  std::filesystem::create_directory(dir / "user.json");
  auto log = platform::LogCapture::Attach();
  Settings::Load(dir / "defaults.json", dir / "user.json");
  log->Detach();
  ASSERT_EQ(log->Lines().size(), 1u);
  EXPECT_NE(log->Lines()[0].find((dir / "user.json").string() + " is not a file"), std::string::npos) << log->Lines()[0];
  std::filesystem::create_directory(dir / "defaults-folder.json");
  try {
    // Here the folder stands in the place of the defaults. With nothing left to fall back on, Load
    // throws instead of logging.
    Settings::Load(dir / "defaults-folder.json", {});
    FAIL() << "the shipped defaults must be there";
  } catch (const platform::ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("defaults-folder.json"), std::string::npos) << e.what();
  }
}

TEST(Settings, AWholeNumberBeyondIntReadsAsTheDefault) {
  const auto dir = testsupport::TempDir();
  // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1, and the negative one -1. The
  // default 5 tells a refusal from such a cut.
  Write(dir / "defaults.json", R"({"big": 4294967297, "negative": -4294967297, "fits": -12})");
  Settings::Load(dir / "defaults.json", {});
  EXPECT_EQ(Settings::GetInt("big", 5), 5);
  EXPECT_EQ(Settings::GetInt("negative", 5), 5);
  EXPECT_EQ(Settings::GetInt("fits", 5), -12);
}
