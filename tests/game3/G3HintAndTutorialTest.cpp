// The paid hint (price, choice of colour, cutting) and the four-step tutorial of level 30001.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "G3TestBoards.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "game3/G3BoardGenerator.h"
#include "platform/Log.h"

namespace {

using g3test::Colours;
using g3test::LineFrom;
using Cells = std::vector<int>;

constexpr int kStripes = 30102;
constexpr int kTutorial = 30001;

// Starts the stripes board for each test and records page requests, so a test can compare the
// balance, the board and the shop request after a hint. The hint works through the colours from
// the lowest up, picking the first whose drawn line is not yet its solution.
class G3HintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g3test::AddLevel(g3test::MakeLevel(kStripes, 5, 5, g3test::StripeLines()));
    events.Attach(model);
    GM::GetInstance().Init();
    // The hint asks for the shop through this global event, so recording the name and value is how
    // a test sees the request.
    GlobalEventHandle::add_OnClickPageButtonHandle(Callback<const std::string&, int>(
        this, [this](const std::string& name, int value) { pages.emplace_back(name, value); }));
    // A fatal failure in SetUp keeps the test body from running, so the tests can take a started
    // board for granted.
    ASSERT_TRUE(model.StartNewGame(kStripes));
  }

  // Empties the balance before adding, so the result is exactly the given amount whatever the
  // profile held.
  void SetDiamonds(int amount) {
    GM& gm = GM::GetInstance();
    gm.ConsumeGEM(gm.diamond);
    gm.AddDiamond(amount, false);
  }

  G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  g3test::Recorder events;
  g3test::Pointer pointer{model};
  std::vector<std::pair<std::string, int>> pages;
};

TEST_F(G3HintTest, WithoutAHundredDiamondsTheHintOpensTheShopAndChangesNothing) {
  SetDiamonds(99);
  const Cells before = Colours(model);
  model.GetPrompted();
  EXPECT_EQ(pages, (std::vector<std::pair<std::string, int>>{{"shop", 0}}));
  EXPECT_EQ(GM::GetInstance().diamond, 99);
  EXPECT_EQ(Colours(model), before);
  EXPECT_TRUE(events.added.empty());
  // The solution paths are worked out before the price is checked, so they are there even when the
  // hint is refused. Each entry is cell, colour and order, and both dots of a line carry order 0.
  EXPECT_TRUE(model.TipsReady());
  ASSERT_EQ(model.TipsPath().size(), 5u);
  EXPECT_EQ(model.TipsPath()[0].front(), (std::array<int, 3>{0, 1, 0}));
  EXPECT_EQ(model.TipsPath()[0].back(), (std::array<int, 3>{9, 1, 0}));
}

TEST_F(G3HintTest, AHintCostsAHundredAndDrawsTheLowestColourThatDiffers) {
  // Colour 1 is already solved and has to be skipped, which makes colour 2 the lowest that
  // differs.
  pointer.Draw({0, 1, 2, 3, 4, 9});
  pointer.Press(6);
  pointer.DragTo(11);  // colour 3 strays into colour 2's line
  pointer.Release(11);
  SetDiamonds(250);
  events.ClearChanges();

  model.GetPrompted();
  EXPECT_EQ(GM::GetInstance().diamond, 150);
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(LineFrom(model, 5), (Cells{5, 10, 11, 12, 13, 14}));
  EXPECT_EQ(LineFrom(model, 0), (Cells{0, 1, 2, 3, 4, 9}));
  // The hint's line cut through colour 3, which keeps only its dot.
  EXPECT_TRUE(model.GetNode(6)->IsIsolated());
  EXPECT_EQ(Colours(model)[11], 2);
  // Cell 11 is missing here because it already held a piece of colour 3 and is only recoloured.
  EXPECT_EQ(events.added, (Cells{10, 12, 13, 14}));
  EXPECT_EQ(events.refreshes, 1);

  model.GetPrompted();
  EXPECT_EQ(GM::GetInstance().diamond, 50);
  // Colour 2 is solved by now, so the second hint goes to colour 3.
  EXPECT_EQ(LineFrom(model, 6), (Cells{6, 7, 8}));
}

TEST_F(G3HintTest, TheHintCutsOtherLinesLyingOnItsSolution) {
  pointer.Draw({0, 1, 2, 3, 4, 9});
  pointer.Press(6);
  // Colour 3 reaches its partner by a detour over 11 and 12, both of which belong to colour 2's
  // solution.
  for (int cell : {11, 12, 7, 8}) pointer.DragTo(cell);
  ASSERT_TRUE(model.CheckIsConnected(*model.GetNode(8)));
  SetDiamonds(100);
  events.ClearChanges();

  model.GetPrompted();
  EXPECT_EQ(LineFrom(model, 5), (Cells{5, 10, 11, 12, 13, 14}));
  EXPECT_TRUE(model.GetNode(6)->IsIsolated());
  EXPECT_TRUE(model.GetNode(8)->IsIsolated());
  // Cell 7 is not on colour 2's line, but it lay behind the cut at 11 and is freed with the rest.
  EXPECT_EQ(Colours(model)[7], 0);
  // The colour's own dots first, then the rest of colour 3's line behind the cut.
  EXPECT_EQ(events.removed, (Cells{5, 14, 12, 7, 8}));
  EXPECT_EQ(GM::GetInstance().diamond, 0);
}

