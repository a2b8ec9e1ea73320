// The dot-puzzle board model: starting a level, coordinates, press, drag, release, victory.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "G3TestBoards.h"
#include "core/GM.h"
#include "game3/G3BoardGenerator.h"
#include "platform/Log.h"

namespace {

using g3test::Colours;
using g3test::LineFrom;
using Cells = std::vector<int>;

constexpr int kExample = 30101;
constexpr int kStripes = 30102;

// The model is one shared instance, so each test registers its levels and attaches a fresh
// recorder before starting a board. Cells are numbered row by row: cell = row * columns + column.
// The example level is 3 x 3 with dots 0 and 2 in colour 1, 3 and 6 in colour 2. On the 5 x 5
// stripes board colour 1 joins 0 and 9, colour 2 joins 5 and 14, and colour 3 joins 6 and 8.
class G3BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g3test::AddLevel(g3test::ExampleLevel(kExample));
    g3test::AddLevel(g3test::MakeLevel(kStripes, 5, 5, g3test::StripeLines()));
    events.Attach(model);
    GM::GetInstance().Init();
  }

  // Clears the recorded changes so that a test counts only what its own presses and drags cause.
  // The reload count survives the clearing, and the broken-level test relies on that.
  void Start(int id) {
    ASSERT_TRUE(model.StartNewGame(id));
    events.ClearChanges();
  }

  // GetNode gives null outside the board, so this may only be asked about cells of a started
  // level.
  Node_type TypeOf(int cell) const { return model.GetNode(cell)->type; }

  // Must stay declared before pointer, whose initialiser uses this reference.
  G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  g3test::Recorder events;
  g3test::Pointer pointer{model};
};

TEST_F(G3BoardTest, StartingTheExampleLevelPlacesItsFourDotsAndSavesTheLevel) {
  EXPECT_FALSE(model.HasBoard());
  // A leftover win from an earlier board; starting a level has to clear it.
  model.mask_isVictory = true;
  ASSERT_TRUE(model.StartNewGame(kExample));

  EXPECT_FALSE(model.mask_isVictory);
  EXPECT_EQ(model.MapRow(), 3);
  EXPECT_EQ(model.MapCol(), 3);
  // The board is 565 units across whatever the level's size, so three columns give cells of about
  // 188.33.
  EXPECT_FLOAT_EQ(model.CellWidth(), 565.0f / 3);
  EXPECT_FLOAT_EQ(model.CellHeight(), 565.0f / 3);
  EXPECT_EQ(model.CheckPoint(), kExample);
  // Only dots have a colour at the start; the cells of the solution lines stay 0 until something
  // is drawn over them.
  EXPECT_EQ(Colours(model), (Cells{1, 0, 1, 2, 0, 0, 2, 0, 0}));
  for (int cell = 0; cell < 9; ++cell) {
    const bool dot = cell == 0 || cell == 2 || cell == 3 || cell == 6;
    EXPECT_EQ(TypeOf(cell), dot ? Node_type::TARGET : Node_type::NONE) << cell;
    EXPECT_TRUE(model.GetNode(cell)->IsIsolated()) << cell;
    EXPECT_EQ(model.GetNode(cell)->index, cell);
  }
  ASSERT_EQ(model.NodeConfig().size(), 9u);
  // The configuration keeps the level's own pairs of colour and order: cell 8 is the third line
  // cell of colour 2, although the board shows it empty.
  EXPECT_EQ(model.NodeConfig()[8], (std::array<int, 2>{2, 3}));

  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 3);
  EXPECT_EQ(GM::GetInstance().GetScore(3), kExample);
  EXPECT_EQ(events.reloads, 1);
  // Step -1 means that no tutorial runs. The guiding hand is still told to stop once, and no step
  // is announced.
  EXPECT_EQ(model.GuideStep(), -1);
  EXPECT_EQ(events.handStops, 1);
  EXPECT_TRUE(events.handSteps.empty());
}

TEST_F(G3BoardTest, NodesOutsideTheBoardAreNone) {
  EXPECT_EQ(model.GetNode(0, 0), nullptr);  // no level yet
  Start(kExample);
  struct Case {
    int row, col;
  };
  // Column 3 of row 0 must not wrap round to cell 3, which plain index arithmetic would give.
  for (const Case c : {Case{-1, 0}, Case{0, -1}, Case{3, 0}, Case{0, 3}, Case{3, 3}}) {
    EXPECT_EQ(model.GetNode(c.row, c.col), nullptr) << c.row << "," << c.col;
  }
  EXPECT_EQ(model.GetNode(9), nullptr);
  EXPECT_EQ(model.GetNode(-1), nullptr);
  EXPECT_NE(model.GetNode(2, 2), nullptr);
  // Neighbours come in the order up, right, down, left, and those beyond the edge are left out:
  // cell 0 has only right (1) and down (3).
  EXPECT_EQ(model.GetAroundNode(4), (Cells{1, 5, 7, 3}));
  EXPECT_EQ(model.GetAroundNode(0), (Cells{1, 3}));
  EXPECT_EQ(model.GetAroundNode(8), (Cells{5, 7}));
}

