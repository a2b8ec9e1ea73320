// A saved game survives the process being killed in the middle of a move: the next plain
// start shows that game again, and it is still the one on screen after the 1.9 s launch.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/GlobalEventHandle.h"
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

// Games 2 and 3: started from the menu, then the next process resumes the game and is
// killed while the player's finger is on the board.
struct SavedGameCase {
  int game;
  const char* script;  // what the killed run plays on the resumed board
};

class MenuResumeEach : public ::testing::TestWithParam<SavedGameCase> {};

TEST_P(MenuResumeEach, TheSavedGameIsOnScreenAfterAKillAndTheLaunch) {
  const SavedGameCase c = GetParam();
  const fs::path home = testsupport::TempDir();
  const fs::path data = home / "data";
  int level = 0;
  {
    MenuDriver seed(/*seenIntro=*/true, data);
    seed.App().Get().Store().SetInt(Constant::LOCALDATA_GUIDEKEY_02, 1);
    seed.PastSplash();
    seed.App().PressKey(ui::Key::Left);  // the player takes the carousel: no launch
    seed.App().StepSeconds(0.5);
    if (c.game == 3) {
      GlobalEventHandle::EmitClickPageButtonHandle("Game03", 30001);
    } else {
      seed.App().TapView(kStart);
    }
    seed.App().StepSeconds(1.0);
    ASSERT_TRUE(seed.GameShown(c.game));
    ASSERT_EQ(GM::GetInstance().GetSavedGameID(), c.game);
    level = GM::GetInstance().GetScore(3);
    seed.App().Get().Store().SetString(Constant::LOCAL_TIMER, platform::FormatDate(std::chrono::system_clock::now()));
  }
  const std::string output =
      RunAndKill(home, data, std::string(c.script) + "2.3 screenshot " + (home / "mid.png").string() + "\n", "screenshot");
  ASSERT_EQ(output.rfind("not killed", 0), std::string::npos) << output;

  MenuDriver app(/*seenIntro=*/false, data);
  app.App().Step(2);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), c.game) << output;
  app.PastSplash();
  EXPECT_TRUE(app.GameShown(c.game)) << "the saved game shows as soon as the menu does";
  app.App().StepSeconds(2.5);
  EXPECT_TRUE(app.GameShown(c.game)) << "and is still there after the launch";
  EXPECT_FALSE(app.Shown(kCards));
  EXPECT_FALSE(app.GameShown(1)) << "the launch did not start Game 1 over it";
  if (c.game == 3) {
    EXPECT_EQ(GM::GetInstance().GetScore(3), level);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, MenuResumeEach,
                         ::testing::Values(SavedGameCase{2, "2.0 tap 0 -300\n2.1 tap 120 -300\n2.2 tap -120 -300\n"},
                                           SavedGameCase{3, "2.0 drag -200 100 200 100 0.6\n"}),
                         [](const ::testing::TestParamInfo<SavedGameCase>& param) { return "Game" + std::to_string(param.param.game); });

}  // namespace
}  // namespace menue2e
