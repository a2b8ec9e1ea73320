// The saved Game 1 game: its texts, restoring it in a new run, a move cut short, a damaged store.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/StoredText.h"
#include "game1/Game1Fixture.h"
#include "platform/Log.h"
#include "platform/Singletons.h"

namespace game1test {
namespace {

const Board kQuiet = Picture({{
    {1, 2, 3, 4, 5},
    {2, 3, 4, 5, 1},
    {3, 4, 5, 1, 2},
    {4, 5, 1, 2, 3},
    {5, 1, 2, 3, 4},
}});

// The app closed and started again: every singleton is gone, the store stays.
Game1DataLoader& Restart() {
  platform::Singletons::ResetAll();
  GM::GetInstance().Init();
  AchiveData::Initialize();
  TaskData::Initialize();
  Game1DataLoader& model = Game1DataLoader::GetInstance();
  model.Start();
  return model;
}

TEST_F(Game1Test, SavedTextsAreCommaJoinedNumbers) {
  Begin(kQuiet);
  model.bloodList = {1, 1, 0, 0, 0};
  model.SetScore(230);
  model.SaveGame();
  EXPECT_EQ(SavedBoard(), "5,1,2,3,4,4,5,1,2,3,3,4,5,1,2,2,3,4,5,1,1,2,3,4,5");
  EXPECT_EQ(std::ranges::count(SavedBoard(), ','), 24);
  EXPECT_EQ(SavedLives(), "1,1,0,0,0");
  EXPECT_EQ(Profile().GetScore(1), 230);
  // The position entries belong to Game 2 and stay as they are.
  EXPECT_FALSE(Store().HasKey(Constant::LOCAL_OLDPOSX));
  EXPECT_FALSE(Store().HasKey(Constant::LOCAL_OLDPOSY));
}

TEST_F(Game1Test, AGameMidWayIsRestoredInTheNextRun) {
  model.Start();
  ASSERT_EQ(Profile().GetSavedGameID(), 1);
  // Two moves in: a plain one, then a merge and its chain.
  Begin(kQuiet);
  PlayLife(24);
  model.map[0] = {2, 2, 1, 4, 5};
  PlayLife(2);
  ASSERT_GE(recorder.merges.size(), 1u);
  ASSERT_TRUE(IsQuietBoard(model));
  const Board board = model.map;
  const Game1DataLoader::BloodSlots lives = model.bloodList;
  const int score = model.Score();
  ASSERT_GT(score, 0);

  Game1DataLoader& restored = Restart();
  EXPECT_EQ(restored.map, board);
  EXPECT_EQ(restored.bloodList, lives);
  EXPECT_EQ(restored.Score(), score);
  EXPECT_EQ(restored.MaxScore(), score);
  EXPECT_EQ(restored.HeartIndex(), -1);
  EXPECT_FALSE(restored.isPlaying);
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 1);
}

struct LivesCase {
  const char* saved;
  Game1DataLoader::BloodSlots restored;
};

// Lives are played from the first slot: a saved text with gaps comes back packed, so no
// tap lands on an empty first slot and every saved life can be played.
TEST_F(Game1Test, SavedLivesWithGapsComeBackPackedFromTheFirstSlot) {
  const std::vector<LivesCase> cases = {{"1,0,1,0,0", {1, 1, 0, 0, 0}}, {"0,0,0,0,1", {1, 0, 0, 0, 0}},
                                        {"0,1,1,0,1", {1, 1, 1, 0, 0}}, {"1,1,0,0,0", {1, 1, 0, 0, 0}},
                                        {"1,1,1,1,1", {1, 1, 1, 1, 1}}};
  Begin(kQuiet);  // the board saved beside the lives; each case is the next start
  for (const LivesCase& c : cases) {
    SCOPED_TRACE(c.saved);
    Store().SetString(Constant::LOCAL_OLDLIFE, c.saved);
    Game1DataLoader& restored = Restart();
    EXPECT_EQ(restored.bloodList, c.restored);
    EXPECT_EQ(SavedLives(), StoredText::JoinInts(c.restored)) << "stored packed";
    EXPECT_EQ(restored.GetBlood(), 1) << "the first life is there to play";
  }
}

TEST_F(Game1Test, AMoveCutShortIsRestoredWithItsHolesFilled) {
  // Saved right after a merge, before the fall: the merged cells are still empty.
  Store().SetInt(Constant::LOCAL_GAMEID, 1);
  Store().SetString(Constant::LOCAL_OLDGAME, "3,0,0,1,2,0,4,5,1,3,2,1,0,3,4,5,2,3,1,0,1,4,5,2,3");
  Store().SetString(Constant::LOCAL_OLDLIFE, "1,1,1,0,0");
  Store().SetString(Constant::LOCAL_OLDSCORE, "40,0,0");

  Game1DataLoader& restored = Restart();
  for (int index = 0; index < Game1DataLoader::kCellCount; ++index) EXPECT_GE(restored.GetNumber(index), 1) << index;
  // Column 0 held 3, 0, 2, 5, 1 from the bottom: it fell as a drop would have.
  EXPECT_EQ(restored.GetNumber(0, 0), 3);
  EXPECT_EQ(restored.GetNumber(1, 0), 2);
  EXPECT_EQ(restored.GetNumber(2, 0), 5);
  EXPECT_EQ(restored.GetNumber(3, 0), 1);
  // Column 3 was whole and did not move.
  for (int row = 0; row < 5; ++row) EXPECT_EQ(restored.GetNumber(row, 3), (std::array{1, 1, 3, 1, 2})[row]);
  EXPECT_EQ(restored.bloodList, (Game1DataLoader::BloodSlots{1, 1, 1, 0, 0}));
  EXPECT_EQ(restored.Score(), 40);
  // And it is saved whole.
  EXPECT_EQ(StoredText::Split(SavedBoard()).size(), 25u);
  EXPECT_EQ(SavedBoard().find(",0"), std::string::npos);
}

TEST_F(Game1Test, TheFirstGameEverIsTheGuideBoard) {
  Store().SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 0);
  model.Start();
  EXPECT_EQ(model.map, Game1DataLoader::GuideBoard());
  EXPECT_EQ(model.bloodList, (Game1DataLoader::BloodSlots{1, 1, 1, 1, 1}));
  EXPECT_EQ(Profile().GetSavedGameID(), 1);
  EXPECT_EQ(SavedBoard(), "4,1,1,5,5,1,3,2,4,2,3,2,1,2,1,3,2,1,2,3,5,4,5,3,2");
}