TEST_F(G3BoardTest, PositionsMapToCellsWithRowZeroAtTheTop) {
  Start(kExample);
  struct Case {
    BoardPos pos;
    int cell;  // -1: off the board
  };
  // The origin is the board's centre and y grows upwards, so the edges lie at 282.5 and do not
  // count as board. Inner borders lie at 565 / 6, about 94.17, from the centre: x = -95 is still
  // column 0, while x = -94 is already column 1. NAN has to count as off the board.
  const Case cases[] = {
      {{0.0f, 0.0f}, 4},          {{-282.4f, 282.4f}, 0},   {{282.4f, 282.4f}, 2},   {{-282.4f, -282.4f}, 6},
      {{282.4f, -282.4f}, 8},     {{-282.5f, 0.0f}, -1},    {{282.5f, 0.0f}, -1},    {{0.0f, 282.5f}, -1},
      {{0.0f, -282.5f}, -1},      {{-95.0f, 95.0f}, 0},     {{-94.0f, 94.0f}, 4},    {{NAN, 0.0f}, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model.IsOnBoard(c.pos), c.cell != -1) << c.pos.x << "," << c.pos.y;
    // Row and column are only asked for positions on the board.
    if (c.cell == -1) continue;
    const auto rc = model.GetMousePosRowCol(c.pos);
    EXPECT_EQ(model.GetIndex(rc.row, rc.col), c.cell) << c.pos.x << "," << c.pos.y;
  }
  // Presses, drags and releases off the board do nothing.
  EXPECT_EQ(model.CheckClickPos({-282.5f, 282.4f}), -1);
  EXPECT_EQ(model.CheckDropPos(0, {300.0f, 0.0f}), -1);
  model.CheckUpPos({0.0f, -300.0f});
  EXPECT_EQ(events.refreshes, 0);
}

TEST(G3BoardGeometryTest, EveryCellCentreFallsInsideItsOwnCell) {
  G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  // Every board has one column more than rows, so swapping the two would show. The largest is 63 x
  // 64, where cells are under 9 units wide and rounding has the least room.
  for (const int side : {2, 3, 5, 7, 9, 10, 63}) {
    g3test::AddLevel(g3test::MakeLevel(31000 + side, side, side + 1, g3test::SnakeLines(side, side + 1)));
    ASSERT_TRUE(model.StartNewGame(31000 + side)) << side;
    for (int cell = 0; cell < side * (side + 1); ++cell) {
      const BoardPos centre = model.GetCellCenter(cell);
      ASSERT_TRUE(model.IsOnBoard(centre)) << side << ": " << cell;
      const auto rc = model.GetMousePosRowCol(centre);
      ASSERT_EQ(model.GetIndex(rc.row, rc.col), cell) << side;
    }
  }
}

// ---- Press ----

TEST_F(G3BoardTest, APressOnAnEmptyCellStartsNothingAndADragFromThereDrawsNothing) {
  Start(kStripes);
  // Cell 12 lies on colour 2's solution, but nothing is drawn there yet, so it has no colour to
  // start a line with.
  EXPECT_EQ(pointer.Press(12), -1);
  EXPECT_EQ(model.CheckDropPos(12, model.GetCellCenter(13)), -1);
  EXPECT_EQ(TypeOf(13), Node_type::NONE);
  EXPECT_TRUE(events.added.empty());
}

TEST_F(G3BoardTest, PressingADotOfACompleteLineErasesItAndStartsAgainFromThatDot) {
  Start(kStripes);
  pointer.Draw({6, 7, 8});
  ASSERT_EQ(LineFrom(model, 6), (Cells{6, 7, 8}));
  events.ClearChanges();

  EXPECT_EQ(pointer.Press(8), 8);
  // The whole line is reported as removed, dots included, yet the dots stay on the board as
  // targets with their colour; only their links go.
  EXPECT_EQ(events.removed, (Cells{6, 7, 8}));
  EXPECT_EQ(TypeOf(7), Node_type::NONE);
  EXPECT_TRUE(model.GetNode(6)->IsIsolated());
  EXPECT_TRUE(model.GetNode(8)->IsIsolated());
  EXPECT_EQ(model.GetNode(6)->color, 3);

  // The line now grows from 8 towards 6, which shows that either dot of a pair can be the head.
  pointer.DragTo(7);
  pointer.DragTo(6);
  EXPECT_EQ(LineFrom(model, 8), (Cells{8, 7, 6}));
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(6)));
}

