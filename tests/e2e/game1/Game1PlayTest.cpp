// Game 1 played through the whole app as a person would: the tutorial, lives that merge
// and come back, a chain and its badge, props and the diamonds they cost.
#include <gtest/gtest.h>

#include "platform/ui/FocusNavigator.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/game1/Game1Driver.h"
#include "platform/ui/Canvas.h"

namespace game1e2e {
namespace {

// Cells 11 and 13 hold 2 around a 1 in cell 12: a life on 12 merges the three.
Board MergeOnTwelve() {
  // Cells are numbered row * 5 + column from the bottom row up, so board[2][1] is cell 11. The
  // life raises cell 12 from 1 to 2, which makes three equal neighbours; the cells left from
  // Unique hold 20 plus their index and cannot join in.
  Board board = Unique();
  board[2][1] = 2;
  board[2][2] = 1;
  board[2][3] = 2;
  return board;
}

TEST(Game1Tutorial, OnlyTheMiddleCellOrItsNeighboursTakeTheFirstLife) {
  Game1Driver game(/*withTutorial=*/true);
  Game1Manager& manager = game.Manager();
  ASSERT_EQ(manager.GuideStatus(), 0);
  ASSERT_TRUE(manager.m_mask->ActiveSelf());
  const ui::Vec2 slot = game.FirstLife();

  // A drag released over any other cell brings the life back.
  game.DragLifeToCell(7);
  // The release over a wrong cell is judged by its outcome: after these frames the life must be
  // back within half a unit of the slot recorded before the drag, with nothing spent.
  game.App().Step(20);
  EXPECT_EQ(game.Lives(), 5);
  EXPECT_EQ(game.Model().GetNumber(7), 2);
  EXPECT_NEAR(game.FirstLife().x, slot.x, 0.5f);
  EXPECT_NEAR(game.FirstLife().y, slot.y, 0.5f);

  // The mask takes a tap on a cell away from the middle.
  game.TapCell(0);
  game.App().Step(20);
  EXPECT_EQ(game.Lives(), 5);
  EXPECT_EQ(game.Model().GetNumber(0), 4);
  EXPECT_EQ(manager.GuideStatus(), 0);

  // A neighbour of the middle cell, tapped, plays the life there and ends the tutorial.
  game.TapCell(13);
  game.Settle();
  EXPECT_EQ(manager.GuideStatus(), 1);
  // The default of 0 makes a key that was not written fail this check, so it proves the finished
  // tutorial reached the store and not just the manager.
  EXPECT_EQ(game.Store().GetInt(Constant::LOCALDATA_GUIDEKEY_0102, 0), 1);
  EXPECT_FALSE(manager.m_mask->ActiveSelf());
  EXPECT_FALSE(manager.m_figner->ActiveSelf());
  EXPECT_EQ(manager.Block(12)->Owner().Parent(), manager.gameBox) << "the lifted cells are back on the board";
}

TEST(Game1Tutorial, TheFirstLifeDraggedOntoTheMiddleMergesTheGuideBoard) {
  Game1Driver game(/*withTutorial=*/true);
  game.DragLifeToCell(12);
  game.Settle();
  EXPECT_EQ(game.Manager().GuideStatus(), 1);
  // A lower bound, so that further merges among the cells that fall in do not fail the test.
  EXPECT_GE(game.Model().Score(), 100);
  EXPECT_EQ(game.Lives(), 5) << "the merge gave the life back";
  EXPECT_EQ(game.LifeViews(), 5);
}

TEST(Game1Play, ALifeThatMergesGivesALifeBack) {
  Game1Driver game;
  game.SetBoard(MergeOnTwelve());
  game.DragLifeToCell(12);
  game.App().Step(3);
  // This has to be read before Settle: once the merge has paid the life back the count is 5 again,
  // and a life spent and returned would look the same as one not spent at all.
  EXPECT_EQ(game.Lives(), 4) << "the life is spent as it lands";
  game.Settle();
  EXPECT_EQ(game.Lives(), 5);
  EXPECT_EQ(game.LifeViews(), 5);
  EXPECT_GE(game.Model().Score(), 40);
  EXPECT_TRUE(game.Manager().Life(0) && !game.Manager().Life(0)->DisableDrag()) << "the next life can be dragged";
  EXPECT_EQ(game.TopDialog(), "");
}

TEST(Game1Play, ALifeWithoutAMergeIsSpentAndTheNextOneMovesUp) {
  Game1Driver game;
  game.SetBoard(Unique());
  game.TapCell(6);
  game.Settle();
  // Cell 6 goes from 26 to 27 and now equals cell 7 beside it. Two equal neighbours are not enough
  // for a merge, so the life is not paid back.
  EXPECT_EQ(game.Model().GetNumber(6), 27);
  EXPECT_EQ(game.Lives(), 4);
  EXPECT_EQ(game.LifeViews(), 4);
  EXPECT_EQ(game.Manager().DoubleTotal(), 0);
  EXPECT_FALSE(game.Manager().m_img_double->ActiveSelf());
  EXPECT_FALSE(game.Manager().Life(0)->DisableDrag());
}

TEST(Game1Play, TheKeyboardAloneMovesTheCursorAndPlaysTheLifeOnItsCell) {
  Game1Driver game;
  game.SetBoard(Unique());
  game.App().PressKey(ui::Key::Tab);  // the first key shows the focus: the board
  ASSERT_NE(ui::FocusNavigator::Instance(), nullptr);
  EXPECT_EQ(ui::FocusNavigator::Instance()->Focused(), game.Manager().gameBox);
  EXPECT_EQ(game.Manager().KeyCell(), Game1Manager::kGuideCell);
  // The cursor starts on cell 12. Down subtracts a row, giving 7, and Left subtracts a column,
  // giving 6.
  game.App().PressKey(ui::Key::Down);
  game.App().PressKey(ui::Key::Left);
  EXPECT_EQ(game.Manager().KeyCell(), 6);
  game.App().PressKey(ui::Key::Enter);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6), 27) << "the life went on the cursor's cell";
  EXPECT_EQ(game.Lives(), 4);
  // The first press takes the cursor from 6 to 1, on the bottom row. A further press moves the
  // focus off the board while the cursor stays on 1.
  for (int i = 0; i < 3; ++i) game.App().PressKey(ui::Key::Down);
  EXPECT_EQ(game.Manager().KeyCell(), 1) << "the cursor stops at the bottom row";
  EXPECT_NE(ui::FocusNavigator::Instance()->Focused(), game.Manager().gameBox) << "an arrow past the edge leaves the board";
}

