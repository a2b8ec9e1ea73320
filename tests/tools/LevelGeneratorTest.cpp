// The level generator: unique boards that keep the house rules, drawn the same from the
// same seed, and a pack that does not depend on how many threads made it.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelGenerator.h"
#include "LineConventions.h"
#include "LinkSolver.h"
#include "PackBuilder.h"
#include "PackWriter.h"

// Checks the level tools from single boards up to whole packs. Generated boards are judged by the
// solution's own checks, the house rules and an independent solution count, and then compared as
// map text, which makes two boards equal exactly when their texts are. Hand-written lines pin down
// normalising, detours and the separate rules. The pack tests build one small plan in several ways
// and expect identical levels, and the last test fixes the exact bytes of both tables.
TEST(LevelGenerator, DrawsUniqueBoardsThatKeepTheHouseRules) {
  std::set<std::string> maps;
  for (const auto& [size, colours] : std::vector<std::pair<int, int>>{{5, 4}, {6, 5}, {7, 7}, {8, 7}}) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      const auto level = LevelGenerator::Generate(size, size, colours, seed);
      ASSERT_TRUE(level) << size << " x " << size << ", seed " << seed;
      const LevelSolution& s = level->solution;
      EXPECT_EQ(s.ColourCount(), colours);
      EXPECT_TRUE(s.VictoryProblems().empty());
      EXPECT_TRUE(LineConventions::Problems(s).empty());
      EXPECT_TRUE(s.ToMap().InvariantProblems(colours).empty());
      // A limit of 2 is enough to tell a unique board from one with several solutions.
      EXPECT_EQ(LinkSolver::CountSolutions(s.Puzzle(), 2), 1);
      // The set spans all sizes and seeds, so a board repeated anywhere in the 16 runs fails.
      EXPECT_TRUE(maps.insert(s.ToMap().Format()).second) << "seeds give different boards";
    }
  }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameBoard) {
  const auto a = LevelGenerator::Generate(7, 7, 6, 31337);
  const auto b = LevelGenerator::Generate(7, 7, 6, 31337);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->solution.ToMap().Format(), b->solution.ToMap().Format());
  // Equal attempt counts show that the search itself repeated, not just its result.
  EXPECT_EQ(a->attempts, b->attempts);
}

TEST(LevelGenerator, NormalisedColoursFollowTheFirstDotsAndLinesStartThere) {
  LevelSolution s;
  s.rows = 2;
  s.cols = 4;
  // The bottom row drawn right to left, then the top row likewise. Normalising flips both and puts
  // the line holding cell 0 first.
  s.lines = {{7, 6, 5, 4}, {3, 2, 1, 0}};
  const LevelSolution n = LevelGenerator::Normalised(s);
  EXPECT_EQ(n.lines, (std::vector<std::vector<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}}));
  // Each line takes 3 steps between dots 3 cells apart, so nothing is wasted.
  EXPECT_EQ(LevelGenerator::Detour(n), 0);
  s.lines = {{0, 4, 5, 6, 2, 1}};
  EXPECT_EQ(LevelGenerator::Detour(s), 4) << "5 steps where 1 would do";
}

TEST(LineConventions, EachRuleOnItsOwnBoard) {
  struct Case {
    const char* rule;
    int rows, cols;
    std::vector<std::vector<int>> lines;
    bool keeps;
  };
  // Boards of 2 rows: 0 1 2 3 / 4 5 6 7 (or 0 1 2 / 3 4 5); 3 x 3: 0 1 2 / 3 4 5 / 6 7 8.
  const std::vector<Case> cases = {
      {"two bent lines", 2, 4, {{0, 4, 5, 6}, {1, 2, 3, 7}}, true},
      {"straight lines", 2, 4, {{0, 1, 2, 3}, {4, 5, 6, 7}}, false},
      {"lines with one cell between their dots", 2, 3, {{0, 3, 4}, {1, 2, 5}}, false},
      {"a snake that touches itself", 3, 3, {{0, 1, 2, 5, 4, 3, 6, 7, 8}}, false},
  };
  // Only whether a board has problems is compared, not which ones; the rule name serves the
  // failure message.
  for (const Case& c : cases) {
    LevelSolution s;
    s.rows = c.rows;
    s.cols = c.cols;
    s.lines = c.lines;
    EXPECT_EQ(LineConventions::Problems(s).empty(), c.keeps) << c.rule;
  }
  // Rows 1 1 2 / 1 1 2: cells 0, 1, 3 and 4 form a square of colour 1. Changing cell 4 to 2 breaks
  // it without making another.
  EXPECT_TRUE(LineConventions::HasSingleColourSquare({1, 1, 2, 1, 1, 2}, 2, 3));
  EXPECT_FALSE(LineConventions::HasSingleColourSquare({1, 1, 2, 1, 2, 2}, 2, 3));

  LevelSolution hog;
  hog.rows = 4;
  hog.cols = 4;
  // The first line takes 11 of the 16 cells. The short straight lines that fill the rest may be
  // reported too, so the loop below looks for the length message in particular.
  hog.lines = {{4, 0, 1, 2, 3, 7, 11, 15, 14, 13, 12}, {8, 9, 10}, {5, 6}};
  EXPECT_GT(static_cast<int>(hog.lines[0].size()), LineConventions::MaxLineCells(hog));
  bool tooLong = false;
  for (const auto& p : LineConventions::Problems(hog)) tooLong = tooLong || p.find("too long") != std::string::npos;
  EXPECT_TRUE(tooLong) << "a line round the whole border";
}

