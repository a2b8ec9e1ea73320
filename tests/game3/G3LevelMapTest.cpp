// The map text of a dot-puzzle level: parsing, solution lines and the checks a level must pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "G3TestBoards.h"
#include "game3/G3LevelMap.h"

namespace {

using Pair = G3LevelMap::Pair;

// Reduces a solution line to its cell numbers, which come first in each entry before colour and
// order.
std::vector<int> Cells(const G3LevelMap::Line& line) {
  std::vector<int> cells;
  for (const auto& cell : line) cells.push_back(cell[0]);
  return cells;
}

TEST(G3LevelMapTest, TheExampleMapKeepsNinePairsInCellOrderAndTwoLines) {
  const auto pairs = G3LevelMap::Parse(g3test::kExampleMap);
  ASSERT_TRUE(pairs.has_value());
  // Parsing keeps the entries in text order, one for each cell, row by row. The line order appears
  // only in SolutionLines, which sorts cells 4, 5, 8, 7 by their orders 1 to 4 and puts a dot at
  // either end.
  EXPECT_EQ(*pairs, (std::vector<Pair>{{1, 0}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 0}, {2, 4}, {2, 3}}));
  EXPECT_EQ((*pairs)[8], (Pair{2, 3}));

  const auto lines = G3LevelMap::SolutionLines(*pairs, 3, 3, 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Cells(lines[0]), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Cells(lines[1]), (std::vector<int>{3, 4, 5, 8, 7, 6}));
  EXPECT_EQ(lines[1][3], (G3LevelMap::PathCell{8, 2, 3}));
  EXPECT_FALSE(G3LevelMap::FindProblem(g3test::ExampleLevel(30001)).has_value());
}

TEST(G3LevelMapTest, NumbersMayCarryBlanksAndASign) {
  const auto pairs = G3LevelMap::Parse("[[ 1 ,+0],[1,\t2 ],[-3,-0]]");
  ASSERT_TRUE(pairs.has_value());
  // A negative colour parses without complaint; whether a value fits the level is left to
  // FindProblem.
  EXPECT_EQ(*pairs, (std::vector<Pair>{{1, 0}, {1, 2}, {-3, 0}}));
}

TEST(G3LevelMapTest, PiecesThatAreNotTwoNumbersDoNotParse) {
  // The value 2147483648 is one more than a 32-bit int can hold and has to be rejected, not
  // wrapped round.
  for (const char* text : {"", "[[]]", "[[1,0],[1]]", "[[1,0],[a,1]]", "[[1,0,2]]", "[[1,+-1]]", "[[1,0],[1,2147483648]]",
                           "[[1,0];[1,1]]", "[[1,0],,[1,1]]"}) {
    std::string error;
    EXPECT_FALSE(G3LevelMap::Parse(text, &error).has_value()) << text;
    EXPECT_NE(error.find("is not two numbers"), std::string::npos) << text << ": " << error;
  }
}

