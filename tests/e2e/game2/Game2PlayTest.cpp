// Game 2 played through the whole app as a person would: shots by tap, drag and keys, a
// merge of three and its chain, the board sinking and pushed back, the guided first
// game and the props with their price.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "e2e/game2/Game2Driver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Key.h"
#include "platform/ui/Motion.h"

namespace game2e2e {
namespace {

int Column(G2BoardGenerator& model, int col) {
  int filled = 0;
  for (int row = 0; row < 7; ++row) filled += model.GetNumber(row, col) != 0 ? 1 : 0;
  return filled;
}

TEST(Game2Play, ATapShootsIntoTheTappedColumnAndADragIntoTheColumnWhereItIsReleased) {
  Game2Driver game;
  game.SetBoard(Board{}, 8);
  game.TapColumn(4);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 4), 8) << "the next number hangs at the top of column 4";
  EXPECT_EQ(game.Shown(6, 4), 8);
  for (int col = 0; col < 4; ++col) EXPECT_EQ(Column(game.Model(), col), 0) << col;

  // The next number follows the finger along the launch row and goes where it is let go.
  game.SetNext(16);
  game.App().Get().PointerDown(game.Manager().SlotWorldPosition(0));
  game.App().Step(1);
  game.App().Get().PointerMove(game.Manager().SlotWorldPosition(1));
  game.App().Step(1);
  EXPECT_EQ(game.Manager().NextNumber()->Owner().Position(), game.Manager().SlotWorldPosition(1));
  game.App().Get().PointerUp(game.Manager().SlotWorldPosition(1));
  game.App().Step(1);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 1), 16);
  EXPECT_EQ(game.Manager().NextNumber()->Owner().Position(), game.Manager().SlotWorldPosition(2)) << "back in the middle slot";

  // Released above the launch row, the drag shoots nothing.
  game.App().Drag(game.Manager().SlotWorldPosition(3), {110, 100}, 0.2);
  game.Settle();
  EXPECT_EQ(Column(game.Model(), 3), 0);
  EXPECT_EQ(Column(game.Model(), 1) + Column(game.Model(), 4), 2);
  game.ExpectViewsMatchTheModel();
}

TEST(Game2Play, ALandingThatJoinsAGroupOfThreeMultipliesByFourAndTheCompactionChains) {
  Game2Driver game;
  // 4 | . | 4 on the top row, a 16 under the left 4: the shot 4 joins both 4s into 16
  // at its cell, the 16 rises beside it and the two 16s merge into 32.
  game.SetBoard(Picture({{{0, 4, 0, 4, 0}, {0, 16, 0, 0, 0}}}), 4);
  int merges = 0;
  game.Model().DoDeleteHandle += Callback<const std::vector<int>&, int>(&merges, [&merges](const std::vector<int>&, int) { ++merges; });
  game.TapColumn(2);
  for (int frame = 0; frame < 300 && merges < 2; ++frame) game.App().Step(1);
  ASSERT_EQ(merges, 2);
  game.App().Step(2);
  ui::View* badge = game.Manager().m_img_double;
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 2), 32);
  EXPECT_EQ(game.Model().GetMapMaxNumber(), 32);
  EXPECT_EQ(Column(game.Model(), 1) + Column(game.Model(), 3), 0);
  EXPECT_EQ(game.Model().Score(), 80) << "two 4s (20 each) and a 16 (40)";
  EXPECT_EQ(game.Manager().DoubleTotal(), 2);
  EXPECT_EQ(badge->Find("txt")->GetText()->value, "2") << "the combo badge counted the chain";
  game.App().Step(60);
  EXPECT_EQ(game.App().TextOf("Game2/G002/panel_top/txt_score"), "80");
  game.ExpectViewsMatchTheModel();
  EXPECT_EQ(game.Manager().BlockPool().CreatedCount() - game.Manager().BlockPool().IdleCount(), 2u)
      << "the cleared cells went back to the pool: the 32 and the next number are out";
}