TEST(Game1Play, ADragReleasedBesideTheBoardBringsTheLifeBack) {
  Game1Driver game;
  game.SetBoard(Unique());
  const ui::Vec2 slot = game.FirstLife();
  // The canvas has its origin in the centre and y grows upward, so this point is far down the
  // middle, where no cell takes the life.
  game.DragLifeTo({0, -480});
  game.App().Step(20);
  EXPECT_EQ(game.Lives(), 5);
  EXPECT_NEAR(game.FirstLife().x, slot.x, 0.5f);
  EXPECT_NEAR(game.FirstLife().y, slot.y, 0.5f);
  EXPECT_FALSE(game.Manager().Life(0)->DisableDrag());
}

// Row 0 holds 7, 7, 6, 8, 8 and column 4 has 9s in rows 1 and 2: a life on the 6 merges
// the 7s into an 8, which merges the 8s into a 9, which merges the 9s.
TEST(Game1Play, AChainOfThreeMergesShowsTheBadgeWithTwoThenThree) {
  Game1Driver game;
  Board board = Unique();
  board[0] = {7, 7, 6, 8, 8};
  board[1][4] = 9;
  board[2][4] = 9;
  game.SetBoard(board);
  game.TapCell(2);
  std::vector<std::string> shown;
  ui::View& badge = *game.Manager().m_img_double;
  // The 900-frame cap ends the loop if the chain does not stop. The first 30 frames are sampled
  // whatever IsPlaying reports, so the loop cannot end before play is under way.
  for (int frame = 0; frame < 60 * 15 && (game.Model().IsPlaying() || frame < 30); ++frame) {
    game.App().Step(1);
    if (!badge.ActiveSelf()) continue;
    const std::string value = badge.Find("txt")->GetText()->value;
    // The badge stays up for many frames with the same text, so a value is recorded when it
    // differs from the last one: 2, 2, 3 becomes 2, 3. The empty check must come first, since
    // back() needs an element.
    if (shown.empty() || shown.back() != value) shown.push_back(value);
  }
  // Stops the test before the two entries are indexed. The first merge alone shows no badge, which
  // is why the list starts at 2.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], "2");
  EXPECT_EQ(shown[1], "3");
  EXPECT_GE(game.Manager().DoubleTotal(), 3);
  EXPECT_EQ(game.Lives(), 5) << "each merge gave a life back, up to the five slots";
}

