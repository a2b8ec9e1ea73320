// Map text of a level: reading and writing it, its invariants, and the lines it describes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelMap.h"
#include "LevelSolution.h"

namespace {

LevelMap MapOf(int rows, int cols, std::vector<MapEntry> entries) {
  LevelMap map;
  map.rows = rows;
  map.cols = cols;
  map.entries = std::move(entries);
  return map;
}

// The 3 x 3 example: colour 1 along the top row, colour 2 round the rest.
const char* kExample = "[[1,0],[1,1],[1,0],[2,0],[2,1],[2,2],[2,0],[2,4],[2,3]]";

}  // namespace

TEST(LevelMap, ReadsTheExampleAndWritesItBackUnchanged) {
  std::string error;
  const auto map = LevelMap::Parse(kExample, 3, 3, error);
  ASSERT_TRUE(map) << error;
  EXPECT_EQ(map->entries[8], (MapEntry{2, 3}));
  EXPECT_EQ(map->entries[2], (MapEntry{1, 0}));
  EXPECT_EQ(map->Format(), kExample);
  // Its colour 2 dots (cells 3 and 6) are neighbours, which a shipped level never has.
  EXPECT_EQ(map->InvariantProblems(2), (std::vector<std::string>{"colour 2 has neighbouring dots"}));
}

TEST(LevelSolution, LinesFollowTheMapOrdersFromTheDotBesideTheFirstCell) {
  // 1 1 1 / 2 . . / . . 2 with colour 2 running 3 -> 6 -> 7 -> 4 -> 5 -> 8.
  const char* text = "[[1,0],[1,1],[1,0],[2,0],[2,3],[2,4],[2,1],[2,2],[2,0]]";
  std::string error;
  const auto map = LevelMap::Parse(text, 3, 3, error);
  ASSERT_TRUE(map) << error;
  std::vector<std::string> problems;
  const auto solution = LevelSolution::FromMap(*map, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(solution.lines, (std::vector<std::vector<int>>{{0, 1, 2}, {3, 6, 7, 4, 5, 8}}));
  EXPECT_TRUE(solution.VictoryProblems().empty());
  EXPECT_EQ(solution.ToMap().Format(), text);

  // The same line listed from its other end starts at cell 8.
  const auto reversed = LevelMap::Parse("[[1,0],[1,1],[1,0],[2,0],[2,2],[2,1],[2,4],[2,3],[2,0]]", 3, 3, error);
  ASSERT_TRUE(reversed);
  EXPECT_EQ(LevelSolution::FromMap(*reversed, problems).lines[1], (std::vector<int>{8, 5, 4, 7, 6, 3}));
}

TEST(LevelMap, AcceptsBlanksAndSignsLikeTheGameButRejectsBrokenText) {
  std::string error;
  const auto spaced = LevelMap::Parse("[[ 1, 0],[1,-1],[1 ,0]]", 1, 3, error);
  ASSERT_TRUE(spaced) << error;
  EXPECT_EQ(spaced->entries[1], (MapEntry{1, -1}));

  struct Case {
    const char* text;
    int rows, cols;
  };
  for (const Case& c : std::vector<Case>{{"[1,0],[1,1],[1,0]", 1, 3},
                                         {"[[1,0],[1,1],[1,0]]", 2, 2},
                                         {"[[1,0],[1,x],[1,0]]", 1, 3},
                                         {"[[1,0],[1],[1,0]]", 1, 3},
                                         {"[[1,0],[1,1,2],[1,0]]", 1, 3},
                                         {"[[]]", 1, 1}}) {
    EXPECT_FALSE(LevelMap::Parse(c.text, c.rows, c.cols, error)) << c.text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(LevelMap, InvariantsCatchEachKindOfFault) {
  struct Case {
    const char* fault;
    std::vector<MapEntry> entries;
    int target;
  };
  // A 1 x 4 strip: dot, line, line, dot of colour 1 is sound.
  const std::vector<Case> cases = {
      {"too few entries", {{1, 0}, {1, 1}, {1, 0}}, 1},
      {"colour out of range", {{1, 0}, {2, 1}, {1, 2}, {1, 0}}, 1},
      {"colour zero", {{1, 0}, {0, 1}, {1, 2}, {1, 0}}, 1},
      {"three dots", {{1, 0}, {1, 0}, {1, 1}, {1, 0}}, 1},
      {"a colour with no line cell", {{1, 0}, {1, 0}, {2, 0}, {2, 0}}, 2},
      {"a colour missing", {{1, 0}, {1, 1}, {1, 2}, {1, 0}}, 2},
      {"repeated order", {{1, 0}, {1, 1}, {1, 1}, {1, 0}}, 1},
      {"line not touching the dots", {{1, 1}, {1, 0}, {1, 0}, {1, 2}}, 1},
      {"negative order", {{1, 0}, {1, -1}, {1, 2}, {1, 0}}, 1},
  };
  EXPECT_TRUE(MapOf(1, 4, {{1, 0}, {1, 1}, {1, 2}, {1, 0}}).InvariantProblems(1).empty());
  for (const Case& c : cases) {
    EXPECT_FALSE(MapOf(1, 4, c.entries).InvariantProblems(c.target).empty()) << c.fault;
  }
  // On a 2 x 3 board: orders that jump between cells that are not neighbours.
  EXPECT_FALSE(MapOf(2, 3, {{1, 0}, {1, 3}, {1, 0}, {1, 1}, {1, 4}, {1, 2}}).InvariantProblems(1).empty());
  // Neighbouring dots of one colour, with the line round them still in order.
  EXPECT_FALSE(MapOf(2, 2, {{1, 0}, {1, 0}, {1, 1}, {1, 2}}).InvariantProblems(1).empty());
}

TEST(LevelSolution, VictoryNeedsEveryCellOnceAndUnbrokenLines) {
  LevelSolution won;
  won.rows = 2;
  won.cols = 3;
  won.lines = {{0, 1, 2}, {3, 4, 5}};
  EXPECT_TRUE(won.VictoryProblems().empty());

  LevelSolution gap = won;
  gap.lines = {{0, 1, 2}, {3, 4}};
  EXPECT_FALSE(gap.VictoryProblems().empty()) << "cell 5 empty";

  LevelSolution twice = won;
  twice.lines = {{0, 1, 2}, {3, 4, 1, 2, 5}};
  EXPECT_FALSE(twice.VictoryProblems().empty()) << "cells covered twice";

  LevelSolution jump = won;
  jump.lines = {{0, 1, 2}, {3, 5, 4}};
  EXPECT_FALSE(jump.VictoryProblems().empty()) << "a diagonal or skipping step";

  LevelSolution wrap = won;
  wrap.lines = {{0, 1}, {2, 3, 4, 5}};
  EXPECT_FALSE(wrap.VictoryProblems().empty()) << "2 -> 3 wraps round the row end";
}
