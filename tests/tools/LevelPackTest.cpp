// The shipped level pack: read as the game reads its tables, every level sound, solved
// by its own map, and solvable in exactly one way; the first level is the tutorial.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelMap.h"
#include "LevelSolution.h"
#include "LineConventions.h"
#include "LinkSolver.h"
#include "PackPlan.h"
#include "TutorialLevel.h"
#include "platform/JsonRecords.h"

// In a named namespace: the conversion pairs are defined whole although the tests read only.
namespace level_pack_test {
// Reads the shipped tables into plain records and checks them against each other, the level tools
// and the pack plan. The fixture loads both level tables once, and its tests only read them. Each
// level's map text is parsed, turned into lines and then counted by the solver, with each stage
// relying on the one before having passed. The language test stands apart: it compares the source
// texts with the plan and then with the game's language table.
struct LevelRow {
  int ID = 0;
  int Next = 0;
  int Level = 0;
  int G003 = 0;
  int Row = 0;
  int Col = 0;
  int Target = 0;
  std::string Maps;
  int Award = 0;
};
// The member names are the JSON keys, so renaming one stops it from being read. A key absent from
// the file leaves the member at its default instead of throwing.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelRow, ID, Next, Level, G003, Row, Col, Target, Maps, Award)

struct CategoryRow {
  int ID = 0;
  int Lv = 0;
  int Star = 0;
  int Count = 0;
  std::string Lang;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CategoryRow, ID, Lv, Star, Count, Lang)
}  // namespace level_pack_test

namespace {

using level_pack_test::CategoryRow;
using level_pack_test::LevelRow;

// A file that cannot be opened yields an empty string, so the failure only shows when the caller
// parses it.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelPack : public ::testing::Test {
 protected:
  // Runs once for the suite, so the members are static and a test that changed them would affect
  // the next.
  static void SetUpTestSuite() {
    s_levels = platform::ReadRecordArray<LevelRow>("Config/G00301",
                                                   ReadText(std::string(NUMBROOK_SOURCE_ASSETS) + "/Config/G00301.json"));
    s_categories = platform::ReadRecordArray<CategoryRow>(
        "Config/G003", ReadText(std::string(NUMBROOK_SOURCE_ASSETS) + "/Config/G003.json"));
  }

  static std::vector<LevelRow> s_levels;
  static std::vector<CategoryRow> s_categories;
};

std::vector<LevelRow> LevelPack::s_levels;
std::vector<CategoryRow> LevelPack::s_categories;

}  // namespace

TEST_F(LevelPack, CategoriesAndLevelsChainInOrder) {
  // These sizes are asserted because the code below indexes by them: 11 categories of 30 levels
  // make 330, and the last index used is 10 * 30 + 29 = 329.
  ASSERT_EQ(s_categories.size(), 11u);
  ASSERT_EQ(s_levels.size(), 330u);
  std::map<int, int> perCategory;
  for (size_t i = 0; i < s_levels.size(); ++i) {
    const LevelRow& l = s_levels[i];
    EXPECT_EQ(l.ID, 30001 + static_cast<int>(i));
    EXPECT_EQ(l.Level, 1 + static_cast<int>(i));
    EXPECT_EQ(l.Next, i + 1 < s_levels.size() ? l.ID + 1 : l.ID) << "the last level leads to itself";
    // Integer division gives blocks of 30: index 29 is still in 301, index 30 starts 302.
    EXPECT_EQ(l.G003, 301 + static_cast<int>(i) / 30) << "level " << l.ID;
    ++perCategory[l.G003];
  }
  int previousSize = 0, previousStar = 0;
  for (size_t k = 0; k < s_categories.size(); ++k) {
    const CategoryRow& c = s_categories[k];
    EXPECT_EQ(c.ID, 301 + static_cast<int>(k));
    EXPECT_EQ(c.Count, perCategory[c.ID]);
    EXPECT_EQ(c.Lang, "TXT_NO_" + std::to_string(73001 + k));
    EXPECT_GE(c.Star, previousStar);
    EXPECT_LE(c.Star, 5);
    previousStar = c.Star;
    // The category's last level stands for its board size; sizes inside a category are not
    // compared.
    const LevelRow& last = s_levels[k * 30 + 29];
    EXPECT_GE(last.Row, previousSize) << "boards never shrink from one category to the next";
    previousSize = last.Row;
  }
  EXPECT_EQ(s_categories.front().Star, 0);
  EXPECT_EQ(s_categories.back().Star, 5);
  EXPECT_EQ(s_levels.front().Row, 5);
  EXPECT_EQ(s_levels.back().Row, 12);
}