// The right cells but an open end beside the partner: not solved, so the hint takes it.
TEST_F(G3HintTest, AColourOnItsSolutionCellsButNotConnectedStillNeedsTheHint) {
  pointer.Press(0);
  for (int cell : {1, 2, 3, 4}) pointer.DragTo(cell);
  // Released on the board at 4, the line would join its partner 9 just below; letting go outside
  // keeps the end open.
  pointer.ReleaseOffBoard();
  ASSERT_FALSE(model.CheckIsConnected(*model.GetNode(0)));
  EXPECT_EQ(model.GetNeedTipsColor(), 1);

  SetDiamonds(100);
  model.GetPrompted();
  EXPECT_TRUE(model.CheckIsConnected(*model.GetNode(0)));
  EXPECT_EQ(model.GetNeedTipsColor(), 2);
}

TEST_F(G3HintTest, OnASolvedBoardTheHintStillCostsAHundredAndChangesNothing) {
  for (const auto& line : g3test::StripeLines()) pointer.Draw(line);
  ASSERT_EQ(events.victories, 1);
  // Colour 0 means that no colour is left to solve. The hint still takes its price in that case.
  EXPECT_EQ(model.GetNeedTipsColor(), 0);
  SetDiamonds(100);
  events.ClearChanges();
  model.GetPrompted();
  EXPECT_EQ(GM::GetInstance().diamond, 0);
  EXPECT_TRUE(events.added.empty());
  EXPECT_TRUE(events.removed.empty());
  EXPECT_EQ(events.victories, 1);
}

TEST_F(G3HintTest, OneHintPerColourWinsABoardWhoseFirstLineCellTouchesBothDots) {
  // Cell 1 touches both dots 0 and 2. Drawn from 0, the path would end at 3, which does not touch
  // 2, so the hint must start from 2. The two lines cover 5 + 4 = 9 cells, so two hints fill the
  // board.
  g3test::AddLevel(g3test::MakeLevel(30110, 3, 3, {{2, 1, 4, 3, 0}, {5, 8, 7, 6}}));
  ASSERT_TRUE(model.StartNewGame(30110));
  SetDiamonds(200);
  model.GetPrompted();
  EXPECT_EQ(LineFrom(model, 2), (Cells{2, 1, 4, 3, 0}));
  model.GetPrompted();
  EXPECT_EQ(events.victories, 1);
}

// A level started on a board that was not destroyed first gets hint data of its own.
TEST_F(G3HintTest, StartingAnotherLevelDropsTheEarlierBoardsHintData) {
  g3test::AddLevel(g3test::ExampleLevel(30111));
  ASSERT_TRUE(model.StartNewGame(30111));
  SetDiamonds(300);
  model.GetPrompted();
  // The example level has two colours and the stripes board five, so the number of paths tells
  // whose data is held.
  ASSERT_EQ(model.TipsPath().size(), 2u);

  ASSERT_TRUE(model.StartNewGame(kStripes));
  EXPECT_FALSE(model.TipsReady());
  model.GetPrompted();
  EXPECT_EQ(model.TipsPath().size(), 5u);
  EXPECT_EQ(LineFrom(model, 0), (Cells{0, 1, 2, 3, 4, 9}));
}

// ---- Tutorial ----

class G3TutorialTest : public ::testing::Test {
 protected:
  // The four tutorial lines cover 7 + 5 + 10 + 3 = 25 cells, the whole board, so completing the
  // last step also wins the level.
  void SetUp() override {
    g3test::AddLevel(g3test::MakeLevel(kTutorial, 5, 5, g3test::TutorialLines(), 301, 30002));
    g3test::AddLevel(g3test::MakeLevel(30002, 5, 5, g3test::StripeLines()));
    events.Attach(model);
    GM::GetInstance().Init();
  }

  G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  g3test::Recorder events;
  g3test::Pointer pointer{model};
};

