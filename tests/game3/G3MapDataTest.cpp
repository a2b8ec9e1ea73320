// The level-selection data: start steps, level lists, grid heights, records and unlocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "G3TestBoards.h"
#include "core/Configs.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "game3/G3BoardGenerator.h"
#include "game3/G3MapData.h"
#include "platform/Log.h"
#include "support/TestSupport.h"

namespace {

// Level and category tables are filled by hand, and the level-selection holder is then checked
// against them. CreateInstance reads both tables and the stored records, so rows have to be in
// place before it runs. A row added later needs LoadConfig, and a record changed later needs
// LoadScore before the holder's answers follow. Wins are saved by the board model into the shared
// GM records, from which the holder works out the playable levels and the progress of a category.
void AddCategory(int id, int count) {
  G3CateroryModel category;
  category.ID = id;
  category.Count = count;
  category.Lang = "TXT_NO_" + std::to_string(id);
  Configs::TG003.Set(std::to_string(id), category);
}

// Three categories: 301 holds 30001-30003, 302 holds 30004-30006, 303 holds 30007-30008.
// Each level's Next is the following level; the last one names itself, as the shipped
// pack's does.
class G3MapDataTest : public ::testing::Test {
 protected:
  // Runs before a test creates the holder, which would otherwise load empty tables.
  void SetUp() override {
    AddCategory(301, 3);
    AddCategory(302, 3);
    AddCategory(303, 2);
    for (int id = 30001; id <= 30008; ++id) {
      // For example 30005 is above 30003 and not above 30006, so it goes to 302, and its Next is
      // 30006.
      const int category = id <= 30003 ? 301 : id <= 30006 ? 302 : 303;
      g3test::AddLevel(g3test::ExampleLevel(id, category, id == 30008 ? id : id + 1));
    }
  }