TEST_F(G3BoardTest, PressingALineCellOfACompleteLineCutsItAfterThatCell) {
  Start(kStripes);
  pointer.Draw({0, 1, 2, 3, 4, 9});
  ASSERT_TRUE(model.CheckIsConnected(*model.GetNode(9)));
  events.ClearChanges();

  EXPECT_EQ(pointer.Press(2), 2);
  EXPECT_EQ(LineFrom(model, 0), (Cells{0, 1, 2}));
  // The partner dot 9 is reported with the cells behind the cut, because it loses its link, but it
  // keeps its type and colour.
  EXPECT_EQ(events.removed, (Cells{3, 4, 9}));
  EXPECT_EQ(Colours(model)[3], 0);
  EXPECT_EQ(TypeOf(9), Node_type::TARGET);
  EXPECT_EQ(model.GetNode(9)->color, 1);
  EXPECT_FALSE(model.CheckIsConnected(*model.GetNode(9)));
  // Dot 0 is still linked to cell 1. Connected means that the line runs all the way to the partner
  // dot, not merely that the dot has a neighbour.
  EXPECT_FALSE(model.CheckIsConnected(*model.GetNode(0)));
  // The drag goes on from the pressed cell.
  pointer.DragTo(7);
  EXPECT_EQ(LineFrom(model, 0), (Cells{0, 1, 2, 7}));
}

// ---- Drag ----

TEST_F(G3BoardTest, DraggingBackOverTheOwnLineShortensItAndTheHeadKeepsTheFirstCell) {
  Start(kStripes);
  pointer.Press(5);
  for (int cell : {10, 11, 12, 13}) pointer.DragTo(cell);
  ASSERT_EQ(LineFrom(model, 5), (Cells{5, 10, 11, 12, 13}));
  events.ClearChanges();

  EXPECT_EQ(pointer.DragTo(11), 11);
  EXPECT_EQ(LineFrom(model, 5), (Cells{5, 10, 11}));
  // Cells are given up from the open end backwards, so 13 comes before 12.
  EXPECT_EQ(events.removed, (Cells{13, 12}));
  EXPECT_EQ(TypeOf(12), Node_type::NONE);
  EXPECT_EQ(events.refreshes, 1);

  // Onto the head dot: the line goes back to its first line cell and no further.
  EXPECT_EQ(pointer.DragTo(5), 5);
  EXPECT_EQ(LineFrom(model, 5), (Cells{5, 10}));
  // And out again from there.
  pointer.DragTo(11);
  EXPECT_EQ(LineFrom(model, 5), (Cells{5, 10, 11}));
}

TEST_F(G3BoardTest, CuttingThroughAnotherLineTakesTheCellAndFreesItsPartner) {
  Start(kStripes);
  pointer.Draw({5, 10, 11, 12, 13, 14});
  ASSERT_TRUE(model.CheckIsConnected(*model.GetNode(14)));
  pointer.Press(6);
  events.ClearChanges();

  // The result is -1 although the drag takes the cell; the calls that shorten a line return the
  // cell they went back to. The cut line keeps the part on its head's side, 5 and 10, and
  // everything from 12 to the partner dot 14 is freed.
  EXPECT_EQ(pointer.DragTo(11), -1);
  EXPECT_EQ(LineFrom(model, 5), (Cells{5, 10}));
  EXPECT_EQ(LineFrom(model, 6), (Cells{6, 11}));
  EXPECT_EQ(model.GetNode(11)->color, 3);
  EXPECT_EQ(TypeOf(11), Node_type::SEGMENT);
  EXPECT_EQ(Colours(model)[12], 0);
  EXPECT_TRUE(model.GetNode(14)->IsIsolated());
  EXPECT_EQ(events.removed, (Cells{12, 13, 14}));
  // The crossed cell keeps its piece: it is recoloured, not added again.
  EXPECT_TRUE(events.added.empty());
}

