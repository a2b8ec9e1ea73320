// Game 2 model: loading, resuming, new games, the guide, the next number's draw and damaged saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "core/StoredText.h"
#include "game2/G2Fixture.h"
#include "platform/Log.h"

namespace g2test {
namespace {

// Checks what the model makes of the stored profile when it starts, and what it writes back. A
// finished guide lets a saved board resume; an unfinished one forces an empty board and twos.
// Unreadable text is replaced and logged instead of reaching play, and the repaired state goes
// back to the store. The second fixture swaps the number table to test the weighted draw behind
// each next number. Set-up therefore goes into the store before Start, which reads it.
const Board kSavedBoard = FromScreen({{
    {8, 2, 64, 4, 2},  // row 6, the top row
    {2, 0, 16, 4, 0},
    {0, 0, 2, 0, 0},
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},  // row 0
}});

class G2LoadTest : public G2Test {
 protected:
  // Changes the position alone: the resume test calls this after storing a board and still expects
  // that board and its lives to load.
  void SetSavedPosition(float x, float y) { Profile().SaveGame("", "", x, y); }
  G2BoardGenerator& model = G2BoardGenerator::GetInstance();
};

// With no finished guide in the store, Start makes its own board. The old position and score are
// planted first so that the reset of one and the survival of the other both show.
TEST_F(G2LoadTest, FreshGuidedGameStoresAnEmptyBoardAndATwoAndResetsThePosition) {
  SetSavedPosition(12.0f, -340.0f);
  Profile().SaveScore(2, 70);
  model.Start();

  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), EmptyBoardText());
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDLIFE), "0,0,2,0,0");
  EXPECT_EQ(Profile().GetSavedPos().x, 0.0f);
  EXPECT_EQ(Profile().GetSavedPos().y, 0.0f);
  EXPECT_EQ(Profile().GetSavedGameID(), 2);
  EXPECT_FALSE(model.IsFinishGuide());
  EXPECT_EQ(model.GetBlood(), 2);
  EXPECT_EQ(model.CoinIndex(), -1);
  // Loading keeps the stored running score when it starts a board of its own.
  EXPECT_EQ(model.Score(), 70);
}

// The second shot lands in row 5 under the first, merges into its own cell 27, and the compaction
// lifts the 4 to row 6. The later twos touch no equal number, so just one merge is recorded.
TEST_F(G2LoadTest, TheFirstFourShotsOfTheGuideAreTwos) {
  model.Start();
  Recorder recorder;
  recorder.Attach(model);
  ShotDriver driver(model);
  // The guided walk-through: column 2, column 2 again (2 + 2 make 4), column 3, then anywhere.
  for (int col : {2, 2, 3, 0}) {
    // The first two comes from Start and the later ones from the AddLife call inside each shot, so
    // both paths must respect the guide.
    EXPECT_EQ(model.GetBlood(), 2);
    ASSERT_GE(driver.Shoot(col), 0);
  }
  EXPECT_EQ(model.GetNumber(6, 2), 4);
  EXPECT_EQ(model.GetNumber(6, 3), 2);
  EXPECT_EQ(model.GetNumber(6, 0), 2);
  ASSERT_EQ(recorder.deletes.size(), 1u);
  // The group starts with the landing cell 27, which is also the merge target; 32 is the cell that
  // was cleared.
  EXPECT_EQ(recorder.deletes[0], (std::pair<std::vector<int>, int>{{27, 32}, 27}));

  // Once the guide is done the next numbers come from the table.
  model.FinishGuide();
  EXPECT_EQ(Store().GetInt(Constant::LOCALDATA_GUIDEKEY_02), 1);
  std::map<int, int> drawn;
  for (int i = 0; i < 200; ++i) {
    // The return value is not the drawn number: it stays 2 while the draws vary. The next number
    // itself sits in slot 2 of the five and is read through GetBlood.
    EXPECT_EQ(model.AddLife(), 2);
    ++drawn[model.GetBlood()];
  }
  EXPECT_GT(drawn.size(), 3u);
  for (const auto& [number, count] : drawn) EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(number))) << number;
}