// The count drops to 0 as the life lands and rises to 1 again with the merge. The end of the game
// must therefore be decided after the merge has paid, or the continue offer would open here.
TEST(Game1Play, TheLastLifeThatMergesDoesNotEndTheGame) {
  Game1Driver game;
  game.SetBoard(MergeOnTwelve(), {1, 0, 0, 0, 0});
  game.TapCell(12);
  game.Settle();
  EXPECT_EQ(game.Lives(), 1);
  EXPECT_EQ(game.LifeViews(), 1);
  EXPECT_EQ(game.TopDialog(), "");
}

TEST(Game1Props, APropSelectedTwiceIsCancelledWithoutBeingUsed) {
  Game1Driver game;
  game.SetBoard(Unique());
  game.SetDiamonds(1000);
  Game1Manager& manager = game.Manager();
  ui::View* handle = game.App().Get().Canvas().FindNamed("panel_handle");
  // Looked up before the prop is selected, because selecting it moves the icon to another parent
  // and this path would no longer find it.
  ui::View& bomb = *manager.m_pannel_props->Find("item1");

  game.App().TapView("Game1/G001/img_pros/item1");
  EXPECT_EQ(game.Model().CurPropId(), 1);
  EXPECT_TRUE(handle->ActiveSelf()) << "the overlay is shown";
  EXPECT_EQ(bomb.Parent(), handle) << "the prop's icon is lifted above it";
  EXPECT_TRUE(bomb.Find("img01")->ActiveSelf());
  EXPECT_EQ(manager.Block(0)->Owner().Parent(), handle) << "so are the cells";

  // Tapped by position, as the icon now hangs under the overlay and its old path no longer leads
  // to it.
  game.App().Tap(bomb.Position());
  EXPECT_EQ(game.Model().CurPropId(), 0);
  EXPECT_FALSE(handle->ActiveSelf());
  EXPECT_EQ(bomb.Parent(), manager.m_pannel_props);
  EXPECT_FALSE(bomb.Find("img01")->ActiveSelf());
  EXPECT_EQ(manager.Block(0)->Owner().Parent(), manager.gameBox);
  // Selecting is free; the price is taken when the prop is used on a cell.
  EXPECT_EQ(GM::GetInstance().diamond, 1000);
}