TEST(Game2Play, TheBoardSinksBetweenShotsAndShotsAndMergesPushItBack) {
  Game2Driver game;
  game.SetBoard(Picture({{{2, 0, 0, 0, 0}}}), 8);
  Game2Manager& manager = game.Manager();
  game.App().Step(60);
  EXPECT_EQ(manager.BoardOffset(), 0.0f) << "no sinking before the first shot";

  game.TapColumn(4);
  game.Settle();
  const float rest = manager.BoardOffset();
  game.App().Step(60);
  EXPECT_NEAR(manager.BoardOffset(), rest - 10.0f, 0.5f) << "10 units a second";
  EXPECT_NEAR(manager.m_mask->AnchoredPosition().y, manager.BoardOffset() + 770.0f, 0.01f) << "the cover moves with it";
  EXPECT_NEAR(GM::GetInstance().GetSavedPos().y, manager.BoardOffset(), 0.5f) << "the position is saved";

  // Sunk to -30, a landing (50) lifts it to the start height and no higher.
  manager.DownMap((manager.BoardOffset() + 30.0f) / manager.downSpeed);
  ASSERT_NEAR(manager.BoardOffset(), -30.0f, 0.01f);
  const auto highestOver = [&game, &manager](int frames) {
    float highest = manager.BoardOffset();
    for (int i = 0; i < frames; ++i) {
      game.App().Step(1);
      highest = std::max(highest, manager.BoardOffset());
    }
    return highest;
  };
  game.TapColumn(3);
  EXPECT_NEAR(highestOver(40), 0.0f, 0.01f);

  // A merge pushes back 100 on top of the landing's 50.
  manager.DownMap(20.0f);
  const float sunk = manager.BoardOffset();
  ASSERT_LT(sunk, -200.0f);
  game.SetNext(2);
  game.TapColumn(0);
  EXPECT_NEAR(highestOver(60), sunk + 150.0f, 6.0f) << "less the few units it sank during the flight";
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 0), 4);
}

TEST(Game2Play, TheGuideForcesColumnsTwoTwoAndThreeThenTheFourthShotGoesWhereItIsAimed) {
  Game2Driver game(/*withGuide=*/true);
  Game2Manager& manager = game.Manager();
  ASSERT_FALSE(game.Model().IsFinishGuide());
  EXPECT_TRUE(manager.m_img_finger->ActiveSelf());
  const ui::Vec2 firstRest = manager.FingerRestPosition();
  EXPECT_EQ(game.App().TextOf("Game2/G002/txt_tips"), "Tap a column to shoot the number up");

  game.TapColumn(4);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 2), 2) << "the first shot goes to column 2 whatever was tapped";
  EXPECT_EQ(game.App().TextOf("Game2/G002/txt_tips"), "Equal numbers that touch merge");
  game.App().Step(60);
  EXPECT_EQ(manager.BoardOffset(), 0.0f) << "the board does not sink during the guide";

  game.TapColumn(0);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 2), 4) << "the second 2 merged with the first";
  EXPECT_EQ(manager.FingerRestPosition(), (firstRest + ui::Vec2{110, 0})) << "the finger points at the next column";

  game.TapColumn(0);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 3), 2);
  EXPECT_EQ(game.App().TextOf("Game2/G002/txt_tips"), "You can also drag the number to any column");
  EXPECT_EQ(game.Model().BloodList()[2], 2) << "every number of the guide is a 2";

  game.TapColumn(0);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 0), 2) << "the fourth shot went where it was tapped";
  EXPECT_TRUE(game.Model().IsFinishGuide());
  EXPECT_EQ(game.Store().GetInt(Constant::LOCALDATA_GUIDEKEY_02, 0), 1);
  EXPECT_FALSE(manager.m_img_finger->ActiveSelf());
  game.App().Step(60);
  EXPECT_LT(manager.BoardOffset(), -5.0f) << "after the guide the board sinks";
}