// Everything is stored before Start. The board has no gaps inside its columns, so the packing done
// on loading leaves it as it was.
TEST_F(G2LoadTest, ResumesTheSavedGameOnceTheGuideIsDone) {
  FinishGuideInStore();
  SaveGameInStore(kSavedBoard, "0,0,16,0,0");
  SetSavedPosition(0.0f, -215.5f);
  Profile().SaveScore(2, 340);
  Profile().SaveScoreRecord(2, 900);

  model.Start();

  EXPECT_EQ(model.map, kSavedBoard);
  EXPECT_EQ(model.BloodList(), (G2BoardGenerator::BloodSlots{0, 0, 16, 0, 0}));
  EXPECT_EQ(model.Score(), 340);
  EXPECT_EQ(model.MaxScore(), 900);
  EXPECT_TRUE(model.IsFinishGuide());
  EXPECT_EQ(Profile().GetSavedPos().y, -215.5f);
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), BoardText(kSavedBoard));
  EXPECT_EQ(Profile().GetSavedGameID(), 2);
}

// The same stored game as in the resume test, but without the finished-guide flag. The guide wins,
// and the stored board and position are overwritten.
TEST_F(G2LoadTest, ASavedGameIsNotResumedWhileTheGuideRuns) {
  SaveGameInStore(kSavedBoard, "0,0,16,0,0");
  SetSavedPosition(0.0f, -215.5f);
  model.Start();
  EXPECT_EQ(model.map, Board{});
  EXPECT_EQ(model.GetBlood(), 2);
  EXPECT_EQ(Profile().GetSavedPos().y, 0.0f);
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), EmptyBoardText());
}

// The trailing comma adds a 36th part, which is ignored. Three lives are enough because the next
// number is the third slot; the missing two become 0 and are written back.
TEST_F(G2LoadTest, AShortLifeTextFillsTheSlotsItHasAndExtraBoardPartsAreIgnored) {
  FinishGuideInStore();
  Profile().SaveGame(BoardText(kSavedBoard) + ",", "0,0,32", GM::kKeepStoredPosition, GM::kKeepStoredPosition);
  Profile().SetSavedGameID(2);
  model.Start();
  EXPECT_EQ(model.map, kSavedBoard);
  EXPECT_EQ(model.BloodList(), (G2BoardGenerator::BloodSlots{0, 0, 32, 0, 0}));
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDLIFE), "0,0,32,0,0");
}

// Column 0 moves its 4 from row 0 to row 6, and column 2 moves its 8 up one row to close the gap
// under the 2. Nothing merges while loading.
TEST_F(G2LoadTest, ABoardSavedDuringAMergeIsPackedAgainstTheTop) {
  FinishGuideInStore();
  // Saved after the merge into row 4 cleared row 5, before the compaction.
  SaveGameInStore(FromScreen({{
                      {0, 0, 2, 0, 0},
                      {0, 0, 0, 0, 0},
                      {0, 0, 8, 0, 0},
                      {0, 0, 0, 0, 0},
                      {0, 0, 0, 0, 0},
                      {0, 0, 0, 0, 0},
                      {4, 0, 0, 0, 0},
                  }}),
                  "0,0,2,0,0");
  model.Start();
  EXPECT_EQ(model.map, FromScreen({{
                           {4, 0, 2, 0, 0},
                           {0, 0, 8, 0, 0},
                           {0, 0, 0, 0, 0},
                           {0, 0, 0, 0, 0},
                           {0, 0, 0, 0, 0},
                           {0, 0, 0, 0, 0},
                           {0, 0, 0, 0, 0},
                       }}));
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), BoardText(model.map));
}