TEST_F(G3TutorialTest, EachStepAcceptsExactlyTheCellsOfItsLine) {
  const auto& steps = G3BoardGenerator::GuideCells();
  const auto lines = g3test::TutorialLines();
  for (int step = 0; step < 4; ++step) {
    model.StartNoviceGuide(step);
    EXPECT_EQ(model.GuideStep(), step);
    EXPECT_EQ(model.Guides(), steps[static_cast<size_t>(step)]);
    Cells expected = lines[static_cast<size_t>(step)];
    // The step's cells are listed in ascending order while the line runs from dot to dot, so the
    // line is sorted before comparing.
    std::sort(expected.begin(), expected.end());
    Cells accepted;
    for (int cell = 0; cell < 25; ++cell) {
      if (model.HandelGuideClick(cell)) accepted.push_back(cell);
    }
    EXPECT_EQ(accepted, expected) << "step " << step;
  }
  EXPECT_EQ(steps[0], (Cells{15, 19, 20, 21, 22, 23, 24}));
  EXPECT_EQ(events.handSteps, (Cells{0, 1, 2, 3}));
}

TEST_F(G3TutorialTest, InStepZeroOnlyItsCellsTakePressesAndDragTargets) {
  auto log = platform::LogCapture::Attach();
  spdlog::set_level(spdlog::level::info);
  ASSERT_TRUE(model.StartNewGame(kTutorial));
  spdlog::set_level(spdlog::level::warn);
  log->Detach();
  EXPECT_TRUE(log->Contains("Begin Novice guide"));
  EXPECT_EQ(model.GuideStep(), 0);
  EXPECT_EQ(events.handSteps, (Cells{0}));

  // These are the dots of the other three colours, all refused during step 0; only 15 and 19 may
  // start a line.
  for (int dot : {16, 8, 13, 10, 12, 18}) EXPECT_EQ(pointer.Press(dot), -1) << dot;
  EXPECT_EQ(pointer.Press(15), 15);
  EXPECT_EQ(pointer.Press(19), 19);
  pointer.DragTo(18);  // not a cell of this step
  // Cell 14 is an ordinary empty cell next to 19, so only the tutorial keeps the line from
  // entering it.
  pointer.DragTo(14);
  EXPECT_EQ(LineFrom(model, 19), (Cells{19}));
  pointer.DragTo(24);
  EXPECT_EQ(LineFrom(model, 19), (Cells{19, 24}));
}

// Every completed connection moves on a step, by drag, release or hint alike.
TEST_F(G3TutorialTest, FourConnectionsTakeTheTutorialThroughItsStepsToTheEnd) {
  ASSERT_TRUE(model.StartNewGame(kTutorial));
  pointer.Draw({19, 24, 23, 22, 21, 20, 15});  // by drag
  EXPECT_EQ(model.GuideStep(), 1);
  EXPECT_EQ(model.Guides(), (Cells{6, 7, 8, 11, 16}));

  pointer.Press(16);
  for (int cell : {11, 6, 7}) pointer.DragTo(cell);
  // Cell 7 is next to the partner 8, so letting go there completes the connection without dragging
  // onto the dot.
  pointer.Release(7);  // by release, beside the dot at 8
  EXPECT_EQ(model.GuideStep(), 2);

  GM::GetInstance().AddDiamond(100, false);
  model.GetPrompted();  // by hint: colour 3 is the lowest one left
  EXPECT_EQ(model.GuideStep(), 3);
  EXPECT_EQ(LineFrom(model, 13), (Cells{13, 14, 9, 4, 3, 2, 1, 0, 5, 10}));

  // Starting a level can stop the hand too, so the stop at the end is counted from here.
  const int stopsBefore = events.handStops;
  pointer.Draw({12, 17, 18});
  // After the fourth connection the step returns to -1 and its cell list empties. The hand
  // receives -1 as its last step and one stop, and the same drag fills the last cells and wins.
  EXPECT_EQ(model.GuideStep(), -1);
  EXPECT_TRUE(model.Guides().empty());
  EXPECT_EQ(events.handSteps, (Cells{0, 1, 2, 3, -1}));
  EXPECT_EQ(events.handStops, stopsBefore + 1);
  EXPECT_EQ(events.victories, 1);
  // With the tutorial over, presses go anywhere again.
  EXPECT_EQ(pointer.Press(16), 16);
}

TEST_F(G3TutorialTest, TheTutorialRunsOnlyOnTheFirstLevelAndRestartsWithIt) {
  ASSERT_TRUE(model.StartNewGame(kTutorial));
  pointer.Draw({19, 24, 23, 22, 21, 20, 15});
  ASSERT_EQ(model.GuideStep(), 1);

  ASSERT_TRUE(model.StartNewGame(30002));
  EXPECT_EQ(model.GuideStep(), -1);
  // Dot 5 is not among the cells of step 1, so this press would be refused if the earlier step
  // were still in force.
  EXPECT_EQ(pointer.Press(5), 5);

  ASSERT_TRUE(model.StartNewGame(kTutorial));
  // The tutorial begins again at step 0 instead of resuming at step 1. Starting level 30002 in
  // between announced no step, hence 0, 1, 0.
  EXPECT_EQ(model.GuideStep(), 0);
  EXPECT_EQ(events.handSteps, (Cells{0, 1, 0}));
}

}  // namespace