// A view's rectangle on the canvas.
struct Box {
  float left, bottom, right, top;
  bool Meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
Box BoxOf(const ui::View& view) {
  const ui::Vec2 at = view.Position();
  const ui::Vec2 half{view.Size().x * view.WorldScale().x / 2, view.Size().y * view.WorldScale().y / 2};
  return {at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
}

// At every step of the guide the finger points into the slot under the column it asks
// for and, all the way down its tapping loop, stays off the props with their prices.
TEST(Game2Play, TheGuideFingerPointsIntoItsSlotAndLeavesThePropsInSight) {
  Game2Driver game(/*withGuide=*/true);
  Game2Manager& manager = game.Manager();
  const ui::View* props = manager.m_pannel_props->Find("img_pros");
  ASSERT_NE(props, nullptr);
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE("guide step " + std::to_string(step));
    game.App().Step(2);
    ASSERT_TRUE(manager.m_img_finger->ActiveInHierarchy());
    // From its rest position all the way down its tapping loop (10 units).
    const ui::Vec2 fromRest = manager.FingerRestPosition() - manager.m_img_finger->LocalPosition();
    Box finger = BoxOf(*manager.m_img_finger);
    finger = {finger.left + fromRest.x, finger.bottom + fromRest.y - 10, finger.right + fromRest.x, finger.top + fromRest.y};
    const int pointed = std::array{2, 2, 3, 4}[static_cast<size_t>(step)];
    EXPECT_TRUE(finger.Meets(BoxOf(*manager.bloodPosList[static_cast<size_t>(pointed)]))) << "slot " << pointed;
    for (size_t i = 0; i < props->ChildCount(); ++i) {
      EXPECT_FALSE(finger.Meets(BoxOf(props->Child(i)))) << props->Child(i).Name();
    }
    game.TapColumn(0);
    game.Settle();
  }
  EXPECT_TRUE(game.Model().IsFinishGuide());
}

TEST(Game2Play, KeysOneToFiveShootIntoTheirColumnAndTheAimMovesWithTheArrows) {
  Game2Driver game;
  game.SetBoard(Board{}, 8);
  Game2Manager& manager = game.Manager();
  game.App().PressKey(ui::Key::Digit5);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 4), 8);

  game.SetNext(16);
  game.App().PressKey(ui::Key::Left);
  game.App().PressKey(ui::Key::Left);
  game.App().PressKey(ui::Key::Left);
  EXPECT_EQ(manager.AimColumn(), 0);
  EXPECT_TRUE(manager.m_img_aim->ActiveSelf());
  EXPECT_EQ(manager.m_img_aim->Position(), manager.SlotWorldPosition(0));
  EXPECT_EQ(manager.NextNumber()->Owner().Position(), manager.SlotWorldPosition(0)) << "the number waits where it aims";
  game.App().PressKey(ui::Key::Left);
  EXPECT_EQ(manager.AimColumn(), 0) << "the aim stops at the edge";
  game.App().PressKey(ui::Key::Space);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 0), 16);

  game.SetNext(32);
  game.App().PressKey(ui::Key::Right);
  game.App().PressKey(ui::Key::Enter);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 1), 32);

  // Keys wait while the pause dialog is open.
  game.App().Back();
  game.App().Step(20);
  ASSERT_EQ(game.TopDialog(), "pause");
  game.App().PressKey(ui::Key::Digit3);
  game.Settle();
  EXPECT_EQ(Column(game.Model(), 2), 0);
  game.ExpectViewsMatchTheModel();
}