TEST_F(G2LoadTest, ADamagedSavedBoardStartsANewGameWithOneLogLine) {
  const std::string good = BoardText(kSavedBoard);
  // Row 0 comes first in the text and begins with 0, so replacing the first character damages just
  // the first cell. The bad cells cover a number that is no power of two, a negative, stray
  // characters and 2147483648, a power of two that is one above the largest 32-bit int.
  const std::vector<std::string> damaged = {
      "",
      "2,4,8",
      good.substr(0, good.rfind(',')),  // 34 parts
      "x" + good.substr(1),
      "3" + good.substr(1),
      "-2" + good.substr(1),
      " 8" + good.substr(1),
      "8.0" + good.substr(1),
      "0x8" + good.substr(1),
      "2147483648" + good.substr(1),
      "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,2,3,4,5",  // a Game 1 board
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    FinishGuideInStore();
    Store().SetString(Constant::LOCAL_OLDGAME, text);
    Store().SetString(Constant::LOCAL_OLDLIFE, "0,0,16,0,0");
    Profile().SaveGame("", "", 0.0f, -400.0f);
    Profile().SetSavedGameID(2);
    Profile().SaveScore(2, 500);
    // Attached after the store is prepared, so that the one expected line can only come from
    // loading.
    const auto log = platform::LogCapture::Attach();

    // A new model for each text, so no board or score carries over from the previous pass.
    G2BoardGenerator fresh;
    Recorder recorder;
    recorder.Attach(fresh);
    fresh.Start();

    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_TRUE(log->Contains("saved Game 2 board"));
    EXPECT_EQ(fresh.map, Board{});
    EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(fresh.GetBlood())));
    // Unlike the guided start, which keeps the running score, a rejected board takes its score of
    // 500 with it.
    EXPECT_EQ(fresh.Score(), 0);
    EXPECT_EQ(recorder.refreshes, 0);  // the controller builds its views after loading
    EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), EmptyBoardText());
    EXPECT_EQ(Profile().GetScore(2), 0);
    EXPECT_EQ(Profile().GetSavedPos().y, 0.0f);
    EXPECT_EQ(Profile().GetSavedGameID(), 2);
    log->Detach();
  }
}

// A bad life text must not cost the player the board. Rejected are a next number that is zero,
// negative, unreadable or no power of two, a number outside slot 2, and a text too short to reach
// slot 2.
TEST_F(G2LoadTest, DamagedSavedLivesKeepTheBoardAndDrawANewNumber) {
  for (const std::string text : {"", "0,0,3,0,0", "0,0,abc,0,0", "4,0,2,0,0", "0,0,0,0,0", "0,0,-4,0,0", "0,0"}) {
    SCOPED_TRACE(text);
    FinishGuideInStore();
    SaveGameInStore(kSavedBoard, "0,0,2,0,0");
    // Written over the good lives straight in the store, so the board and the game id around them
    // stay valid.
    Store().SetString(Constant::LOCAL_OLDLIFE, text);
    const auto log = platform::LogCapture::Attach();

    G2BoardGenerator fresh;
    fresh.Start();

    EXPECT_EQ(log->Lines().size(), 1u);
    EXPECT_EQ(fresh.map, kSavedBoard);
    const G2BoardGenerator::BloodSlots slots = fresh.BloodList();
    EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(slots[2])));
    // Slot 2 is the only one in use, whichever number was drawn.
    EXPECT_EQ(slots[0] + slots[1] + slots[3] + slots[4], 0);
    EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDLIFE), StoredText::JoinInts(slots));
    log->Detach();
  }
}

// Each field gets a value unlike its reset value first, so a field that is skipped shows up.
// Playing state, prop id and finish count must survive; the highest score does too.
TEST_F(G2LoadTest, StartNewGameResetsTheGameButNotTheAnimationAndPropState) {
  FinishGuideInStore();
  SaveGameInStore(kSavedBoard, "0,0,16,0,0");
  Profile().SaveScoreRecord(2, 900);
  model.Start();
  Recorder recorder;
  recorder.Attach(model);
  model.SetScore(620);
  model.SetIsStart(true);
  model.SetIsPuase(true);
  model.SetIsGameOver(true);
  model.SetCoinIndex(17);
  model.SetIsPlaying(true);
  model.SetCurPropId(3);
  model.SetFinishCount(4);
  Profile().SetSavedGameID(0);
  Profile().SaveGame("", "", 0.0f, -500.0f);

  model.StartNewGame();

  // A new game announces itself once, whereas loading raises no refresh.
  EXPECT_EQ(recorder.refreshes, 1);
  EXPECT_EQ(model.map, Board{});
  EXPECT_EQ(model.Score(), 0);
  EXPECT_EQ(model.MaxScore(), 900);
  EXPECT_FALSE(model.IsStart());
  EXPECT_FALSE(model.IsPuase());
  EXPECT_FALSE(model.IsGameOver());
  EXPECT_EQ(model.CoinIndex(), -1);
  EXPECT_TRUE(model.IsPlaying());
  EXPECT_EQ(model.CurPropId(), 3);
  EXPECT_EQ(model.FinishCount(), 4);
  EXPECT_EQ(Profile().GetSavedGameID(), 2);
  EXPECT_EQ(Profile().GetSavedPos().y, 0.0f);
  EXPECT_EQ(Profile().GetScore(2), 0);
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), EmptyBoardText());
  // The number is random here, so the expected text is built from the model.
  const int next = model.GetBlood();
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDLIFE), "0,0," + std::to_string(next) + ",0,0");
}

