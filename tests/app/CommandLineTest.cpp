// The numbrook binary as a user runs it: help, a headless start, and a second copy.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/InstanceLock.h"
#include "support/TestSupport.h"

namespace {

struct ProcessRun {
  int status = -1;
  std::string output;
};

// Runs the binary with `args` (stdout and stderr together) and an isolated home.
ProcessRun Numbrook(const std::string& args) {
  const std::string home = (testsupport::TempDir() / "home").string();
  const std::string command = "env HOME='" + home + "' XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_STATE_HOME= " +
                              NUMBROOK_BINARY_DIR "/src/app/numbrook " + args + " 2>&1";
  ProcessRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int raw = pipe ? pclose(pipe) : -1;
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
  std::filesystem::create_directories(dataDir);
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
  std::filesystem::copy(NUMBROOK_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
  std::filesystem::remove(assets / "Config" / "Task.json");
  ProcessRun run = Numbrook("--headless --assets '" + assets.string() + "' --data-dir '" + (testsupport::TempDir() / "d").string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Config/Task"), std::string::npos) << run.output;
}