TEST(Game2Play, APropAppliedToACellChangesTheBoardAndCostsItsPrice) {
  Game2Driver game;
  game.SetBoard(Picture({{{8, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}}), 64);
  Game2Manager& manager = game.Manager();
  game.SetDiamonds(250);
  game.TapColumn(4);
  game.Settle();

  // The row prop costs 300: too few diamonds, nothing is selected.
  game.App().TapView("Game2/G002/props/img_pros/item2");
  EXPECT_EQ(game.Model().CurPropId(), 0);
  EXPECT_EQ(GM::GetInstance().diamond, 250);

  // The single-cell prop (100): the cells and the prop rise above a dimmed screen.
  game.App().TapView("Game2/G002/props/img_pros/item1");
  ASSERT_EQ(game.Model().CurPropId(), 1);
  EXPECT_TRUE(game.Model().IsPuase());
  ui::View* overlay = game.App().Find("Game2/panel_handle");
  ASSERT_TRUE(overlay && overlay->ActiveSelf());
  G2Block* eight = manager.Block(G2BoardGenerator::GetIndex(6, 0));
  EXPECT_EQ(eight->Owner().Parent(), overlay);
  const float paused = manager.BoardOffset();
  game.App().Step(30);
  EXPECT_EQ(manager.BoardOffset(), paused) << "the board waits while a prop is chosen";

  // The 8 at the top goes; the 4 and 2 under it close up to the top.
  game.App().Tap(eight->Owner().Position());
  game.Settle();
  EXPECT_EQ(GM::GetInstance().diamond, 150);
  EXPECT_EQ(game.Model().GetNumber(6, 0), 4);
  EXPECT_EQ(game.Model().GetNumber(5, 0), 2);
  EXPECT_EQ(game.Model().GetNumber(4, 0), 0);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_FALSE(game.Model().IsPuase());
  EXPECT_EQ(game.Model().CurPropId(), 0);
  for (int index = 0; index < G2BoardGenerator::kCellCount; ++index) {
    if (G2Block* block = manager.Block(index)) {
      EXPECT_EQ(block->Owner().Parent(), manager.m_map) << index;
      EXPECT_FALSE(block->Clickable()) << index;
    }
  }
  game.ExpectViewsMatchTheModel();
}

}  // namespace
}  // namespace game2e2e

