// Whole games of Game 1 played from code, answered as the play controller answers, to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/StoredText.h"
#include "game1/Game1Fixture.h"
#include "platform/Random.h"

namespace game1test {
namespace {

int Lives(const Game1DataLoader& model) { return static_cast<int>(std::ranges::count(model.bloodList, 1)); }

// Lives always sit in the first slots: the row moves up when one is taken, and a new one
// goes into the first empty slot.
bool LivesAreAPrefix(const Game1DataLoader& model) {
  const auto firstEmpty = std::ranges::find(model.bloodList, 0);
  return std::all_of(firstEmpty, model.bloodList.end(), [](int slot) { return slot == 0; }) &&
         std::all_of(model.bloodList.begin(), firstEmpty, [](int slot) { return slot == 1; });
}

class Game1PlayTest : public Game1Test, public ::testing::WithParamInterface<uint64_t> {
 protected:
  // Mostly a cell whose new number merges, when there is one; else any cell.
  int ChooseCell(platform::Random& player) {
    const int any = player.Range(0, Game1DataLoader::kCellCount);
    if (player.Value01() < 0.1f) return any;
    for (int i = 0; i < Game1DataLoader::kCellCount; ++i) {
      const int cell = (any + i) % Game1DataLoader::kCellCount;
      model.AddNumber(cell, 1);
      const bool merges = model.GetDeletList(cell).size() >= Game1DataLoader::kMergeGroupSize;
      model.AddNumber(cell, -1);
      if (merges) return cell;
    }
    return any;
  }

  // A bomb on `cell` as the controller uses it: charged, applied, then the fall and chain.
  void UseBomb(int cell) {
    model.SetCurPropId(Game1DataLoader::kPropBomb);
    model.isPlaying = true;
    model.Use(cell);
    model.Down();
    model.SetCurPropId(Game1DataLoader::kPropNone);
    FinishMove();
  }

  ::testing::AssertionResult SavedAsPlayed() {
    const std::string saved = SavedBoard();
    const std::vector<std::string_view> cells = StoredText::Split(saved);
    if (cells.size() != 25) return ::testing::AssertionFailure() << "saved board " << saved;
    for (int index = 0; index < Game1DataLoader::kCellCount; ++index) {
      if (cells[static_cast<size_t>(index)] != std::to_string(model.GetNumber(index))) {
        return ::testing::AssertionFailure() << "saved cell " << index << " differs";
      }
    }
    if (SavedLives() != StoredText::JoinInts(model.bloodList)) return ::testing::AssertionFailure() << SavedLives();
    if (Profile().GetScore(1) != model.Score()) return ::testing::AssertionFailure() << "saved score";
    return ::testing::AssertionSuccess();
  }
};

TEST_P(Game1PlayTest, PlayKeepsTheBoardWholeUntilNoLifeIsLeft) {
  model.Start();
  ASSERT_TRUE(IsQuietBoard(model));
  Profile().AddDiamond(1000, false);
  platform::Random player(GetParam());
  int moves = 0;
  int bombs = 0;
  int continues = 0;

  // Each game over is followed by a continue (five new lives), three times.
  while (!model.IsGameOver() || continues < 3) {
    if (model.IsGameOver()) {
      model.FillLife(false);
      ++continues;
      ASSERT_EQ(SavedLives(), "1,1,1,1,1");
    }
    ASSERT_LT(moves, 10000) << "the game does not end";
    const int livesBefore = Lives(model);
    const int scoreBefore = model.Score();
    const size_t mergesBefore = recorder.merges.size();
    const int cell = ChooseCell(player);
    const bool bomb = moves % 6 == 5 && Profile().isFullGEM(Constant::COMMON_CONFIG_PROP[0]);

    if (bomb) {
      UseBomb(cell);
      ++bombs;
    } else {
      PlayLife(cell);
    }
    ++moves;

    SCOPED_TRACE(testing::Message() << "move " << moves << (bomb ? " (bomb)" : "") << " on cell " << cell);
    ASSERT_TRUE(IsQuietBoard(model));
    ASSERT_EQ(model.HeartIndex(), -1);
    ASSERT_FALSE(model.isPlaying);
    ASSERT_TRUE(LivesAreAPrefix(model));
    const int merges = static_cast<int>(recorder.merges.size() - mergesBefore);
    const int spent = bomb ? 0 : 1;
    ASSERT_EQ(Lives(model), std::min(Constant::CONSTANT_MAX_BLOOD, livesBefore - spent + merges));
    ASSERT_EQ(model.Score() > scoreBefore, merges > 0);
    ASSERT_TRUE(SavedAsPlayed());
  }

  RecordProperty("moves", moves);
  EXPECT_GT(recorder.merges.size(), 0u);
  EXPECT_GT(bombs, 0);
  EXPECT_EQ(model.MaxScore(), Profile().GetScoreRecord(1));
  EXPECT_EQ(AchiveData::GetInstance().Get(4).value, bombs);
  // The last board is what the next run finds.
  const Board last = model.map;
  const int score = model.Score();
  model.Start();
  EXPECT_EQ(model.map, last);
  EXPECT_EQ(model.Score(), score);
  EXPECT_TRUE(model.IsGameOver());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Game1PlayTest, ::testing::Values(1u, 2u, 3u, 20260314u));

}  // namespace
}  // namespace game1test