  // Asks about each key of the level table in table order, so a level left out by the holder is
  // still asked about and has to be refused by IsPlayable itself.
  static std::vector<std::string> Playable(const G3MapData& data) {
    std::vector<std::string> keys;
    for (const auto& [key, level] : Configs::TG00301) {
      if (data.IsPlayable(key)) keys.push_back(key);
    }
    return keys;
  }
};

TEST_F(G3MapDataTest, FirstLaunchOpensOnlyTheFirstLevelOfTheFirstCategory) {
  EXPECT_EQ(G3MapData::GetInstance(), nullptr);
  G3MapData& data = G3MapData::CreateInstance();
  EXPECT_EQ(G3MapData::GetInstance(), &data);

  // The first launch itself writes the record of the first category, as the text "0". A record of
  // 0 means open with nothing won, and -1 means locked.
  EXPECT_EQ(testsupport::Store().GetString("LocalData_G003_Record_Score_301", ""), "0");
  EXPECT_EQ(data.m_lv_score, (std::map<std::string, int>{{"301", 0}, {"302", -1}, {"303", -1}}));
  // With no win the top level is 30000, one below the first level's ID.
  EXPECT_EQ(data.m_topCheckPoint, 30000);
  // Addresses are compared: the holder points at the shared tables and keeps no copy of them.
  EXPECT_EQ(data.mConfig, &Configs::TG003);
  EXPECT_EQ(data.m_config_G00301, &Configs::TG00301);
  EXPECT_EQ(data.m_gamebox_height, 113);
  EXPECT_EQ(Playable(data), (std::vector<std::string>{"30001"}));
  EXPECT_EQ(data.GetLvProgress(301), 0);
}

TEST_F(G3MapDataTest, LevelListsFollowTheTableOrder) {
  // 30010 goes in before 30009, so table order and number order differ and the expected list shows
  // which one is kept.
  g3test::AddLevel(g3test::ExampleLevel(30010, 302));
  g3test::AddLevel(g3test::ExampleLevel(30009, 302));
  const G3MapData& data = G3MapData::CreateInstance();
  EXPECT_EQ(data.GetcheckPointByLv(302), (std::vector<std::string>{"30004", "30005", "30006", "30010", "30009"}));
  EXPECT_EQ(data.GetCheckPointCount(302), 5);
  // Category 0 counts the levels of all categories: the eight of the fixture and the two added
  // here.
  EXPECT_EQ(data.GetCheckPointCount(0), 10);
  EXPECT_EQ(data.GetCheckPointCount(999), 0);
  EXPECT_TRUE(data.GetcheckPointByLv(999).empty());
  EXPECT_EQ(data.GetLvCount(), 3);
  // Three categories at 150 each; the grid test below gets 1500 for ten.
  EXPECT_EQ(data.GetLvBoxHeight(), 450);
}

// Ten categories of 30 levels (a multiple of 4 in all), then one level more elsewhere.
TEST(G3MapDataGridTest, GridHeightsDependOnWhetherAllLevelsFillRowsOfFour) {
  for (int c = 0; c < 10; ++c) {
    AddCategory(301 + c, 30);
    // With c = 2 and i = 5 the ID is 30001 + 60 + 5 = 30066, in category 303, so no two levels
    // share an ID.
    for (int i = 0; i < 30; ++i) g3test::AddLevel(g3test::ExampleLevel(30001 + c * 30 + i, 301 + c));
  }
  G3MapData& data = G3MapData::CreateInstance();
  ASSERT_EQ(data.GetCheckPointCount(0), 300);
  // 30 levels make 30 / 4 = 7 whole rows of 150. The Ex height is one row more, 8 * 150 = 1200,
  // while the plain height below stays at 7 * 150 = 1050.
  EXPECT_EQ(data.GetGameBoxHeightEx(301), 1200);
  EXPECT_EQ(data.GetGameBoxHeight(301), 1050);
  EXPECT_EQ(data.GetLvBoxHeight(), 1500);

  AddCategory(311, 1);
  g3test::AddLevel(g3test::ExampleLevel(30301, 311));
  // The holder was created before these rows were added, so it has to load the tables again.
  data.LoadConfig();
  ASSERT_EQ(data.GetCheckPointCount(0), 301);
  // 301 levels are no multiple of 4, and the Ex height is now two rows above the whole ones: (7 +
  // 2) * 150 = 1350 for 301 and (0 + 2) * 150 = 300 for the single level of 311.
  EXPECT_EQ(data.GetGameBoxHeightEx(301), 1350);
  EXPECT_EQ(data.GetGameBoxHeightEx(311), 300);
  EXPECT_EQ(data.GetGameBoxHeight(311), 0);
}

TEST(G3MapDataGridTest, ItemsSitFourToARow) {
  struct Case {
    int index, row, col;
  };
  // Row and column are the quotient and remainder by 4: index 29 gives 7 and 1.
  for (const Case c : {Case{0, 0, 0}, Case{3, 0, 3}, Case{4, 1, 0}, Case{29, 7, 1}}) {
    EXPECT_EQ(G3MapData::GetRow(c.index), c.row) << c.index;
    EXPECT_EQ(G3MapData::GetCol(c.index), c.col) << c.index;
  }
}

TEST_F(G3MapDataTest, StartingALevelAsksTheMenuForGame3WithItsId) {
  std::vector<std::pair<std::string, int>> pages;
  GlobalEventHandle::add_OnClickPageButtonHandle(
      Callback<const std::string&, int>(this, [&](const std::string& name, int value) { pages.emplace_back(name, value); }));
  G3MapData& data = G3MapData::CreateInstance();
  // Category 302 is still locked here and the event is raised all the same: StartNewGame does not
  // ask IsPlayable. An ID that is in no table, as in the next call, raises nothing.
  data.StartNewGame("30005");
  data.StartNewGame("99999");
  EXPECT_EQ(pages, (std::vector<std::pair<std::string, int>>{{"Game03", 30005}}));
}

TEST_F(G3MapDataTest, UnlockingOpensOnlyALockedCategory) {
  G3MapData& data = G3MapData::CreateInstance();
  GM& gm = GM::GetInstance();
  // 303 gets a real record first, because UnlockLv must write its 0 only over -1; writing it over
  // 30007 would lose the player's progress.
  gm.SaveG003ScoreRecord(303, 30007);
  data.UnlockLv(302);
  data.UnlockLv(303);
  EXPECT_EQ(gm.GetG003ScoreRecord(302), 0);
  EXPECT_EQ(gm.GetG003ScoreRecord(303), 30007);
  // The holder's copy is as of the last LoadScore.
  EXPECT_EQ(data.GetLvScore(302), -1);
  data.LoadScore();
  EXPECT_EQ(data.GetLvScore(302), 0);
  // An unknown category reads like a locked one.
  EXPECT_EQ(data.GetLvScore(999), -1);
}

// Wins go through the board model, as at the end of a played level.
TEST_F(G3MapDataTest, WinningLevelsRaisesRecordsAndUnlocksTheNextCategory) {
  struct Case {
    const char* what;
    std::vector<int> wonBefore;
    int won;
    std::vector<int> records;  // 301, 302, 303 after the win
    // The highest level won in any category.
    int overall;
    std::vector<std::string> playable;
    std::vector<int> progress;  // 301, 302, 303
  };
  // The second case wins 30001 after 30002, and the record stays at 30002. In the third, the Next
  // of 30003 lies in 302, whose record goes from -1 to 0. In the last, 30006 opens 303 through its
  // Next, and progress is 3 and 2 although 30004, 30005 and 30007 were never won: it is the
  // record's position in the category, not a count of wins.
  const Case cases[] = {
      {"first level", {}, 30001, {30001, -1, -1}, 30001, {"30001", "30002"}, {1, 0, 0}},
      {"an older level again", {30001, 30002}, 30001, {30002, -1, -1}, 30002, {"30001", "30002", "30003"}, {2, 0, 0}},
      {"last of a category", {30001, 30002}, 30003, {30003, 0, -1}, 30003,
       {"30001", "30002", "30003", "30004"}, {3, 0, 0}},
      {"into the next category", {30001, 30002, 30003}, 30004, {30003, 30004, -1}, 30004,
       {"30001", "30002", "30003", "30004", "30005"}, {3, 1, 0}},
      {"the last level, whose Next names itself", {30006}, 30008, {0, 30006, 30008}, 30008,
       {"30001", "30004", "30005", "30006", "30007", "30008"}, {0, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Records of the case before would leak into this one. The store is emptied before
    // CreateInstance, which then opens 301 again as on a first launch.
    platform::KeyValueStore::Current().DeleteAll();
    G3MapData& data = G3MapData::CreateInstance();
    G3BoardGenerator& board = G3BoardGenerator::GetInstance();
    for (int id : c.wonBefore) {
      ASSERT_TRUE(board.StartNewGame(id));
      // SaveScore records the level that was started, without a line being drawn.
      board.SaveScore();
    }
    ASSERT_TRUE(board.StartNewGame(c.won));
    board.SaveScore();
    // Refreshes the holder's copy; the top level and the playable list below are read from it.
    data.LoadScore();

    GM& gm = GM::GetInstance();
    EXPECT_EQ((std::vector<int>{gm.GetG003ScoreRecord(301), gm.GetG003ScoreRecord(302), gm.GetG003ScoreRecord(303)}),
              c.records);
    EXPECT_EQ(gm.GetScoreRecord(3), c.overall);
    EXPECT_EQ(data.m_topCheckPoint, c.overall);
    // The board reports the level just won even when the overall record is higher, as with 30001
    // after 30002.
    EXPECT_EQ(board.TopCheckPoint(), c.won);
    EXPECT_EQ(Playable(data), c.playable);
    EXPECT_EQ((std::vector<int>{data.GetLvProgress(301), data.GetLvProgress(302), data.GetLvProgress(303)}),
              c.progress);
  }
}

TEST_F(G3MapDataTest, AWinWhoseNextNamesNoLevelUnlocksNothing) {
  // Takes the place of the fixture's row 30008, as both have the same key.
  g3test::AddLevel(g3test::ExampleLevel(30008, 303, 40000));
  G3MapData::CreateInstance();
  G3BoardGenerator& board = G3BoardGenerator::GetInstance();
  ASSERT_TRUE(board.StartNewGame(30008));
  board.SaveScore();
  GM& gm = GM::GetInstance();
  // The win still counts for its own category and overall; only the unlocking step finds no level
  // to work with.
  EXPECT_EQ(gm.GetG003ScoreRecord(303), 30008);
  EXPECT_EQ(gm.GetScoreRecord(3), 30008);
  EXPECT_EQ(gm.GetG003ScoreRecord(302), -1);
}

TEST_F(G3MapDataTest, ALevelWithABrokenMapIsReportedAndNotOffered) {
  LevelModel broken = g3test::ExampleLevel(30005, 302, 30006);
  // Eight entries for a 3 x 3 board: the example map without its last pair.
  broken.Maps = "[[1,0],[1,1],[1,0],[2,0],[2,1],[2,2],[2,0],[2,4]]";
  g3test::AddLevel(broken);
  std::vector<int> started;
  GlobalEventHandle::add_OnClickPageButtonHandle(
      Callback<const std::string&, int>(this, [&](const std::string&, int value) { started.push_back(value); }));

  // Attached before the holder is created, because levels are checked while it loads.
  auto log = platform::LogCapture::Attach();
  G3MapData& data = G3MapData::CreateInstance();
  log->Detach();
  EXPECT_TRUE(log->Contains("Game 3 level 30005 is left out: Maps has 8 entries for 9 cells"));

  EXPECT_EQ(data.GetcheckPointByLv(302), (std::vector<std::string>{"30004", "30006"}));
  EXPECT_EQ(data.GetCheckPointCount(0), 7);
  // With 30004 won, 30005 would be the next level to open, so the refusals below come from its
  // broken map and not from a lock.
  GM::GetInstance().SaveG003ScoreRecord(302, 30004);
  data.LoadScore();
  EXPECT_FALSE(data.IsPlayable("30005"));
  data.StartNewGame("30005");
  EXPECT_TRUE(started.empty());
}

}  // namespace