TEST_F(G2LoadTest, StartNewGameDuringTheGuideStoresTheGuideLives) {
  model.StartNewGame();
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDGAME), EmptyBoardText());
  EXPECT_EQ(Store().GetString(Constant::LOCAL_OLDLIFE), "0,0,2,0,0");
}

// Cells 0 and 34 are the two ends of the board, bottom left and top right, so they must open and
// close the text; 34 commas separate 35 numbers.
TEST_F(G2LoadTest, SaveGameWritesCellsInIndexOrderAndKeepsThePosition) {
  model.Start();
  Profile().SaveGame("", "", 3.0f, -120.0f);
  model.setNumber(0, 2);
  model.setNumber(34, 64);
  model.SetScore(90);
  model.SaveGame();
  const std::string text = Store().GetString(Constant::LOCAL_OLDGAME);
  EXPECT_TRUE(text.starts_with("2,0,")) << text;
  EXPECT_TRUE(text.ends_with(",0,64")) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 34);
  EXPECT_EQ(Profile().GetSavedPos().x, 3.0f);
  EXPECT_EQ(Profile().GetSavedPos().y, -120.0f);
  EXPECT_EQ(Profile().GetScore(2), 90);
}

// ---- The draw of the next number ----

class G2DrawTest : public G2Test {
 protected:
  // Rows hold an id, a number and its weight. The guide has to be finished, or the draw would give
  // twos without using the table. StartNewGame already makes one draw from the new rows.
  void UseTable(const std::vector<TLife>& rows) {
    Configs::TLifes2.Clear();
    for (const TLife& row : rows) Configs::TLifes2.Set(std::to_string(row.ID), row);
    FinishGuideInStore();
    model.StartNewGame();
  }
  std::map<int, int> Draws(int count) {
    std::map<int, int> drawn;
    for (int i = 0; i < count; ++i) {
      model.AddLife();
      ++drawn[model.GetBlood()];
    }
    return drawn;
  }
  G2BoardGenerator& model = G2BoardGenerator::GetInstance();
};

TEST_F(G2DrawTest, NumbersAreDrawnByTheirWeightInTableOrder) {
  UseTable({{1, 2, 1}, {2, 4, 0}, {3, 8, 3}});
  const std::map<int, int> drawn = Draws(4000);
  EXPECT_EQ(drawn.count(4), 0u);  // no weight, never drawn
  // Weights 1 and 3 share 4000 draws as 1000 to 3000. The margin of 90 is a little over three
  // standard deviations, about 27 each.
  EXPECT_NEAR(drawn.at(2), 1000, 90);
  EXPECT_NEAR(drawn.at(8), 3000, 90);
}

// The zero row holds 5 of the 6 weights, so most draws hit it and must be repeated; all 50 results
// still have to be 16.
TEST_F(G2DrawTest, ADrawOfZeroIsDrawnAgain) {
  UseTable({{1, 0, 5}, {2, 16, 1}});
  EXPECT_EQ(Draws(50), (std::map<int, int>{{16, 50}}));
}

TEST_F(G2DrawTest, ATableWithNothingToDrawGivesATwoInsteadOfHanging) {
  for (const std::vector<TLife>& rows :
       {std::vector<TLife>{}, std::vector<TLife>{{1, 8, 0}}, std::vector<TLife>{{1, 0, 3}}}) {
    // Attached before UseTable, because the draw that finds nothing happens inside it, in
    // StartNewGame.
    const auto log = platform::LogCapture::Attach();
    UseTable(rows);
    EXPECT_EQ(model.GetBlood(), 2);
    EXPECT_EQ(log->Lines().size(), 1u);
    log->Detach();
  }
}

TEST_F(G2DrawTest, TheShippedTableDrawsPowersOfTwo) {
  // An empty table would let the loop below pass without checking a row.
  ASSERT_FALSE(Configs::TLifes2.Empty());
  for (const auto& [key, row] : Configs::TLifes2) {
    // The test for a positive number is needed as well: the lowest int, cast to unsigned, also has
    // a single bit set.
    EXPECT_TRUE(std::has_single_bit(static_cast<unsigned>(row.Number)) && row.Number > 0) << key;
    EXPECT_GT(row.Percent, 0) << key;
  }
}

}  // namespace
}  // namespace g2test
