// Game 2's cell view rules: the colour of a number, its font size, the score pop-up's text
// and the cell geometry; and the path of each merged cell towards its target.
#include <gtest/gtest.h>

#include <vector>

#include "game2/G2Block.h"

namespace {

// Checks how a block turns a number or an index into what the player sees. Colour, pop-up text and
// position come from static functions. The font size needs an object, because the list of sizes
// belongs to each block.
TEST(G2BlockRules, TheColourFollowsThePowerOfTwoAndStopsAtTheLastColour) {
  const struct {
    int number;
    size_t colours;
    int index;
  } cases[] = {
      {2, 31, 1},   {4, 31, 2},          {8, 31, 3},   {1024, 31, 10}, {1 << 30, 31, 30},
      {0, 31, 1},   {3, 31, 1},          {7, 31, 1},   {2048, 8, 7},   {1 << 30, 11, 10},
      {6, 31, 2},   {12, 31, 3},         {4, 1, 0},    {4, 0, 0},
  };
  // 12 halves to 6 and then to 3, which is odd: one plus two halvings gives index 3. With 8
  // colours, 2048 stops at 7.
  for (const auto& c : cases) EXPECT_EQ(G2Block::ColorIndex(c.number, c.colours), c.index) << c.number << " of " << c.colours;
}

TEST(G2BlockRules, ThePopUpShowsTenTimesTheExponentAndNothingForZero) {
  const struct {
    int number;
    const char* text;
  } cases[] = {{2, "+10"}, {8, "+30"}, {1024, "+100"}, {1 << 30, "+300"}, {6, "+20"}, {1, "+0"}, {0, ""}, {-4, ""}};
  for (const auto& c : cases) EXPECT_EQ(G2Block::ScoreText(c.number), c.text) << c.number;
}

TEST(G2BlockRules, TheFontSizeGoesByDigitsAndClampsAtTheLastEntry) {
  G2Block block;
  block.fontSizes = {60, 50, 40, 30};
  const struct {
    int number;
    int size;
  } cases[] = {{2, 60}, {16, 50}, {128, 40}, {1024, 30}, {65536, 30}, {1073741824, 30}};
  // The digit count picks the entry: 128 has three digits and takes 40, while 65536 has five and
  // stays on the fourth entry.
  for (const auto& c : cases) EXPECT_EQ(block.FontSize(c.number), c.size) << c.number;
}

// Cells lie 110 apart both ways, so index 17, row 3 and column 2, is the origin.
TEST(G2BlockRules, CellsSitOnTheBoardFromTheBottomLeft) {
  EXPECT_EQ(G2Block::GetToPosition(0), (ui::Vec2{-220, -330}));
  EXPECT_EQ(G2Block::GetToPosition(4), (ui::Vec2{220, -330}));
  EXPECT_EQ(G2Block::GetToPosition(34), (ui::Vec2{220, 330}));
  EXPECT_EQ(G2Block::GetToPosition(6, 2), (ui::Vec2{0, 330}));
  EXPECT_EQ(G2Block::GetToPosition(17), G2Block::GetToPosition(3, 2));
}

}  // namespace