TEST(PackBuilder, AnyNumberOfThreadsAndAnySubsetMakeTheSameLevels) {
  const std::vector<CategoryPlan> plan = {
      {301, 1, 0, 5, 5, 4, 6, 10, "TXT_NO_73001"},
      {302, 2, 1, 6, 6, 5, 6, 12, "TXT_NO_73002"},
      {303, 3, 2, 7, 7, 6, 4, 14, "TXT_NO_73003"},
  };
  PackBuildOptions one;
  one.seed = 77;
  one.jobs = 1;
  // Copied from `one`, so the thread count is the only setting that could change the levels.
  PackBuildOptions four = one;
  four.jobs = 4;
  int calls = 0;
  four.progress = [&](int done, int total) {
    ++calls;
    EXPECT_LE(done, total);
    // The plan asks for 6 + 6 + 4 = 16 levels, but the first is the tutorial and progress counts
    // the other 15.
    EXPECT_EQ(total, 15);
  };
  const auto a = PackBuilder::Build(plan, one);
  const auto b = PackBuilder::Build(plan, four);
  ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
  EXPECT_GE(calls, 1);
  const std::string text = PackWriter::LevelTable(a.levels);
  EXPECT_EQ(text, PackWriter::LevelTable(b.levels));

  PackBuildOptions middle = one;
  middle.categories = {302};
  const auto c = PackBuilder::Build(plan, middle);
  ASSERT_TRUE(c.ok);
  ASSERT_EQ(c.levels.size(), 6u);
  // Category 302 follows the 6 levels of 301, so its levels sit at 6 to 11 in the full pack. Ids
  // must match too: they come from the place in the whole plan, not in the subset.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(c.levels[i].id, a.levels[6 + i].id);
    EXPECT_EQ(c.levels[i].solution.ToMap().Format(), a.levels[6 + i].solution.ToMap().Format());
  }

  ASSERT_EQ(a.levels.size(), 16u);
  EXPECT_TRUE(a.levels[0].tutorial);
  EXPECT_EQ(a.levels.back().next, a.levels.back().id) << "the last level leads to itself";
  for (size_t i = 0; i < a.levels.size(); ++i) {
    EXPECT_EQ(a.levels[i].id, 30001 + static_cast<int>(i));
    EXPECT_EQ(a.levels[i].level, 1 + static_cast<int>(i));
  }
  ASSERT_EQ(a.summaries.size(), 3u);
  EXPECT_EQ(a.summaries[1].levels, 6);
}

TEST(PackWriter, OneRecordPerLineWithTheTableFields) {
  PackLevel level;
  level.id = 30001;
  level.next = 30002;
  level.level = 1;
  level.category = 301;
  level.award = 10;
  level.solution.rows = 1;
  level.solution.cols = 4;
  level.solution.lines = {{0, 1, 2, 3}};
  EXPECT_EQ(PackWriter::LevelTable({level}),
            "[\n  {\"ID\":30001,\"Next\":30002,\"Level\":1,\"G003\":301,\"Row\":1,\"Col\":4,\"Target\":1,"
            "\"Maps\":\"[[1,0],[1,1],[1,2],[1,0]]\",\"Award\":10}\n]\n");
  CategoryPlan category{301, 1, 0, 5, 5, 4, 30, 10, "TXT_NO_73001"};
  // The same category twice shows the separator between records, and that duplicates are not
  // merged.
  EXPECT_EQ(PackWriter::CategoryTable({category, category}),
            "[\n  {\"ID\":301,\"Lv\":1,\"Star\":0,\"Count\":30,\"Lang\":\"TXT_NO_73001\"},\n"
            "  {\"ID\":301,\"Lv\":1,\"Star\":0,\"Count\":30,\"Lang\":\"TXT_NO_73001\"}\n]\n");
}