TEST_F(G3BoardTest, ALineStopsOnTheCellBeforeAnotherColoursDot) {
  Start(kStripes);
  pointer.Press(0);
  pointer.DragTo(5);  // the next cell is colour 2's dot
  EXPECT_EQ(LineFrom(model, 0), (Cells{0}));
  // The drag step asks for a refresh even though the line gained no cell.
  EXPECT_EQ(events.refreshes, 1);
  pointer.DragTo(6);  // colour 3's dot, reached round by cell 1
  EXPECT_EQ(LineFrom(model, 0), (Cells{0, 1}));
  EXPECT_EQ(TypeOf(6), Node_type::TARGET);
  EXPECT_EQ(model.GetNode(6)->color, 3);
}

TEST_F(G3BoardTest, AFastDragFillsAShortestOrthogonalPathRoundTheDots) {
  Start(kStripes);
  pointer.Press(0);
  pointer.DragTo(12);
  // Cells 5 and 6 are dots, and 3 leads only to the dot at 8: one shortest way is left.
  EXPECT_EQ(LineFrom(model, 0), (Cells{0, 1, 2, 7, 12}));
  EXPECT_EQ(events.added, (Cells{1, 2, 7, 12}));

  pointer.Press(15);
  pointer.DragTo(22);  // past the dot at 20: any shortest route round it will do
  const Cells line = LineFrom(model, 15);
  // From 15 (row 3, column 0) to 22 (row 4, column 2) is one row and two columns, so three steps
  // and four cells: 15-16-17-22 or 15-16-21-22.
  ASSERT_EQ(line.size(), 4u);
  EXPECT_EQ(line.back(), 22);
  for (size_t i = 1; i < line.size(); ++i) {
    const int a = line[i - 1];
    const int b = line[i];
    // A row and column distance of exactly 1 in total rules out both diagonal steps and jumps.
    EXPECT_EQ(std::abs(a / 5 - b / 5) + std::abs(a % 5 - b % 5), 1) << a << "-" << b;
    EXPECT_EQ(TypeOf(b), Node_type::SEGMENT) << b;
  }
}

TEST_F(G3BoardTest, OnceALineReachesItsPartnerFurtherDragStepsChangeNothing) {
  Start(kStripes);
  pointer.Press(6);
  pointer.DragTo(7);
  pointer.DragTo(8);
  ASSERT_TRUE(model.CheckIsConnected(*model.GetNode(6)));
  events.ClearChanges();
  // Cell 13 would lengthen the line and cell 7 would shorten it; a complete line takes neither
  // until a new press.
  EXPECT_EQ(pointer.DragTo(13), -1);
  EXPECT_EQ(pointer.DragTo(7), -1);
  EXPECT_EQ(LineFrom(model, 6), (Cells{6, 7, 8}));
  EXPECT_TRUE(events.added.empty());
  EXPECT_TRUE(events.removed.empty());
  EXPECT_EQ(events.refreshes, 0);
}

// ---- Release ----

TEST_F(G3BoardTest, ReleasingNextToThePartnerConnectsButNeverToTheOwnHead) {
  Start(kStripes);
  pointer.Press(8);
  pointer.DragTo(7);
  events.ClearChanges();
  // Neighbours of 7: 2 (up), 8 (right, the head), 12 (down), 6 (left, the partner).
  pointer.Release(7);
  EXPECT_EQ(LineFrom(model, 8), (Cells{8, 7, 6}));
  // The partner dot is reported as added when the line reaches it, although the dot was on the
  // board from the start.
  EXPECT_EQ(events.added, (Cells{6}));
  EXPECT_EQ(events.refreshes, 1);
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(8)));

  // A release beside only the own head connects nothing.
  pointer.Press(5);
  pointer.DragTo(10);
  events.ClearChanges();
  // The neighbours of 10 are the head 5, the empty 11 and the dot 15 of another colour; the
  // partner 14 is nowhere near.
  pointer.Release(10);
  EXPECT_EQ(LineFrom(model, 5), (Cells{5, 10}));
  EXPECT_TRUE(events.added.empty());
}