TEST(Game1Props, TooFewDiamondsShowTheDiamondsPanelAndSelectNothing) {
  Game1Driver game;
  game.SetBoard(Unique());
  // Enough for the bomb at 100 but short of the 200 that item3 costs.
  game.SetDiamonds(150);
  ui::View* dontMoney = game.App().Get().Canvas().FindNamed("DontMoney");
  ASSERT_NE(dontMoney, nullptr);
  EXPECT_FALSE(dontMoney->ActiveSelf());

  // Press and release are sent by hand one frame apart, so that the checks below run exactly one
  // frame after the release and the marker check one frame after that.
  game.App().Get().PointerDown(game.App().CentreOf("Game1/G001/img_pros/item3"));
  game.App().Step(1);
  game.App().Get().PointerUp(game.App().CentreOf("Game1/G001/img_pros/item3"));
  game.App().Step(1);
  EXPECT_TRUE(dontMoney->ActiveSelf());
  EXPECT_EQ(game.Model().CurPropId(), 0);
  game.App().Step(1);
  EXPECT_FALSE(game.Manager().Block(0)->twoAdd->ActiveSelf()) << "the markers hide again on the next frame";

  game.App().TapView("Game1/modifyUI/DontMoney/card/btn_ok");
  EXPECT_FALSE(dontMoney->ActiveSelf());
  EXPECT_EQ(GM::GetInstance().diamond, 150);
}

// The analytics events the app wrote to its data folder, one JSON line each.
std::string AnalyticsLines(Game1Driver& game) {
  // If the file cannot be opened the result is an empty string, so a search for an event fails the
  // check instead of stopping the test.
  std::ifstream in(game.App().DataDir() / "events.jsonl");
  std::stringstream lines;
  lines << in.rdbuf();
  return lines.str();
}

TEST(Game1Props, EachPropChangesTheTappedCellAndCostsItsPrice) {
  struct Case {
    int prop;
    int price;
    int expected;  // cell 12 holds 32
    const char* event;
  };
  // Each case gets its own driver, so neither the board nor the diamonds carry over. Cell 12
  // becomes 32 - 1 = 31 or 32 + 2 = 34; 31 pairs with cell 11 but makes no three, so the result
  // stays readable after settling.
  for (const Case& c : {Case{1, 100, 31, "\"play--1\""}, Case{3, 200, 34, "\"play-+2\""}}) {
    SCOPED_TRACE(c.prop);
    Game1Driver game;
    game.SetBoard(Unique());
    game.SetDiamonds(1000);
    game.App().TapView("Game1/G001/img_pros/item" + std::to_string(c.prop));
    ASSERT_EQ(game.Model().CurPropId(), c.prop);
    game.TapCell(12);
    game.Settle();
    EXPECT_EQ(game.Model().GetNumber(12), c.expected);
    EXPECT_EQ(GM::GetInstance().diamond, 1000 - c.price);
    EXPECT_EQ(game.Model().CurPropId(), 0);
    EXPECT_EQ(game.Lives(), 5) << "a prop spends no life";
    EXPECT_FALSE(game.App().Get().Canvas().FindNamed("panel_handle")->ActiveSelf());
    // The searched text includes the JSON quotes, so it matches a whole string and not part of a
    // longer event name.
    EXPECT_NE(AnalyticsLines(game).find(c.event), std::string::npos) << c.event;
  }
}

TEST(Game1Props, TheHammerClearsTheCellAndTheColumnRefillsIt) {
  Game1Driver game;
  game.SetBoard(Unique());
  // Exactly the hammer's price, which shows that a balance equal to the price is enough and is
  // used up to 0.
  game.SetDiamonds(300);
  game.App().TapView("Game1/G001/img_pros/item2");
  game.TapCell(2);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(2), 27) << "the cell above fell into its place";
  EXPECT_NE(AnalyticsLines(game).find("\"play-hammer\""), std::string::npos);
  EXPECT_EQ(GM::GetInstance().diamond, 0);
  // The refill's number is not known in advance, so each block on screen is compared with the
  // model instead of with a constant. The null check comes first because a column that did not
  // refill would leave no block to read.
  for (int index = 0; index < 25; ++index) {
    ASSERT_NE(game.Manager().Block(index), nullptr) << index;
    EXPECT_EQ(game.Manager().Block(index)->number, game.Model().GetNumber(index)) << index;
  }
}

}  // namespace
}  // namespace game1e2e
