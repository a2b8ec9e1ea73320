// The cell and life views: colours and frames, the pop-up, rewards when a cell is cleared,
// the pool's reuse, the prop markers, the life piece's drag contract and the explosion.
#include <gtest/gtest.h>

#include "core/Language.h"
#include "core/EventCenter.h"
#include "game1/G1BlockPool.h"
#include "game1/G1CashLayer.h"
#include "core/views/OverlayNumber.h"
#include "game1/ParticleBurst.h"
#include "platform/ui/Motion.h"
#include "support/TestSupport.h"
#include "game1/ParticlesControl.h"
#include "G1ViewFixture.h"

namespace g1view {
namespace {

// The cases share one cell, so setNum also has to undo what the previous number left: 10 shows a
// frame, and 11 right after it must hide it again. The colour is the remainder by eleven, so 100
// takes colour 1 (9 * 11 = 99).
TEST_F(G1ViewTest, NumbersTakeTheirColourByTheirRemainderOfElevenAndMultiplesOfFiveTheirFrame) {
  G1Block& cell = Cell(1);
  // The table reaches colour index 10, so a shorter palette stops the test here instead of reading
  // past its end.
  ASSERT_GE(cell.colors.size(), 11u);
  // 1 to 11 take colours 1, 2, ..., 10, 0; 12 takes colour 1 again; negatives shift by 10.
  const struct {
    int n;
    size_t colour;
    // 5 is the one listed positive multiple of five without a frame; 10, 15 and 20 take frames 0,
    // 1 and 2, and the listed numbers from 25 up share frame 3.
    int frame;  // -1: no frame shown
  } cases[] = {{1, 1, -1},  {2, 2, -1},  {5, 5, -1},  {10, 10, 0}, {11, 0, -1}, {12, 1, -1},
               {15, 4, 1},  {20, 9, 2},  {25, 3, 3},  {30, 8, 3},  {100, 1, 3}, {-1, 9, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    cell.setNum(c.n);
    EXPECT_EQ(cell.img_block->color, cell.colors[c.colour]);
    EXPECT_EQ(cell.txt_number->value, std::to_string(c.n));
    EXPECT_EQ(cell.img_mask->Owner().ActiveSelf(), c.frame >= 0);
    if (c.frame >= 0) {
      EXPECT_EQ(cell.img_mask->sprite, cell.boxSprite[static_cast<size_t>(c.frame)]);
      // The frame is tinted with the same palette entry as the tile.
      EXPECT_EQ(cell.img_mask->color, cell.colors[c.colour]);
    }
  }
}

// A frame rings the cell outside its tile with a dark line between, and leaves a gap to
// the next cell's frame: the thickest (25 and more) as much as the others.
TEST_F(G1ViewTest, EveryFrameKeepsAGapToTheNeighbouringCells) {
  G1Block& cell = Cell(7);
  const float tile = cell.img_block->Owner().Size().x;
  for (const int n : {10, 15, 20, 25, 30, 100}) {
    SCOPED_TRACE(n);
    cell.setNum(n);
    const ui::View& ring = cell.img_mask->Owner();
    ASSERT_TRUE(ring.ActiveSelf());
    // The drawn width is size times scale; the size alone would miss a frame that is enlarged by
    // its scale.
    const float outer = ring.Size().x * ring.Scale().x;
    EXPECT_LE(outer, G1Block::kCellSize - 4) << "a gap to the next cell's frame";
    const std::string& sprite = cell.img_mask->sprite;
    // The thickness is read out of the sprite's name, which must therefore contain "t=" followed
    // directly by a number; stof stops at the first character after it.
    const float thickness = std::stof(sprite.substr(sprite.find("t=") + 2));
    // Half of outer minus tile is the band on one side of the tile. The line must be strictly
    // thinner than that band, or it would touch the tile.
    EXPECT_LT(thickness, (outer - tile) / 2) << "a dark line between tile and frame";
  }
}

TEST_F(G1ViewTest, LongNumbersShrinkToFitTheirCell) {
  G1Block& cell = Cell(7);
  // The size is copied before the number changes, as the baseline that the one-digit 7 gets.
  const int small = cell.txt_number->size;
  cell.setNum(1234);
  EXPECT_LT(cell.txt_number->size, small);
}

TEST_F(G1ViewTest, AMergedFourPopsPlusFortyThatRisesFadesAndGoes) {
  ui::View& board = Root().AddChild("board");
  G1BlockPool pool;
  // Number 4 at index 12, directly under the board, which makes Root the grandparent where the
  // pop-up is looked for.
  G1Block& cell = pool.CreateBlock(4, 12, board);
  cell.ShowScore();
  ui::View* pop = Root().Find("eff_score");
  ASSERT_NE(pop, nullptr) << "the pop-up goes under the cell's grandparent";
  EXPECT_EQ(pop->Find("txt")->GetText()->value, "+40");
  EXPECT_FLOAT_EQ(pop->Scale().x, 0.5f);
  // Seconds turns time into frames at 60 a second, so this is 18 frames, enough for the scale to
  // grow from 0.5 to 1.
  Seconds(0.3);
  EXPECT_NEAR(pop->Scale().x, 1.0f, 1e-3);
  // By now 1.8 seconds have passed since ShowScore, and the pop-up must have removed itself.
  Seconds(1.5);
  EXPECT_EQ(Root().Find("eff_score"), nullptr);
}

TEST_F(G1ViewTest, AClearedCellPaysOnlyWhileTheRunningScoreIsAboveZero) {
  for (const int dollarFlag : {0, 1}) {
    SCOPED_TRACE(dollarFlag);
    ui::View& board = Root().AddChild("board");
    G1BlockPool pool;
    G1Block& cell = pool.CreateBlock(3, 0, board);
    // Gem and coin are set by hand because CreateBlock draws the coin at random; this leaves the
    // coin as the one reward being measured.
    cell.gem->SetActive(false);
    cell.Coin->SetActive(true);
    G1CashLayer::Find().SetIsDollarNum(dollarFlag);
    GM& gm = GM::GetInstance();
    // The profile is shared by the whole process, so the test compares differences. Both values
    // are read before FreeBlock, since that call makes the payment.
    const int diamonds = gm.diamond;
    const int exp = gm.exp;
    pool.FreeBlock(cell);
    EXPECT_EQ(gm.diamond - diamonds, dollarFlag ? 2 : 0);
    EXPECT_EQ(gm.exp - exp, dollarFlag ? 15 : 0);
    // The board is removed and a frame run before the next round adds another child with the same
    // name.
    board.Destroy();
    Frames(1);
  }
}

// One in seven of 400 draws is about 57 coins, with a standard deviation near 7. The limits 30 and
// 95 lie more than three deviations away, so chance alone should hardly ever fail the test.
TEST_F(G1ViewTest, InModeAACellShowsNoGemAndACoinForAboutOneDrawInSeven) {
  ui::View& board = Root().AddChild("board");
  G1BlockPool pool;
  int coins = 0;
  for (int i = 0; i < 400; ++i) {
    G1Block& cell = pool.CreateBlock(1, 0, board);
    EXPECT_FALSE(cell.gem->ActiveSelf());
    coins += cell.Coin->ActiveSelf() ? 1 : 0;
    // With the flag at 0, freeing a cell that shows a coin pays nothing, so the loop leaves the
    // profile's diamonds and experience alone.
    G1CashLayer::Find().SetIsDollarNum(0);
    pool.FreeBlock(cell);
  }
  EXPECT_GT(coins, 30);
  EXPECT_LT(coins, 95);
}

TEST_F(G1ViewTest, ThePoolReusesFreedViewsAndTakesEachBackOnce) {
  ui::View& board = Root().AddChild("board");
  G1BlockPool pool;
  G1Block& first = pool.CreateBlock(2, 3, board);
  // Scale and alpha are spoiled on purpose, so that the checks after reuse prove CreateBlock
  // resets them.
  first.Owner().SetScale(1.7f);
  first.img_block->color.a = 0.2f;
  pool.FreeBlock(first);
  // The second call must change nothing. If the view were listed as idle twice, two later cells
  // could be given the same view.
  pool.FreeBlock(first);
  EXPECT_EQ(pool.IdleCount(), 1u);
  // A freed view is detached and hidden but not destroyed, which is why the reference to it can
  // still be read.
  EXPECT_EQ(first.Owner().Parent(), nullptr);
  EXPECT_FALSE(first.Owner().ActiveSelf());

  G1Block& again = pool.CreateBlock(5, 7, board);
  EXPECT_EQ(&again, &first) << "the freed view is used again";
  EXPECT_EQ(pool.CreatedCount(), 1u);
  EXPECT_EQ(again.Owner().Parent(), &board);
  EXPECT_TRUE(again.Owner().ActiveSelf());
  EXPECT_EQ(again.number, 5);
  EXPECT_EQ(again.index, 7);
  EXPECT_EQ(again.Owner().LocalPosition(), G1Block::GetToPosition(7));
  EXPECT_FLOAT_EQ(again.Owner().Scale().x, 1.0f);
  EXPECT_FLOAT_EQ(again.img_block->color.a, 1.0f);
  // Index 7 is row 1, column 2 (7 = 1 * 5 + 2). The literal pins GetToPosition itself, because the
  // position check above uses that function on its expected side.
  EXPECT_EQ(G1Block::GetToPosition(7), (ui::Vec2{0, -120}));
}

TEST_F(G1ViewTest, AFreedViewStopsItsMoveAndTakesNoTap) {
  ui::View& board = Root().AddChild("board");
  G1BlockPool pool;
  G1Block& cell = pool.CreateBlock(2, 0, board);
  cell.Move(24);
  // A few frames let the move get under way, so that FreeBlock has a tween to interrupt.
  Frames(3);
  pool.FreeBlock(cell);
  // A tween that survived would go on moving the view after the pool had handed it out for another
  // cell.
  EXPECT_FALSE(cell.Owner().IsTweening());
  EXPECT_FALSE(cell.Owner().HandlesPointer(ui::PointerKind::Click));
}

TEST_F(G1ViewTest, DelayMoveWaitsThenStepsOneCellAndGoesBackToThePool) {
  ui::View& board = Root().AddChild("board");
  G1BlockPool pool;
  G1Block& cell = pool.CreateBlock(2, 12, board);
  cell.DelayMove(13, 0.2f);
  // These 12 frames cover just the delay, so the cell must still stand at index 12.
  Seconds(0.2);
  EXPECT_EQ(cell.Owner().LocalPosition(), G1Block::GetToPosition(12));
  // Nine more frames must hold the whole step and the return to the pool; the test never calls
  // FreeBlock.
  Seconds(0.15);
  EXPECT_TRUE(pool.Holds(cell));
}

TEST_F(G1ViewTest, EveryMarkerReactsOncePerTriggerHoweverOftenItsViewIsReused) {
  ui::View& board = Root().AddChild("board");
  G1BlockPool pool;
  std::vector<G1Block*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(&pool.CreateBlock(i + 1, i, board));
  // Freeing and creating the same three cells shows whether listeners pile up: one added per
  // creation and never removed would give 6 instead of 3.
  for (G1Block* cell : cells) pool.FreeBlock(*cell);
  for (int i = 0; i < 3; ++i) cells[static_cast<size_t>(i)] = &pool.CreateBlock(i + 1, i, board);
  Frames(1);

  EventCenter& events = EventCenter::Getinstate();
  // The event dictionary owns the entry; this is a plain pointer into it. The cast gives null if
  // the event was registered with arguments.
  auto* entry = dynamic_cast<EventInfo<>*>(events.eventDic.at(G1Block::kEventShowMinusOne).get());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->actions.Count(), 3u) << "one listener per view";

  events.EventTrigger(G1Block::kEventShowMinusOne);
  for (G1Block* cell : cells) {
    EXPECT_TRUE(cell->oneSub->ActiveSelf());
    EXPECT_FALSE(cell->twoAdd->ActiveSelf());
    EXPECT_TRUE(cell->oneSub->IsTweening()) << "it shakes";
  }
  // Showing one marker must hide the other, since a cell displays a single prop at a time.
  events.EventTrigger(G1Block::kEventShowPlusTwo);
  EXPECT_FALSE(cells[0]->oneSub->ActiveSelf());
  EXPECT_TRUE(cells[0]->twoAdd->ActiveSelf());
  const ui::Vec2 home = cells[0]->twoAdd->LocalPosition();
  // The marker is left running for a while, so the stop event has to end something already in
  // motion.
  Frames(10);
  events.EventTrigger(G1Block::kEventStopProps);
  EXPECT_FALSE(cells[0]->twoAdd->ActiveSelf());
  EXPECT_FALSE(cells[0]->oneSub->IsTweening());

  board.Destroy();
  Frames(1);
  // The entry is read after its last listener has gone, so the dictionary must keep entries that
  // have no listeners.
  EXPECT_EQ(entry->actions.Count(), 0u) << "destroyed views stop listening";
  (void)home;
}

TEST_F(G1ViewTest, ACellTapIsRefusedWhileTheModelPlaysOrAHeartIsOnTheBoard) {
  G1Block& cell = Cell(3, 0);
  int taps = 0;
  Model().DoClickBlock = Callback<G1Block*>(this, [&taps](G1Block*) { ++taps; });
  Model().FillLife(true);
  // Each refusal is tried alone: playing is switched off before the heart is placed, so neither
  // condition can hide a failure of the other. A heart index of -1 means that no heart is on the
  // board.
  Model().SetIsPlaying(true);
  Tap(cell.Owner().Position());
  Model().SetIsPlaying(false);
  Model().SetHeartIndex(4);
  Tap(cell.Owner().Position());
  Model().SetHeartIndex(-1);
  EXPECT_EQ(taps, 0);
  Tap(cell.Owner().Position());
  EXPECT_EQ(taps, 1);
  // The sound is counted over all three taps, so the two refused ones must also have been silent.
  EXPECT_EQ(Count("sound_eff_click_1"), 1);
}

TEST_F(G1ViewTest, ALifeIgnoresDragsUntilPressedOrEnabled) {
  ui::View& view = ui::Template::Instantiate("Prefabs/G00105", Root());
  G1BlockEvent& life = *view.GetComponent<G1BlockEvent>();
  life.Init(1, 0);
  EXPECT_EQ(life.txt_number->value, "+1");
  // The label already holds its text but stays hidden after Init.
  EXPECT_FALSE(life.txt_number->Owner().ActiveSelf());
  EXPECT_EQ(life.img_block->color, life.colors[3]);
  std::vector<std::string> seen;
  // Builds a handler that appends its own label to the shared list, so the order of the three
  // callbacks can be compared as one vector.
  const auto record = [&seen](const char* what) {
    return [&seen, what](G1BlockEvent&, const ui::PointerEvent&) { seen.push_back(what); };
  };
  life.OnDownHandle = record("down");
  life.OnDragHandle = record("drag");
  life.OnUpHandle = record("up");
  ui::PointerEvent event;
  // The handlers are called directly, with no press before them, and must not pass anything on.
  life.OnDrag(event);
  life.OnPointerUp(event);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(life.DisableDrag());

  // A real press and drag through the pointer.
  Press(view.Position());
  // A frame follows each pointer step, so that press, move and release are handled as separate
  // steps.
  Frames(1);
  MoveTo(view.Position() + ui::Vec2{0, 40});
  Frames(1);
  Release(view.Position() + ui::Vec2{0, 40});
  Frames(1);
  // Comparing the whole vector also rules out repeats: one move gives exactly one drag.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_FALSE(life.DisableDrag());
}

TEST_F(G1ViewTest, TheExplosionIsMadeAtItsPlaceInItsColourAndGoneAfterTwoSeconds) {
  ui::View& layer = Root().AddChild("layer");
  ui::View& fx = layer.AddChild("fx");
  // The nesting is layer, fx, psControl. The effect is placed two levels above the control, so it
  // needs a parent and a grandparent.
  ui::View& holder = fx.AddChild("psControl");
  holder.AddComponent<ParticlesControl>();
  ASSERT_NE(ParticlesControl::GetInstance(), nullptr);
  const ui::Color red = *ui::Color::FromHex("#E24B5B");
  ParticlesControl::GetInstance()->PlayExplodeEffic({100, -50}, red);
  ui::View* effect = layer.Find("eff_comp");
  ASSERT_NE(effect, nullptr) << "under the parent of the control's parent";
  EXPECT_EQ(effect->Position(), (ui::Vec2{100, -50}));
  auto* burst = effect->Find("child")->GetComponent<ParticleBurst>();
  EXPECT_EQ(burst->startColor, red);
  EXPECT_TRUE(burst->IsPlaying());
  ASSERT_GT(effect->Find("child")->ChildCount(), 0u);
  EXPECT_EQ(effect->Find("child")->Child(0).GetImage()->color.r, red.r);
  // This is 123 frames, three more than two full seconds.
  Seconds(2.05);
  EXPECT_EQ(layer.Find("eff_comp"), nullptr);
}

// Reduced motion: the decoration stays still, what the game did still moves, in less time.
TEST_F(G1ViewTest, ReducedMotionDropsParticlesAndShakesAndShortensTheMoves) {
  // The setting is stored before the control and the cell are made, so everything below runs under
  // reduced motion.
  testsupport::Store().SetInt(ui::Motion::kStoredKey, 1);
  ui::View& layer = Root().AddChild("layer");
  ui::View& holder = layer.AddChild("fx").AddChild("psControl");
  holder.AddComponent<ParticlesControl>();
  ParticlesControl::GetInstance()->PlayExplodeEffic({100, -50}, *ui::Color::FromHex("#E24B5B"));
  ui::View* effect = layer.Find("eff_comp");
  ASSERT_NE(effect, nullptr);
  // The effect view is still created; it is the burst inside it that does not start.
  EXPECT_FALSE(effect->Find("child")->GetComponent<ParticleBurst>()->IsPlaying());
  EXPECT_EQ(effect->Find("child")->ChildCount(), 0u) << "no particles";

  ui::View& board = Root().AddChild("board");
  G1BlockPool pool;
  G1Block& cell = pool.CreateBlock(2, 12, board);
  Frames(1);
  EventCenter::Getinstate().EventTrigger(G1Block::kEventShowMinusOne);
  EXPECT_TRUE(cell.oneSub->ActiveSelf()) << "the marker still shows the prop's cells";
  EXPECT_FALSE(cell.oneSub->IsTweening()) << "without shaking";

  cell.Move(13);
  // The wait is the shortened duration plus about one frame, so a move at full length would not
  // have arrived yet if the share is well below one.
  Seconds(G1Block::kMoveSeconds * ui::Motion::kShortenedShare + 0.02);
  EXPECT_EQ(cell.Owner().LocalPosition(), G1Block::GetToPosition(13)) << "the move is kept, shortened";
}

TEST(G1OverlayNumber, ScoresShowPlainBelowOneThousandAndGroupedFromThere) {
  EXPECT_EQ(OverlayNumber::ScoreText(0), "0");
  EXPECT_EQ(OverlayNumber::ScoreText(999), "999");
  EXPECT_EQ(OverlayNumber::ScoreText(1000), "1,000");
  EXPECT_EQ(OverlayNumber::ScoreText(1234567), "1,234,567");
  EXPECT_EQ(OverlayNumber::ParseScore("1,234"), 1234);
  // Text without a readable number gives 0 rather than an error.
  EXPECT_EQ(OverlayNumber::ParseScore("abc"), 0);
}

// Thousands are grouped as the player's language writes them, and read back from any of them.
TEST(G1OverlayNumber, ThousandsFollowTheLanguage) {
  // The Russian separator is a no-break space (U+00A0), which does not compare equal to an
  // ordinary space.
  const struct {
    int language;
    const char* shown;
  } cases[] = {{Language::kEnglish, "1,234,567"},    {Language::kJapanese, "1,234,567"},
               {Language::kPortuguese, "1.234.567"}, {Language::kIndonesian, "1.234.567"},
               {Language::kRussian, "1\u00A0234\u00A0567"}};
  // The language is shared by the whole process, so it is put back at the end for the tests that
  // follow.
  const int before = Language::GetInstance().Id();
  for (const auto& c : cases) {
    Language::GetInstance().SetId(c.language);
    EXPECT_EQ(OverlayNumber::ScoreText(1234567), c.shown) << c.language;
    EXPECT_EQ(OverlayNumber::ParseScore(c.shown), 1234567) << c.language;
    EXPECT_EQ(OverlayNumber::ScoreText(999), "999") << c.language;
  }
  Language::GetInstance().SetId(before);
}

// Needs just the canvas, without the tables, stores and registered views that G1ViewTest prepares.
class G1OverlayNumberRoll : public uitest::CanvasTest {};

TEST_F(G1OverlayNumberRoll, RollsAThirtiethOfTheWayPerFrameAndStopsAtTheTarget) {
  ui::View& view = Root().AddChild("score");
  view.AddText();
  auto& number = view.AddComponent<OverlayNumber>();
  number.format = OverlayNumber::kThousandsFormat;
  Frames(1);
  number.setNum(100);  // steps of ceil(100 / 30) = 4
  Frames(1);
  EXPECT_EQ(number.Shown(), 4);
  // At 4 a frame, 100 takes 25 frames. The frames left over show that the number stays on the
  // target instead of running past it.
  Frames(30);
  EXPECT_EQ(number.Shown(), 100);
  EXPECT_EQ(view.GetText()->value, "100");
  number.setNum(2000);
  // The distance is now 1900, so a thirtieth rounded up is 64 and the roll needs 30 frames; 40
  // leave some to spare.
  Frames(40);
  EXPECT_EQ(view.GetText()->value, "2,000");
  // Reset and SetStartNumber write the text at once: no frame runs between either call and its
  // check.
  number.Reset();
  EXPECT_EQ(view.GetText()->value, "0");
  number.SetStartNumber(77);
  EXPECT_EQ(view.GetText()->value, "77");
}

}  // namespace
}  // namespace g1view
