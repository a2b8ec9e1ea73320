// Attribution in the running game: the mode from the conversion answer, the events file of
// a session, and the keys of the settings kept out of the log.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "core/GM.h"
#include "e2e/ads/AdsDriver.h"
#include "e2e/game1/Game1Driver.h"

namespace adse2e {
namespace {

TEST(Attribution, TheConversionAnswerSetsTheModeAFrameOrMoreAfterStart) {
  struct Case {
    const char* conversion;
    bool modeA;
  };
  // A failed conversion answer has to end in mode A, just like an organic one.
  for (const Case& c : {Case{"organic", true}, Case{"non-organic", false}, Case{"fail", true}}) {
    std::vector<bool> applied;
    // The callback is kept in a variable because Remove needs the same one that was added.
    const Callback<bool> record(&applied, [&applied](bool modeA) { applied.push_back(modeA); });
    // The handler is added before the app exists, so an answer cannot slip past it however early
    // it comes.
    GM::ApplyModeHandle.Add(record);
    {
      AppOptions options;
      options.scene = "game1";
      options.attribution = c.conversion;
      // Each case gets its own data folder, so its events file starts empty and the count of one
      // mode event below holds.
      options.dataDir = testsupport::TempDir() / c.conversion;
      AppDriver app(options);
      app.Step(1);
      EXPECT_TRUE(applied.empty()) << c.conversion << ": no answer in the first frame";
      // Despite its name, IsBpackage1 returning true means mode A.
      EXPECT_TRUE(GM::IsBpackage1()) << "mode A until the answer";
      app.StepSeconds(0.3);
      // Comparing the whole vector checks the value and also that the handler ran exactly once.
      EXPECT_EQ(applied, std::vector<bool>{c.modeA}) << c.conversion;
      EXPECT_EQ(GM::IsBpackage1(), c.modeA) << c.conversion;
      EXPECT_EQ(Count(Events(app), c.modeA ? "A" : "B"), 1) << c.conversion;
    }
    // The handle is static and outlives the app, while the callback refers to this pass's vector.
    // It has to be removed before that vector goes out of scope.
    GM::ApplyModeHandle.Remove(record);
    // The reset comes after the driver's scope has closed, so the next case starts from fresh
    // singletons.
    platform::Singletons::ResetAll();
  }
}

TEST(Analytics, ASessionWritesItsAdAndGameEventsOneJsonObjectALine) {
  game1e2e::Game1Driver game;
  AppDriver& app = game.App();
  app.StepSeconds(1.6);
  game.SetBoard(game1e2e::Unique(), {1, 0, 0, 0, 0});
  game.TapCell(12);
  game.Settle(2);
  app.StepSeconds(2.3);
  TapInTop(app, "btn_no");
  app.Step(3);
  ASSERT_EQ(TopDialog(), "G00102");
  const auto events = Events(app);
  // These are lower bounds, since some events may be written more than once in a session.
  for (const char* name : {"D_Banner_Load", "D_Banner_Showed", "D_Inter_Load", "D_RV_Load", "A", "end-game"}) {
    EXPECT_GE(Count(events, name), 1) << name;
  }
  for (const auto& e : events) {
    EXPECT_TRUE(e.contains("time") && e["values"].is_object()) << e.dump();
    if (e["event"] == "end-game") {
      // The end-game event carries its own name as both the key and the value.
      EXPECT_EQ(e["values"], (nlohmann::json{{"end-game", "end-game"}}));
    }
    if (e["event"] == "D_RV_Load") {
      EXPECT_TRUE(e["values"].empty());
    }
  }
}

// The binary run as a user runs it, with keys of their own in the settings override.
TEST(Settings, KeysAndIdsNeverReachTheLogOrTheTerminal) {
  const auto home = testsupport::TempDir() / "home";
  std::filesystem::create_directories(home / "config/numbrook");
  // The settings below pick these by index, so the order matters. A string added here must also be
  // placed in the settings, or the final loop looks for something the program was never given.
  const std::vector<std::string> secrets = {"KEY0123456789abcdef0123456789abcdef", "A1234567890ABCD", "B1234567890ABCD",
                                            "I1234567890ABCD", "V1234567890ABCD", "DEVKEY-secret-attribution",
                                            "0a1b2c3d", "SLOT-secret-42"};
  // The stream is a temporary that is destroyed at the end of the statement, which flushes and
  // closes the file before the binary is started.
  std::ofstream(home / "config/numbrook/settings.json") << nlohmann::json{
      {"ads", {{"appKey", secrets[0]}, {"appId", secrets[1]}, {"bannerId", secrets[2]}, {"interstitialId", secrets[3]},
               {"rewardedVideoId", secrets[4]}, {"loadDelaySeconds", 0.2}}},
      {"attribution", {{"devKey", secrets[5]}, {"conversion", "non-organic"}}},
      {"offerwall", {{"appKey", secrets[6]}}},
      {"partner", {{"slotId", secrets[7]}}}}.dump();
  // Home and the XDG folders all point into the test's own folder, so the run leaves the user's
  // files alone and the log and events land at known paths. Standard error is merged into the
  // pipe, so both streams are searched.
  const std::string command = "env HOME='" + home.string() + "' XDG_CONFIG_HOME='" + (home / "config").string() +
                              "' XDG_DATA_HOME='" + (home / "data").string() + "' XDG_STATE_HOME='" + (home / "state").string() +
                              "' " NUMBROOK_BINARY_DIR "/src/app/numbrook --headless --frames 90 -v --scene game1 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  // Lines longer than the buffer arrive in pieces, but they are joined again in output, so a key
  // split between two reads is still found.
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  // pclose returns a wait status, not an exit code, hence the macros in the next check.
  const int raw = pipe ? pclose(pipe) : -1;
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
  // Not finding a key proves little unless the program got far enough to use it. These checks make
  // sure that the ad SDK started and the override was read before the search begins.
  ASSERT_NE(output.find("ad SDK (desktop) initialised"), std::string::npos) << output;
  ASSERT_NE(output.find("non-organic install"), std::string::npos) << "the override was read: " << output;
  std::ifstream logFile(home / "state/numbrook/numbrook.log");
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(log.empty());
  std::ifstream eventsFile(home / "data/numbrook/events.jsonl");
  const std::string events((std::istreambuf_iterator<char>(eventsFile)), std::istreambuf_iterator<char>());
  for (const std::string& secret : secrets) {
    EXPECT_EQ(output.find(secret), std::string::npos) << secret;
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    EXPECT_EQ(events.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace adse2e