TEST_F(Game1Test, ADamagedSavedGameStartsANewGameWithOneLogLine) {
  const std::string goodBoard = "5,1,2,3,4,4,5,1,2,3,3,4,5,1,2,2,3,4,5,1,1,2,3,4,5";
  const std::string game2Board = goodBoard + ",1,2,3,4,5,1,2,3,4,5";
  struct Case {
    const char* what;
    std::string board;
    std::string lives;
  };
  const std::vector<Case> cases = {
      {"too few numbers", "1,2,3", "1,1,1,1,1"},
      {"one number too many", goodBoard + ",4", "1,1,1,1,1"},
      {"a letter", "x" + goodBoard.substr(1), "1,1,1,1,1"},
      {"a blank", " " + goodBoard, "1,1,1,1,1"},
      {"a trailing comma", goodBoard + ",", "1,1,1,1,1"},
      {"a negative cell", "-" + goodBoard, "1,1,1,1,1"},
      {"a number past int", "99999999999" + goodBoard.substr(1), "1,1,1,1,1"},
      {"no board at all", "", "1,1,1,1,1"},
      {"Game 2's board in the slot", game2Board, "0,0,2,0,0"},
      {"two lives", goodBoard, "1,1"},
      {"six lives", goodBoard, "1,1,1,1,1,1"},
      {"a life worth 2", goodBoard, "2,1,1,0,0"},
      {"a letter among the lives", goodBoard, "1,a,0,0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Singletons::ResetAll();
    Store().DeleteAll();
    Store().SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1);
    Store().SetInt(Constant::LOCAL_GAMEID, 1);
    Store().SetString(Constant::LOCAL_OLDGAME, c.board);
    Store().SetString(Constant::LOCAL_OLDLIFE, c.lives);
    Store().SetString(Constant::LOCAL_OLDSCORE, "700,0,0");
    auto log = platform::LogCapture::Attach();

    Game1DataLoader& restored = Restart();

    EXPECT_EQ(log->Lines().size(), 1u) << ::testing::PrintToString(log->Lines());
    EXPECT_TRUE(log->Contains("starting a new game"));
    EXPECT_TRUE(IsQuietBoard(restored));
    EXPECT_EQ(restored.bloodList, (Game1DataLoader::BloodSlots{1, 1, 1, 1, 1}));
    EXPECT_EQ(restored.Score(), 0);
    EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 1);
    EXPECT_EQ(StoredText::Split(SavedBoard()).size(), 25u);
    EXPECT_EQ(SavedLives(), "1,1,1,1,1");
    log->Detach();
  }
}

TEST_F(Game1Test, NoSavedGameStartsANewOneQuietly) {
  auto log = platform::LogCapture::Attach();
  model.Start();
  EXPECT_TRUE(log->Lines().empty());
  EXPECT_TRUE(IsQuietBoard(model));
  EXPECT_EQ(model.bloodList, (Game1DataLoader::BloodSlots{1, 1, 1, 1, 1}));
  EXPECT_EQ(Profile().GetSavedGameID(), 1);
  log->Detach();
}

}  // namespace
}  // namespace game1test