// Each row breaks one rule of the format; the problem names what is wrong.
TEST(G3LevelMapTest, LevelsThatBreakTheMapRulesAreReported) {
  struct Case {
    const char* what;
    int row;
    int col;
    int target;
    std::string maps;
    const char* problem;
  };
  const std::string example = g3test::kExampleMap;
  // Most rows change a single entry or size of the valid example. In the gap row order 2 sits on
  // cell 8, so the line would step diagonally from 4 to 8. In the row after it the orders give 4,
  // 7, 8, 5, where each step is sound but the last cell, 5, does not touch the dot at 6.
  const Case cases[] = {
      {"eight entries", 3, 3, 2, "[[1,0],[1,1],[1,0],[2,0],[2,1],[2,2],[2,0],[2,4]]", "8 entries for 9 cells"},
      {"ten entries", 3, 3, 2, example.substr(0, example.size() - 1) + ",[2,5]]", "10 entries for 9 cells"},
      {"colour 0", 3, 3, 2, "[[1,0],[0,1],[1,0],[2,0],[2,1],[2,2],[2,0],[2,4],[2,3]]", "cell 1 has colour 0"},
      {"colour above Target", 3, 3, 2, "[[1,0],[1,1],[1,0],[2,0],[2,1],[2,2],[2,0],[2,4],[3,3]]",
       "cell 8 has colour 3"},
      {"negative order", 3, 3, 2, "[[1,0],[1,-1],[1,0],[2,0],[2,1],[2,2],[2,0],[2,4],[2,3]]", "cell 1 has order -1"},
      {"three dots", 3, 3, 2, "[[1,0],[1,1],[1,0],[2,0],[2,0],[2,2],[2,0],[2,4],[2,3]]", "colour 2 has 3 dots"},
      {"one dot", 3, 3, 2, "[[1,0],[1,1],[1,2],[2,0],[2,1],[2,2],[2,0],[2,4],[2,3]]", "colour 1 has 1 dots"},
      {"a colour missing", 3, 3, 3, example, "colour 3 has 0 dots"},
      {"no line cell", 1, 4, 2, "[[1,0],[1,0],[2,0],[2,0]]", "colour 1 has no line cell"},
      {"repeated order", 3, 3, 2, "[[1,0],[1,1],[1,0],[2,0],[2,1],[2,2],[2,0],[2,2],[2,3]]",
       "colour 2 has two line cells of order 2"},
      {"line with a gap", 3, 3, 2, "[[1,0],[1,1],[1,0],[2,0],[2,1],[2,3],[2,0],[2,4],[2,2]]",
       "cells 4 and 8 follow each other"},
      {"last cell away from the dot", 3, 3, 2, "[[1,0],[1,1],[1,0],[2,0],[2,1],[2,4],[2,0],[2,2],[2,3]]",
       "cells 5 and 6 follow each other"},
      {"no rows", 0, 3, 2, example, "board of 0 x 3"},
      {"too many columns", 1, 65, 2, example, "board of 1 x 65"},
      {"no colour", 3, 3, 0, example, "Target is 0"},
      {"not a map", 3, 3, 2, "[[1,0],[1,x],[1,0]]", "Maps does not parse: entry 1"},
  };
  // Each case overwrites the size, colour count and map of a valid level, so the rest of the level
  // cannot be the cause. The expected text only has to occur somewhere in the message.
  for (const Case& c : cases) {
    LevelModel level = g3test::ExampleLevel(30001);
    level.Row = c.row;
    level.Col = c.col;
    level.Target = c.target;
    level.Maps = c.maps;
    const auto problem = G3LevelMap::FindProblem(level);
    // Fatal, because the next check dereferences the problem.
    ASSERT_TRUE(problem.has_value()) << c.what;
    EXPECT_NE(problem->find(c.problem), std::string::npos) << c.what << ": " << *problem;
  }
}

// Colour 1 runs 2-1-4-3-0: its first line cell (1) touches both dots, and only starting from
// dot 2 does the last line cell (3) reach the other dot.
TEST(G3LevelMapTest, AFirstLineCellBetweenBothDotsStartsFromTheDotThatClosesTheLine) {
  const LevelModel level = g3test::MakeLevel(30001, 3, 3, {{2, 1, 4, 3, 0}, {5, 8, 7, 6}});
  EXPECT_FALSE(G3LevelMap::FindProblem(level).has_value());
  const auto lines = G3LevelMap::SolutionLines(*G3LevelMap::Parse(level.Maps), 3, 3, 2);
  // Starting from the lower dot 0 would look right at first, since it touches cell 1 as well, but
  // the line would then end at 3, two columns and a row away from dot 2 at the top right.
  EXPECT_EQ(Cells(lines[0]), (std::vector<int>{2, 1, 4, 3, 0}));
  EXPECT_EQ(Cells(lines[1]), (std::vector<int>{5, 8, 7, 6}));
}

TEST(G3LevelMapTest, LinesRunFromTheDotTheirFirstLineCellTouches) {
  // Orders counted from the dot at the higher cell: the line still starts there.
  const LevelModel level = g3test::MakeLevel(30001, 2, 3, {{5, 4, 3, 0, 1, 2}});
  const auto lines = G3LevelMap::SolutionLines(*G3LevelMap::Parse(level.Maps), 2, 3, 1);
  // Cell 4 has order 1 and touches dot 5 but not dot 2, so the line begins at the higher-numbered
  // dot.
  EXPECT_EQ(Cells(lines[0]), (std::vector<int>{5, 4, 3, 0, 1, 2}));
  EXPECT_FALSE(G3LevelMap::FindProblem(level).has_value());
}

}  // namespace