namespace game2e2e {
namespace {

TEST(Game2Coin, ALandingOnTheCoinPaysADiamondAndTheCoinFollowsCompaction) {
  Game2Driver game;
  // Column 2 hangs an 8; the coin waits on the cell under it.
  game.SetBoard(Picture({{{0, 16, 8, 0, 0}, {0, 4, 4, 0, 0}}}), 4);
  Game2Manager& manager = game.Manager();
  G2BoardGenerator& model = game.Model();
  const int coin = G2BoardGenerator::GetIndex(4, 2);
  model.SetCoinIndex(coin);
  manager.OnRandomCoin();
  ASSERT_TRUE(manager.m_img_coin->ActiveSelf());
  EXPECT_EQ(manager.m_img_coin->Position(), manager.CellWorldPosition(coin));

  // A 4 under column 1 joins both 4s into 16 there; column 2 loses its 4, so the coin
  // moves up onto the new landing cell, and the two 16s of column 1 merge on.
  game.TapColumn(1);
  game.Settle();
  const int raised = G2BoardGenerator::GetIndex(5, 2);
  EXPECT_EQ(model.GetNumber(5, 2), 0);
  EXPECT_EQ(model.CoinIndex(), raised);
  EXPECT_EQ(manager.m_img_coin->Position(), manager.CellWorldPosition(raised));

  // The next shot into column 2 lands on it: one diamond, and the coin is gone.
  const int diamonds = GM::GetInstance().diamond;
  game.SetNext(2);
  game.TapColumn(2);
  game.Settle();
  EXPECT_EQ(model.GetNumber(5, 2), 2);
  EXPECT_EQ(GM::GetInstance().diamond, diamonds + 1);
  EXPECT_EQ(model.CoinIndex() == raised, false);
  EXPECT_TRUE(model.CoinIndex() == -1 || model.GetNumber(model.CoinIndex()) == 0) << "a new coin only on an empty cell";
}

TEST(Game2Combo, AChainOfThreeMergesCountsTwoThenThreeAndTheNextShotStartsAgain) {
  Game2Driver game;
  game.SetBoard(Picture({{{0, 4, 0, 4, 0}, {0, 16, 0, 0, 0}, {0, 32, 0, 0, 0}}}), 4);
  ui::View& badge = *game.Manager().m_img_double;
  std::vector<std::string> shown;
  game.TapColumn(2);
  for (int frame = 0; frame < 300 && (frame < 5 || game.Model().IsPlaying()); ++frame) {
    game.App().Step(1);
    const std::string text = badge.Find("txt")->GetText()->value;
    if (badge.ActiveSelf() && (shown.empty() || shown.back() != text)) shown.push_back(text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(game.Model().GetNumber(6, 2), 64);
  game.App().StepSeconds(0.8);
  EXPECT_FALSE(badge.ActiveSelf()) << "the badge grows in 0.2 s and goes half a second later";
  game.SetNext(1024);
  game.TapColumn(4);
  game.Settle();
  EXPECT_EQ(game.Manager().DoubleTotal(), 0) << "a shot that merges nothing counts no combo";
}

TEST(Game2Difficulty, EachStepOfSinkingPlayAddsSpeedUntilTheLimitAndANewGameStartsSlowAgain) {
  Game2Driver game;
  Game2Manager& manager = game.Manager();
  manager.speedStepSeconds = 1.0f;
  game.SetBoard(Board{}, 2);
  game.App().StepSeconds(2);
  EXPECT_EQ(manager.downSpeed, 10.0f) << "no steps before the first shot";
  game.TapColumn(0);
  game.App().StepSeconds(1.4);  // a second of sinking: the push-back holds it for 0.1 s
  EXPECT_NEAR(manager.downSpeed, 12.0f, 0.01f) << "one step of the plain layer's 2 units a second";

  // Paused time does not count.
  game.App().Back();
  game.App().StepSeconds(2);
  EXPECT_NEAR(manager.downSpeed, 12.0f, 0.01f);
  game.TapInDialog("btn_continue");
  game.App().Step(10);

  // The step stops once the speed has reached 100.
  manager.downSpeed = 99.0f;
  game.App().StepSeconds(1.05);
  EXPECT_NEAR(manager.downSpeed, 101.0f, 0.01f);
  manager.DownSpeedPlus();
  EXPECT_NEAR(manager.downSpeed, 101.0f, 0.01f);

  game.Model().StartNewGame();
  game.App().Step(1);
  EXPECT_EQ(manager.downSpeed, 10.0f);
}

}  // namespace
}  // namespace game2e2e

namespace game2e2e {
namespace {

TEST(Game2Play, WithReducedMotionTheGuideFingerAndTheTipsStandStill) {
  Game2Driver game(/*withGuide=*/true);
  game.Store().SetInt(ui::Motion::kStoredKey, 1);
  game.Restart();
  Game2Manager& manager = game.Manager();
  EXPECT_TRUE(manager.m_img_finger->ActiveSelf());
  EXPECT_FALSE(manager.m_img_finger->IsTweening());
  EXPECT_FALSE(manager.m_txt_tips->IsTweening());
  EXPECT_EQ(manager.m_img_finger->LocalPosition(), manager.FingerRestPosition());
}

}  // namespace
}  // namespace game2e2e

namespace game2e2e {
namespace {

TEST(Game2Play, ANewHighestNumberAbove64ShowsTheBannerWithIt) {
  Game2Driver game;
  game.SetBoard(Picture({{{0, 64, 0, 64, 0}}}), 64);
  game.TapColumn(2);
  ui::View* banner = nullptr;
  for (int frame = 0; frame < 60 && !banner; ++frame) {
    game.App().Step(1);
    banner = game.Manager().Owner().Find("G00204");
  }
  ASSERT_NE(banner, nullptr);
  const G2Block* shown = banner->Find("prefab_max")->GetComponent<G2Block>();
  EXPECT_EQ(shown->number, 256);
  game.App().StepSeconds(1.0);
  EXPECT_EQ(game.Manager().Owner().Find("G00204"), nullptr) << "the banner goes by itself";
}

TEST(Game2Play, AMergedCellWithoutAViewOrARouteIsNotAnimatedAndPlayGoesOn) {
  Game2Driver game;
  game.SetBoard(Picture({{{0, 8, 8, 0, 2}}}), 2);
  Game2Manager& manager = game.Manager();
  G2BoardGenerator& model = game.Model();
  // The model has merged 8 + 8 into 16; the list it reports also names an empty cell
  // (no view) and a cell its path cannot reach (a route of no nodes).
  model.setNumber(6, 1, 0);
  model.setNumber(6, 2, 16);
  model.setNumber(6, 4, 0);
  const int target = G2BoardGenerator::GetIndex(6, 2);
  manager.Delete({target, G2BoardGenerator::GetIndex(6, 1), G2BoardGenerator::GetIndex(5, 1), G2BoardGenerator::GetIndex(6, 4)}, target);
  game.Settle();
  EXPECT_EQ(model.GetNumber(6, 2), 16);
  ASSERT_NE(manager.Block(target), nullptr);
  EXPECT_EQ(manager.Block(target)->number, 16);
  game.ExpectViewsMatchTheModel();
}

}  // namespace
}  // namespace game2e2e

namespace game2e2e {
namespace {

// The whole of a prop and the pause dialog with the keyboard alone, in the game's own scene.
TEST(Game2Play, APropAndThePauseDialogWorkWithTheKeyboardAlone) {
  Game2Driver game;
  game.SetBoard(Picture({{{8, 0, 0, 0, 0}, {4, 0, 0, 0, 0}}}), 64);
  game.SetDiamonds(200);
  ui::FocusNavigator* focus = ui::FocusNavigator::Instance();
  ASSERT_NE(focus, nullptr);
  const auto press = [&game](ui::Key key) {
    game.App().PressKey(key);
    game.App().Step(2);
  };
  press(ui::Key::Digit5);
  game.Settle();
  ASSERT_EQ(game.Model().GetNumber(6, 4), 64);

  // Tab reaches the first prop; Enter selects it; Tab goes on to the lifted cells; Enter uses one.
  for (int i = 0; i < 12 && (!focus->Focused() || focus->Focused()->Name() != "item1"); ++i) press(ui::Key::Tab);
  ASSERT_NE(focus->Focused(), nullptr);
  ASSERT_EQ(focus->Focused()->Name(), "item1");
  press(ui::Key::Enter);
  ASSERT_EQ(game.Model().CurPropId(), 1);
  const G2Block* four = game.Manager().Block(G2BoardGenerator::GetIndex(5, 0));
  for (int i = 0; i < 40 && focus->Focused() != &four->Owner(); ++i) press(ui::Key::Tab);
  ASSERT_EQ(focus->Focused(), &four->Owner());
  press(ui::Key::Enter);
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(6, 0), 8);
  EXPECT_EQ(game.Model().GetNumber(5, 0), 0) << "the 4 was cleared";
  EXPECT_EQ(GM::GetInstance().diamond, 100);

  // Escape pauses; Enter on the focused button continues.
  game.App().Back();
  game.App().Step(20);
  ASSERT_EQ(game.TopDialog(), "pause");
  press(ui::Key::Down);
  for (int i = 0; i < 4 && focus->Focused()->Name() != "btn_continue"; ++i) press(ui::Key::Tab);
  ASSERT_EQ(focus->Focused()->Name(), "btn_continue");
  press(ui::Key::Enter);
  game.App().Step(20);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_FALSE(game.Model().IsPuase());
}

}  // namespace
}  // namespace game2e2e