// Joining a middle cell to the partner would cut the rest of the line loose, and joining
// a complete line again would report its connection (and a win) twice.
TEST_F(G3BoardTest, OnlyTheOpenEndOfALineConnectsOnRelease) {
  Start(kExample);
  pointer.Press(3);
  // The line runs through 7, which touches the partner 6, and on to its open end 5, which does
  // not.
  for (int cell : {4, 7, 8, 5}) pointer.DragTo(cell);
  ASSERT_EQ(LineFrom(model, 3), (Cells{3, 4, 7, 8, 5}));
  events.ClearChanges();
  pointer.Release(7);  // a middle cell beside the partner dot 6
  EXPECT_EQ(LineFrom(model, 3), (Cells{3, 4, 7, 8, 5}));
  EXPECT_TRUE(model.GetNode(6)->IsIsolated());
  EXPECT_TRUE(events.added.empty());

  pointer.Draw({0, 1, 2});
  pointer.Press(3);
  // This route passes every cell left by colour 1, so reaching 6 completes the pair and fills the
  // ninth cell, which is the win.
  for (int cell : {4, 5, 8, 7, 6}) pointer.DragTo(cell);
  ASSERT_EQ(events.victories, 1);
  pointer.DragTo(7);
  pointer.Release(7);  // the last line cell of the complete line
  EXPECT_EQ(events.victories, 1);
  EXPECT_EQ(LineFrom(model, 3), (Cells{3, 4, 5, 8, 7, 6}));
}

// ---- Victory ----

// A line's cell count has the parity of its dots' distance, so a board whose pairs are
// all connected has an even number of empty cells: two is the fewest.
TEST_F(G3BoardTest, ConnectedPairsWithEmptyCellsLeftAreNotAWinUntilTheCellsAreFilled) {
  Start(kExample);
  pointer.Draw({0, 1, 2});
  // Both pairs are joined, but cells 5 and 8 stay empty, and a win needs a full board as well.
  pointer.Draw({3, 4, 7, 6});
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(3)));
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(0)));
  EXPECT_FALSE(model.CheckIsVictory());
  EXPECT_EQ(events.victories, 0);

  auto log = platform::LogCapture::Attach();
  // The victory message is logged at info level, so the threshold is lowered for the drag. It is a
  // global setting and is put back to warn afterwards.
  spdlog::set_level(spdlog::level::info);
  EXPECT_EQ(pointer.Press(4), 4);  // cut after 4, then round by the empty cells
  for (int cell : {5, 8, 7, 6}) pointer.DragTo(cell);
  spdlog::set_level(spdlog::level::warn);
  log->Detach();
  EXPECT_EQ(events.victories, 1);
  EXPECT_TRUE(log->Contains("Congratulations on your victory"));
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(6)));
}

// ---- Levels that cannot start ----

TEST_F(G3BoardTest, ALevelWithABrokenMapOrNoRowLeavesNoBoardAndSavesNothing) {
  LevelModel broken = g3test::ExampleLevel(30103);
  // The example's map with its last entry changed to colour 3, while the level still has only two
  // colours.
  broken.Maps = "[[1,0],[1,1],[1,0],[2,0],[2,1],[2,2],[2,0],[2,4],[3,3]]";
  g3test::AddLevel(broken);
  Start(kExample);
  GM& gm = GM::GetInstance();
  // Enough for several hints, so the unchanged balance at the end shows that GetPrompted charges
  // nothing without a board.
  gm.AddDiamond(500, false);
  ASSERT_EQ(gm.diamond, 500);

  auto log = platform::LogCapture::Attach();
  EXPECT_FALSE(model.StartNewGame(30103));
  EXPECT_FALSE(model.StartNewGame(39999));
  log->Detach();
  EXPECT_TRUE(log->Contains("Game 3 level 30103 cannot start: cell 8 has colour 3 (colours are 1 to 2)"));
  EXPECT_TRUE(log->Contains("Game 3 level 39999 cannot start: there is no such level"));

  // A failed start also drops the board that was being played, but the saved level id stays that
  // of the last level that did start.
  EXPECT_FALSE(model.HasBoard());
  EXPECT_EQ(events.reloads, 1);  // the example level's only
  EXPECT_EQ(gm.GetScore(3), kExample);
  EXPECT_EQ(model.CheckClickPos({0.0f, 0.0f}), -1);
  EXPECT_EQ(model.CheckDropPos(0, {0.0f, 0.0f}), -1);
  // With no board, press, drag, release and hint must all return quietly instead of reaching for
  // nodes.
  model.CheckUpPos({0.0f, 0.0f});
  model.GetPrompted();
  EXPECT_EQ(gm.diamond, 500);
  EXPECT_FALSE(model.CheckIsVictory());
}

TEST_F(G3BoardTest, DestroyMapForgetsTheHintDataAndAsksForTheViewsToGo) {
  Start(kExample);
  // Exactly the price of one hint. GetPrompted builds the hint data that DestroyMap then has to
  // drop.
  GM::GetInstance().AddDiamond(100, false);
  model.GetPrompted();
  ASSERT_TRUE(model.TipsReady());
  model.DestroyMap();
  EXPECT_FALSE(model.TipsReady());
  EXPECT_EQ(events.destroys, 1);
}

}  // namespace
