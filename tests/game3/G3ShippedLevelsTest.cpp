// Every shipped dot-puzzle level is offered, and is won by replaying its solution with the
// pointer and by one hint per colour. (With an empty level table there is nothing to check.)
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "G3TestBoards.h"
#include "core/Configs.h"
#include "core/GM.h"
#include "game3/G3BoardGenerator.h"
#include "game3/G3LevelMap.h"
#include "game3/G3MapData.h"

namespace {

// Loads the shipped tables and plays each level on the shared board model, once with a pointer
// along the solution and once with hints alone. The solution lines come from the level's own map,
// so a map that cannot be solved as written fails here. The recorder stays attached across all
// levels of a test, which is why victories are compared with the count from before each level.
// DestroyMap ends a level before the next one starts.
class G3ShippedLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Configs::LoadG003();
    Configs::LoadG00301();
    events.Attach(model);
    GM::GetInstance().Init();
  }

  // The colour to draw next: during the tutorial the one its step accepts, else the lowest
  // one not drawn yet.
  size_t NextColour(const std::vector<G3LevelMap::Line>& lines, const std::vector<bool>& drawn) const {
    for (size_t k = 0; k < lines.size(); ++k) {
      if (drawn[k]) continue;
      // A guide step of -1 means no tutorial is running, so the first undrawn colour will do.
      // During the tutorial the model is asked about the line's first cell, since it refuses a
      // press outside the current step.
      if (model.GuideStep() == -1 || model.HandelGuideClick(lines[k].front()[0])) return k;
    }
    // No colour can be drawn: the index is out of range on purpose, and the caller's ASSERT_LT
    // stops there.
    return lines.size();
  }

  G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  g3test::Recorder events;
};

TEST_F(G3ShippedLevelsTest, EveryLevelIsOfferedInItsCategory) {
  const G3MapData& data = G3MapData::CreateInstance();
  size_t listed = 0;
  for (const auto& [key, category] : Configs::TG003) {
    const auto keys = data.GetcheckPointByLv(category.ID);
    // A level left out while loading would make its category's list shorter than Count.
    EXPECT_EQ(static_cast<int>(keys.size()), category.Count) << key;
    listed += keys.size();
  }
  // Equal sums show that no level belongs to a category missing from the category table.
  EXPECT_EQ(listed, Configs::TG00301.Count());
  for (const auto& [key, level] : Configs::TG00301) {
    // The message dereferences the optional only when the expectation fails, which is when it
    // holds a problem.
    EXPECT_FALSE(G3LevelMap::FindProblem(level).has_value()) << key << ": " << *G3LevelMap::FindProblem(level);
  }
}

TEST_F(G3ShippedLevelsTest, TheFirstLevelsPairsLieOnTheTutorialSteps) {
  const LevelModel* first = Configs::TG00301.Find(G3BoardGenerator::kTutorialLevel);
  if (!first) GTEST_SKIP() << "no level 30001 in the table";
  ASSERT_EQ(first->Row * first->Col, 25);
  const auto lines = G3LevelMap::SolutionLines(*G3LevelMap::Parse(first->Maps), first->Row, first->Col, first->Target);
  std::set<std::vector<int>> pairs;
  for (const auto& line : lines) {
    std::vector<int> cells;
    for (const auto& cell : line) cells.push_back(cell[0]);
    // Sorted because a line may be drawn from either end. The outer set drops the order of the
    // colours too, so only the grouping of the cells is compared.
    std::sort(cells.begin(), cells.end());
    pairs.insert(cells);
  }
  const auto& steps = G3BoardGenerator::GuideCells();
  EXPECT_EQ(pairs, (std::set<std::vector<int>>(steps.begin(), steps.end())));
}

TEST_F(G3ShippedLevelsTest, ReplayingEachLevelsSolutionWithThePointerWinsIt) {
  for (const auto& [key, level] : Configs::TG00301) {
    SCOPED_TRACE("level " + key);
    ASSERT_TRUE(model.StartNewGame(level.ID));
    const auto lines = G3LevelMap::SolutionLines(model.NodeConfig(), level.Row, level.Col, level.Target);
    std::vector<bool> drawn(lines.size(), false);
    g3test::Pointer pointer(model);
    const int victoriesBefore = events.victories;
    for (size_t n = 0; n < lines.size(); ++n) {
      const size_t k = NextColour(lines, drawn);
      ASSERT_LT(k, lines.size());
      drawn[k] = true;
      // Checked before each line, so a victory that comes while colours are still missing is
      // caught.
      EXPECT_EQ(events.victories, victoriesBefore);
      const auto& line = lines[k];
      ASSERT_EQ(pointer.Press(line.front()[0]), line.front()[0]);
      // Every cell of the line is visited in turn, without jumps from dot to dot.
      for (size_t i = 1; i < line.size(); ++i) pointer.DragTo(line[i][0]);
      pointer.Release(line.back()[0]);
      // Checked per colour, so a failure names the line that did not join instead of only a
      // missing victory at the end.
      ASSERT_TRUE(model.CheckIsConnected(*model.GetNode(line.front()[0]))) << "colour " << k + 1;
    }
    EXPECT_EQ(events.victories, victoriesBefore + 1);
    EXPECT_EQ(model.GuideStep(), -1);
    model.SaveScore();
    // Records only rise, so this also needs the levels of a category to come in ascending order in
    // the table.
    EXPECT_EQ(GM::GetInstance().GetG003ScoreRecord(level.G003), level.ID);
    model.DestroyMap();
  }
}

TEST_F(G3ShippedLevelsTest, OneHintPerColourWinsEveryLevel) {
  GM& gm = GM::GetInstance();
  for (const auto& [key, level] : Configs::TG00301) {
    SCOPED_TRACE("level " + key);
    ASSERT_TRUE(model.StartNewGame(level.ID));
    // Pays for exactly one hint per colour: a level of 5 colours gets 5 times the price. The
    // balance of 0 below then shows that each hint was charged once.
    gm.AddDiamond(level.Target * G3BoardGenerator::kHintPrice, false);
    const int victoriesBefore = events.victories;
    for (int hint = 0; hint < level.Target; ++hint) {
      EXPECT_EQ(events.victories, victoriesBefore);
      model.GetPrompted();
    }
    EXPECT_EQ(events.victories, victoriesBefore + 1);
    EXPECT_EQ(gm.diamond, 0);
    // 0 means that no colour is left to hint at.
    EXPECT_EQ(model.GetNeedTipsColor(), 0);
    model.DestroyMap();
  }
}

}  // namespace
