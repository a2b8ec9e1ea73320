// Plain-text boards: what a good one becomes, and where a bad one is faulted.
#include <variant>

#include <gtest/gtest.h>

#include "LinkSolver.h"
#include "PlainBoard.h"

// Checks that the board parser turns rows of characters into a DotPuzzle, and that text it cannot
// accept yields an error with a position and a reason. Both outcomes come back in one variant, so
// the tests assert which alternative it holds before they read it.
TEST(PlainBoard, ColoursFollowTheFirstDotsAndTheBoardCounts) {
  const auto board = PlainBoard::Parse("1.1\r\n2..\n2..\n\n");
  ASSERT_TRUE(std::holds_alternative<DotPuzzle>(board));
  const DotPuzzle& p = std::get<DotPuzzle>(board);
  EXPECT_EQ(p.rows, 3);
  EXPECT_EQ(p.cols, 3);
  EXPECT_EQ(p.colours, 2);
  EXPECT_EQ(p.dots, (std::vector<int>{1, 0, 1, 2, 0, 0, 2, 0, 0}));
  // Two full covers: 1 runs straight along the top row while 2 winds through the six cells below,
  // or 2 joins directly and 1 winds through the other seven cells.
  EXPECT_EQ(LinkSolver::CountSolutions(p, 2), 2);
}

TEST(PlainBoard, FaultsNameTheirLineAndColumn) {
  struct Case {
    const char* text;
    int line, column;
    const char* reason;
  } cases[] = {
      {"", 1, 1, "no rows"},
      {"....\n....\n", 1, 1, "no dots"},
      {"A.A\n..B\n.B\n", 3, 3, "2 cells in this row, 3 in the first"},
      {"A.A\n.A.\n", 2, 2, "a third dot 'A'"},
      {"A.A\n..B\n", 2, 3, "the dot 'B' has no partner"},
      {"A.A\n.#.\n", 2, 2, "'#' is neither '.' nor a letter or digit"},
      {"A.A\n.\t.\n", 2, 2, "byte 0x09 is neither"},
  };
  for (const Case& c : cases) {
    const auto board = PlainBoard::Parse(c.text);
    // Fatal, because std::get on the other alternative would throw.
    ASSERT_TRUE(std::holds_alternative<PlainBoardError>(board)) << c.text;
    const auto& error = std::get<PlainBoardError>(board);
    // Lines and columns both count from 1.
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.column, c.column) << c.text;
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
  }
  std::string tall;
  for (int i = 0; i <= PlainBoard::kMaxSide; ++i) tall += "A\n";
  EXPECT_TRUE(std::holds_alternative<PlainBoardError>(PlainBoard::Parse(tall)));
}