TEST_F(LevelPack, EveryLevelIsSoundWonByItsMapAndHasOneSolution) {
  std::set<std::string> maps;
  for (const LevelRow& l : s_levels) {
    SCOPED_TRACE("level " + std::to_string(l.ID));
    std::string error;
    const auto map = LevelMap::Parse(l.Maps, l.Row, l.Col, error);
    ASSERT_TRUE(map) << error;
    // The text must be in the writer's own form. Otherwise the same board with different spacing
    // would slip past the duplicate check below, which compares texts.
    EXPECT_EQ(map->Format(), l.Maps);
    const auto faults = map->InvariantProblems(l.Target);
    // An assertion here ends the whole test, so levels after the first broken map are not
    // examined. The message calls front() only on failure, when the list is not empty.
    ASSERT_TRUE(faults.empty()) << faults.front();

    std::vector<std::string> problems;
    const LevelSolution solution = LevelSolution::FromMap(*map, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(solution.ColourCount(), l.Target);
    const auto lost = solution.VictoryProblems();
    EXPECT_TRUE(lost.empty()) << lost.front();
    if (l.ID != PackPlan::kFirstLevelId) {
      const auto rules = LineConventions::Problems(solution);
      EXPECT_TRUE(rules.empty()) << rules.front();
    }
    EXPECT_EQ(LinkSolver::CountSolutions(solution.Puzzle(), 2), 1);
    EXPECT_TRUE(maps.insert(l.Maps).second) << "a repeated board";
  }
}

TEST_F(LevelPack, TheFirstLevelIsTheTutorialBoard) {
  const LevelRow& first = s_levels.front();
  EXPECT_EQ(first.ID, 30001);
  EXPECT_EQ(first.G003, 301);
  EXPECT_EQ(first.Row, 5);
  EXPECT_EQ(first.Col, 5);
  EXPECT_EQ(first.Target, 4);
  std::string error;
  const auto map = LevelMap::Parse(first.Maps, 5, 5, error);
  ASSERT_TRUE(map) << error;
  std::vector<std::string> problems;
  const LevelSolution solution = LevelSolution::FromMap(*map, problems);
  ASSERT_TRUE(problems.empty());

  // Each tutorial step's accepted cells are one colour's line, with the dots at the two
  // ends of the path the hand traces.
  const std::vector<std::vector<int>> stepCells = {
      {15, 19, 20, 21, 22, 23, 24}, {6, 7, 8, 11, 16}, {0, 1, 2, 3, 4, 5, 9, 10, 13, 14}, {12, 17, 18}};
  // First and last cell in drawing order. Step 0 runs from 19 down to 24, left along the bottom
  // row to 20 and up to 15.
  const std::vector<std::pair<int, int>> stepDots = {{19, 15}, {16, 8}, {13, 10}, {12, 18}};
  for (size_t step = 0; step < 4; ++step) {
    // A copy, since sorting loses the direction: the ends are checked before it, and
    // solution.lines must stay in order for the final comparison.
    auto cells = solution.lines[step];
    EXPECT_EQ(cells.front(), stepDots[step].first) << "step " << step;
    EXPECT_EQ(cells.back(), stepDots[step].second) << "step " << step;
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, stepCells[step]) << "step " << step;
  }
  // Compares the full cell order, which the sorted check above cannot see.
  EXPECT_EQ(solution.lines, TutorialLevel::Solution().lines);
}

TEST(CategoryTexts, EveryCategorysKeyInAllEightLanguages) {
  const auto rows = nlohmann::json::parse(ReadText(std::string(NUMBROOK_LEVELGEN_DIR) + "/category_texts.json"));
  const auto plan = PackPlan::Standard();
  // Asserted before the loop, which uses one index for both lists.
  ASSERT_EQ(rows.size(), plan.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].at("ID").get<std::string>(), plan[k].lang);
    for (const char* column : {"L_ZH_CN", "L_ZH_TW", "L_EN", "L_ID", "L_HI", "L_PT", "L_JP", "L_RU"}) {
      ASSERT_TRUE(rows[k].contains(column)) << plan[k].lang << " " << column;
      EXPECT_FALSE(rows[k].at(column).get<std::string>().empty()) << plan[k].lang << " " << column;
    }
  }
  // The game reads them from its language table, which must carry the same rows.
  const auto table = nlohmann::json::parse(ReadText(std::string(NUMBROOK_SOURCE_ASSETS) + "/Config/Language.json"));
  for (const auto& row : rows) {
    const auto shipped = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.at("ID") == row.at("ID"); });
    ASSERT_NE(shipped, table.end()) << row.at("ID");
    // Whole rows are compared, so an extra or changed column in the game's table fails as well.
    // Rows found only in that table are ignored.
    EXPECT_EQ(*shipped, row);
  }
}
