// A saved game survives the process being killed in the middle of a move: the next plain
// start shows that game again, and it is still the one on screen after the 1.9 s launch.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "e2e/menu/MenuDriver.h"
#include "platform/Dates.h"
#include "game1/G1Block.h"
#include "game1/Game1DataLoader.h"
#include "game1/Game1Manager.h"

namespace menue2e {
namespace {

namespace fs = std::filesystem;

// Runs the game on `dataDir` with `script` and kills it (SIGKILL) as soon as its log shows
// `marker`; returns everything it printed.
std::string RunAndKill(const fs::path& home, const fs::path& dataDir, const std::string& script, const std::string& marker) {
  const fs::path scriptFile = home / "play.script";
  std::ofstream(scriptFile) << script;
  const std::string command = std::string("sh -c 'echo $$; exec env HOME=\"") + home.string() + "\" " NUMBROOK_BINARY_DIR
                              "/src/app/numbrook --headless --seed 7 --frames 3000 --data-dir \"" + dataDir.string() + "\" --script \"" +
                              scriptFile.string() + "\" 2>&1'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string output;
  char line[1024];
  pid_t pid = 0;
  bool killed = false;
  while (fgets(line, sizeof line, pipe)) {
    if (pid == 0) {
      pid = static_cast<pid_t>(std::stol(line));
      continue;
    }
    output += line;
    if (!killed && output.find(marker) != std::string::npos) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  pclose(pipe);
  return killed ? output : "not killed:\n" + output;
}

// The cells on screen show the model's board, and the board is whole (no cell left empty).
void ExpectBoardOnScreen() {
  Game1Manager* manager = Game1Manager::Instance();
  ASSERT_NE(manager, nullptr);
  const Game1DataLoader& model = Game1DataLoader::GetInstance();
  for (int index = 0; index < 25; ++index) {
    ASSERT_NE(manager->Block(index), nullptr) << index;
    EXPECT_GT(model.GetNumber(index), 0) << index;
    EXPECT_EQ(manager->Block(index)->number, model.GetNumber(index)) << index;
  }
}

TEST(MenuResume, GameOneKilledInTheMiddleOfAMoveIsTheGameOnScreenAfterTheRestart) {
  const fs::path home = testsupport::TempDir();
  const fs::path data = home / "data";
  {
    MenuDriver seed(/*seenIntro=*/true, data);
    // The child runs on the real clock: today's daily refresh is behind it, so no login
    // reward dialog stands in the way of the launch.
    seed.App().Get().Store().SetString(Constant::LOCAL_TIMER, platform::FormatDate(std::chrono::system_clock::now()));
  }
  // The launch starts Game 1 at about 3 s; lives are tapped onto the middle cells and the
  // process dies right after the screenshot at 3.8 s, while the moves play.
  const std::string script =
      "3.4 tap 0 60\n3.55 tap 120 60\n3.7 tap -120 60\n3.75 tap 0 -60\n3.8 screenshot " + (home / "mid.png").string() + "\n";
  const std::string output = RunAndKill(home, data, script, "screenshot");
  ASSERT_EQ(output.rfind("not killed", 0), std::string::npos) << output;

  MenuDriver app(/*seenIntro=*/false, data);
  app.App().Step(2);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 1) << output;
  const int storedScore = GM::GetInstance().GetScore(1);
  app.PastSplash();
  EXPECT_TRUE(app.GameShown(1)) << "the saved game shows as soon as the menu does";
  app.App().StepSeconds(2.5);
  EXPECT_TRUE(app.GameShown(1)) << "and is still there after the launch";
  EXPECT_FALSE(app.Shown(kCards));
  ExpectBoardOnScreen();
  EXPECT_GE(Game1DataLoader::GetInstance().Score(), storedScore) << "the score of the moves before the kill stays";
}

}  // namespace
}  // namespace menue2e
