// The numbrook binary as a user runs it: help, a headless start, and a second copy.
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/InstanceLock.h"
#include "support/TestSupport.h"

namespace {

// A status of -1 means that no exit code was obtained, which also fails the tests that expect a
// particular code.
struct ProcessRun {
  int status = -1;
  std::string output;
};

// Runs the binary with `args` (stdout and stderr together) and an isolated home.
ProcessRun Numbrook(const std::string& args, const std::string& prefix = "") {
  // The tests below build their expected paths from TempDir() too, so the home has to stay under
  // that same folder.
  const std::string home = (testsupport::TempDir() / "home").string();
  // The prefix stands before `env`, so it can be a command that wraps the whole run, such as
  // `timeout 120`. The XDG variables are set to empty, which the XDG convention treats as unset:
  // the folders then follow HOME and the user's own settings do not leak in. `2>&1` brings the
  // error text into the same pipe.
  const std::string command = prefix + " env HOME='" + home + "' XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_STATE_HOME= " +
                              NUMBROOK_BINARY_DIR "/src/app/numbrook " + args + " 2>&1";
  ProcessRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int raw = pipe ? pclose(pipe) : -1;
  // pclose returns a wait status and not the exit code: on Linux an exit with 1 arrives as 256,
  // and WEXITSTATUS turns it back into 1. If popen failed, raw is -1, which does not count as a
  // normal exit, and the status stays -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

}  // namespace

TEST(CommandLine, HelpListsTheOptions) {
  ProcessRun run = Numbrook("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--data-dir", "--assets", "--seed", "--headless", "--frames"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, AStartSaysWhereTheDataLivesAndKeepsItInTheUsersFolders) {
  ProcessRun run = Numbrook("--headless --frames 3");
  EXPECT_EQ(run.status, 0) << run.output;
  // No --data-dir is given here, so this is the default place under the isolated home. The log
  // checked below goes to the state folder, apart from the data.
  const std::string dataDir = (testsupport::TempDir() / "home/.local/share/numbrook").string();
  EXPECT_NE(run.output.find("data in " + dataDir), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/store.sqlite"));
  EXPECT_TRUE(std::filesystem::exists(testsupport::TempDir() / "home/.local/state/numbrook/numbrook.log"));
}

TEST(CommandLine, AHeadlessRunOfSomeFramesExitsCleanly) {
  const auto dataDir = testsupport::TempDir() / "data";
  ProcessRun run = Numbrook("--headless --frames 30 --seed 5 --data-dir '" + dataDir.string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(dataDir / "store.sqlite"));
}

TEST(CommandLine, ASecondCopyOnTheSameDataFolderSaysSoAndExits) {
  const auto dataDir = testsupport::TempDir() / "data";
  // No binary has run on this folder yet, so the test creates it before taking the lock in it.
  std::filesystem::create_directories(dataDir);
  // The test process plays the first copy. The lock is kept in a named variable so that it is
  // still held while the binary runs; a temporary would be gone by the end of this line.
  auto lock = platform::InstanceLock::Acquire(dataDir);
  ProcessRun run = Numbrook("--headless --frames 1 --data-dir '" + dataDir.string() + "'");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("already running"), std::string::npos) << run.output;
}

TEST(CommandLine, BadOptionsAndAMissingAssetsFolderAreRefusedWithAMessage) {
  ProcessRun unknown = Numbrook("--no-such-option");
  EXPECT_NE(unknown.status, 0);
  EXPECT_NE(unknown.output.find("no-such-option"), std::string::npos) << unknown.output;
  const auto empty = testsupport::TempDir() / "empty";
  std::filesystem::create_directories(empty);
  ProcessRun noAssets = Numbrook("--headless --assets '" + empty.string() + "' --data-dir '" + (testsupport::TempDir() / "d").string() + "'");
  EXPECT_EQ(noAssets.status, 1);
  EXPECT_NE(noAssets.output.find("no assets"), std::string::npos) << noAssets.output;
}

TEST(CommandLine, AMissingTableStopsTheStartNamingIt) {
  const auto assets = testsupport::TempDir() / "assets";
  // The whole asset folder is copied so that exactly one table is missing and the source assets
  // stay untouched. The message is expected to name the table by its path without the extension.
  std::filesystem::copy(NUMBROOK_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
  std::filesystem::remove(assets / "Config" / "Task.json");
  ProcessRun run = Numbrook("--headless --assets '" + assets.string() + "' --data-dir '" + (testsupport::TempDir() / "d").string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Config/Task"), std::string::npos) << run.output;
}

namespace {

// Counts line ends, so a last line without one is not counted. As the output holds stdout and
// stderr together, a count of 1 also rules out log lines around the message.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

struct BadOption {
  const char* args;
  const char* says;
};

}  // namespace

TEST(CommandLine, AnOptionOutOfItsRangeSaysTheRangeInWords) {
  // Each range has to be told in the same words whether the value is too low, too high or no
  // number at all, as the three --frames rows show. 99999999999 lies above 2147483647, the largest
  // 32-bit int; the seed's upper end is the largest signed 64-bit value, 2^63 - 1.
  const BadOption cases[] = {{"--frames -1", "from 0 (run until quit) to 2147483647"},
                             {"--frames 99999999999", "from 0 (run until quit) to 2147483647"},
                             {"--frames ten", "from 0 (run until quit) to 2147483647"},
                             {"--screenshot-every 0", "from 1 to 2147483647"},
                             {"--seed -5", "from 0 to 9223372036854775807"}};
  for (const BadOption& c : cases) {
    const ProcessRun run = Numbrook(std::string("--headless ") + c.args);
    EXPECT_NE(run.status, 0) << c.args;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
  }
}

TEST(CommandLine, AnUnknownSceneListsTheScenesAndStartsNothing) {
  const auto dataDir = testsupport::TempDir() / "scene-data";
  const ProcessRun run = Numbrook("--headless --frames 1 --scene nosuch --data-dir '" + dataDir.string() + "'");
  // An unknown scene exits with 2, while missing assets, a missing table and a missing display
  // exit with 1; scripts that call the binary can tell them apart.
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(Lines(run.output), 1) << run.output;
  for (const char* scene : {"\"nosuch\"", "showcase", "game1"}) EXPECT_NE(run.output.find(scene), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dataDir / "store.sqlite"));
}

TEST(CommandLine, WithoutADisplayAWindowedStartSaysSoInOneLineAndHoldsNoLock) {
  const auto dataDir = testsupport::TempDir() / "no-display";
  // The outer `env -u` removes the variables and the inner `env` in Numbrook() does not set them
  // again. SDL_VIDEODRIVER goes too, because it could select a driver that needs no display, and
  // the start would then succeed.
  const ProcessRun run = Numbrook("--frames 1 --data-dir '" + dataDir.string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_EQ(Lines(run.output), 1) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << "says how to run without one";
  // Stricter than the check for store.sqlite in the scene test: not even the folder may exist, so
  // the display has to be checked before the data folder is created.
  EXPECT_FALSE(std::filesystem::exists(dataDir)) << "nothing opened, nothing locked";
}

// A headless run with a script and no frame limit ends with the script's last input, quit
// or not; the time limit of `timeout` only stands in for a run that would never end.
TEST(CommandLine, AHeadlessScriptWithoutQuitEndsWithItsLastInput) {
  const auto dir = testsupport::TempDir() / "script-run";
  std::filesystem::create_directories(dir);
  const auto shot = dir / "last.png";
  {
    // The script is closed before the run starts, since buffered text reaches the file for certain
    // only at fclose.
    std::FILE* script = std::fopen((dir / "no-quit.txt").c_str(), "w");
    ASSERT_NE(script, nullptr);
    std::fprintf(script, "0.2 tap 0 -200\n0.5 key right\n0.8 screenshot %s\n", shot.c_str());
    std::fclose(script);
  }
  // With --frames 0, which means run until quit, only the end of the script can stop this run. If
  // it went on, `timeout` would end it with status 124 and the check for 0 would fail.
  const ProcessRun run = Numbrook("--headless --frames 0 --script '" + (dir / "no-quit.txt").string() + "' --data-dir '" +
                                      (dir / "data").string() + "'",
                                  "timeout 120");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(shot)) << "the last input, a screenshot, was played";
}
