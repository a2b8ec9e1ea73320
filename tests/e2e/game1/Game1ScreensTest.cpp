// Game over through the whole app: the continue offer and its countdown, the result screen
// and its continue for diamonds, the idle tip; and headless screenshots of each screen.
#include <SDL2/SDL.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "e2e/game1/Game1Driver.h"
#include "game1/G1UIManager.h"
#include "platform/render/Png.h"
#include "platform/ui/Canvas.h"

namespace game1e2e {
namespace {

// One life left on a board where nothing merges: the next life played ends the game.
void LastLifeWithoutMerge(Game1Driver& game) {
  // Slot 0 holds the one life. It turns cell 12 from 32 into 33, which pairs with cell 13 but
  // makes no three, so no life comes back. Callers may repeat this in one game: the board and
  // lives are set afresh, while counts such as the continues used carry on.
  game.SetBoard(Unique(), {1, 0, 0, 0, 0});
  game.TapCell(12);
  game.Settle(2);
}

std::string TextAt(Game1Driver&, const std::string& path) {
  ui::View* top = DialogManager::Instance()->Top();
  ui::View* view = top ? top->Find(path) : nullptr;
  return view && view->GetText() ? view->GetText()->value : "<none>";
}

void TapInTop(Game1Driver& game, const std::string& path) {
  // A dialog must be open, since Top() is used unchecked. The path is relative to the topmost
  // dialog, so the same name can mean different buttons as dialogs open and close.
  ui::View* view = DialogManager::Instance()->Top()->Find(path);
  ASSERT_NE(view, nullptr) << path;
  game.App().Tap(view->Position());
}

// The continue button plays a rewarded video (the desktop's simulated one) and continues
// when it has been watched to its end.
void ContinueByVideo(Game1Driver& game) {
  game.App().StepSeconds(1.5);  // the video has loaded since the start
  TapInTop(game, "btn_continue");
  game.App().Step(1);
  // From here the simulator is the topmost dialog, so btn_skip below is looked up in it and not in
  // the offer underneath.
  ASSERT_EQ(DialogManager::Instance()->Top()->Name(), "ADSimulator");
  game.App().StepSeconds(5.1);
  TapInTop(game, "btn_skip");
}

TEST(Game1GameOver, TheContinueOfferCountsDownToTheResultScreen) {
  Game1Driver game;
  LastLifeWithoutMerge(game);
  ASSERT_EQ(game.TopDialog(), "finish");
  // The default of -1 keeps a missing key apart from a stored 0, so the game id must really have
  // been written as 0.
  EXPECT_EQ(game.Store().GetInt(Constant::LOCAL_GAMEID, -1), 0) << "the ended game is no longer saved";
  // Unique gives cell 24 the number 20 + 24 = 44, above the 33 just made in cell 12.
  EXPECT_EQ(TextAt(game, "m_g00101/img_block/txt_number"), "44") << "the highest number on the board";
  // The two waits bracket the countdown: the offer is still up after 9 seconds and has given way
  // to the result after 10.
  game.App().StepSeconds(9.0);
  EXPECT_EQ(game.TopDialog(), "finish");
  game.App().StepSeconds(1.0);
  ASSERT_EQ(game.TopDialog(), "G00102");
  EXPECT_EQ(TextAt(game, "score/txt_score_value"), "0");
  EXPECT_EQ(TextAt(game, "btn_diamond/price/txt_needGEM"), "100");
}

TEST(Game1GameOver, TheDeclineButtonOpensTheSameResultScreen) {
  Game1Driver game;
  LastLifeWithoutMerge(game);
  // Well inside the ten-second countdown, so the result screen can be put down to the button and
  // not to the time running out.
  game.App().StepSeconds(2.3);
  TapInTop(game, "btn_no");
  game.App().Step(2);
  EXPECT_EQ(game.TopDialog(), "G00102");
  // The offer must be gone, not left lying under the result screen.
  EXPECT_EQ(DialogManager::Instance()->Count(), 1u);
}

TEST(Game1GameOver, ContinuingRefillsTheLivesAndPlayGoesOn) {
  Game1Driver game;
  LastLifeWithoutMerge(game);
  ContinueByVideo(game);
  game.App().Step(2);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(game.Lives(), 5);
  EXPECT_EQ(game.LifeViews(), 5);
  EXPECT_EQ(GM::GetInstance().DieThree(), 1);
  EXPECT_EQ(game.Store().GetInt(Constant::LOCAL_GAMEID, -1), 1) << "the game is saved again";
  // Cell 0 goes from 20 to 21 and only pairs with cell 1, so this life is spent for good and shows
  // that normal play has resumed.
  game.TapCell(0);
  game.Settle();
  EXPECT_EQ(game.Lives(), 4);
}

TEST(Game1GameOver, AfterThreeContinuesTheNextGameOverGoesStraightToTheResult) {
  Game1Driver game;
  for (int i = 0; i < 3; ++i) {
    LastLifeWithoutMerge(game);
    ASSERT_EQ(game.TopDialog(), "finish") << i;
    ContinueByVideo(game);
    game.App().Step(2);
  }
  LastLifeWithoutMerge(game);
  // Three frames are far too few for the countdown, so the result screen here means that the offer
  // was skipped.
  game.App().Step(3);
  EXPECT_EQ(game.TopDialog(), "G00102");
}

TEST(Game1GameOver, ContinuingForDiamondsTwiceCostsOneHundredThenTwoHundred) {
  Game1Driver game;
  game.SetDiamonds(500);
  LastLifeWithoutMerge(game);
  // Half a second past the countdown, which opens the result screen without a tap.
  game.App().StepSeconds(10.5);
  ASSERT_EQ(game.TopDialog(), "G00102");
  EXPECT_EQ(TextAt(game, "btn_diamond/price/txt_needGEM"), "100");
  TapInTop(game, "btn_diamond");
  game.App().Step(2);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(GM::GetInstance().diamond, 400);
  EXPECT_EQ(game.Lives(), 5);

  LastLifeWithoutMerge(game);
  ASSERT_EQ(game.TopDialog(), "finish");
  game.App().StepSeconds(2.3);
  TapInTop(game, "btn_no");
  game.App().Step(2);
  ASSERT_EQ(game.TopDialog(), "G00102");
  // The price doubles with each paid continue: 100, 200, then 400. The balance goes 500, 400, 200.
  EXPECT_EQ(TextAt(game, "btn_diamond/price/txt_needGEM"), "200");
  TapInTop(game, "btn_diamond");
  game.App().Step(2);
  EXPECT_EQ(GM::GetInstance().diamond, 200);

  // Play again starts over: a new game, the price back at 100 and the player at level 1.
  GM::GetInstance().AddExp(5000);
  LastLifeWithoutMerge(game);
  game.App().StepSeconds(10.5);
  ASSERT_EQ(game.TopDialog(), "G00102");
  EXPECT_EQ(TextAt(game, "btn_diamond/price/txt_needGEM"), "400");
  TapInTop(game, "btn_again");
  game.App().Step(2);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(game.Lives(), 5);
  EXPECT_EQ(GM::GetInstance().lv, 1);
  // The price is worked out from this count, so setting it back to 0 is what brings the price back
  // to 100.
  EXPECT_EQ(GM::GetInstance().ConsumeCount(), 0);
  EXPECT_EQ(G1UIManager::ContinuePrice(GM::GetInstance().ConsumeCount()), 100);
}

TEST(Game1GameOver, TooFewDiamondsForTheContinueShowAToastAndKeepTheScreen) {
  Game1Driver game;
  game.SetDiamonds(50);
  LastLifeWithoutMerge(game);
  game.App().StepSeconds(10.5);
  TapInTop(game, "btn_diamond");
  game.App().Step(2);
  EXPECT_EQ(game.TopDialog(), "G00102");
  EXPECT_EQ(GM::GetInstance().diamond, 50);
  // The lives staying at 0 shows that the refused continue did not refill them before the diamonds
  // were checked.
  EXPECT_EQ(game.Lives(), 0);
}

TEST(Game1Tip, WaitingWithOneLifeShowsTheBombTipOnce) {
  Game1Driver game;
  game.SetBoard(Unique(), {1, 0, 0, 0, 0});
  // More than the bomb's price of 100, so that the tip's button can select it instead of running
  // into the diamonds panel.
  game.SetDiamonds(1000);
  // The tip is due after about 30 seconds of waiting: not yet at 29.5, but shown by 30.5.
  game.App().StepSeconds(29.5);
  EXPECT_EQ(game.TopDialog(), "");
  game.App().StepSeconds(1.0);
  ASSERT_EQ(game.TopDialog(), "G00106");
  TapInTop(game, "btn_ads");
  game.App().Step(2);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(game.Model().CurPropId(), 1) << "the tip's action selects the bomb";
  // Longer than the first wait, so a timer that restarted by itself would bring the tip up again
  // here.
  game.App().StepSeconds(31);
  EXPECT_EQ(game.TopDialog(), "") << "not again until the timer is armed again";
}

TEST(Game1Pause, TheBackButtonOpensThePauseDialogAndHomeStartsAFreshGame) {
  Game1Driver game;
  game.SetBoard(Unique());
  game.App().TapView("Game1/G001/panel_top/btn_return");
  ASSERT_EQ(game.TopDialog(), "pause");
  game.App().StepSeconds(0.5);
  TapInTop(game, "btn_home");
  game.App().Step(2);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(game.Model().Score(), 0);
  // Unique puts 20 in cell 0, so a different number there means the board was dealt again.
  EXPECT_NE(game.Model().GetNumber(0), 20) << "a new board";
  EXPECT_EQ(game.Lives(), 5);
  game.App().Back();
  EXPECT_EQ(game.TopDialog(), "pause") << "the back key opens it too";
  game.App().Back();
  EXPECT_EQ(game.TopDialog(), "") << "and closes it";
}

// ---- Screenshots, kept in the build folder to be looked at ----

std::filesystem::path ShotPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(NUMBROOK_BINARY_DIR) / "screenshots";
  // Does nothing when the folder exists, so the same name can be passed again to read back a
  // picture just written.
  std::filesystem::create_directories(dir);
  return dir / ("game1-" + name + ".png");
}

// Plain ints, so that -1 can mark a picture that could not be read, a value no colour byte can
// hold.
struct Pixel {
  int r, g, b;
};

Pixel PixelAt(const std::filesystem::path& file, ui::Vec2 design) {
  const render::SurfacePtr s = render::ReadPng(file);
  if (!s) return {-1, -1, -1};
  // Design points have their origin in the centre with y upward; the image starts at its top left
  // with y downward. The design point (-40, 100) is thus pixel (320, 540). The point must lie
  // inside the canvas, as no range is checked.
  const int x = static_cast<int>(design.x + 360), y = static_cast<int>(640 - design.y);
  // Rows are stepped by pitch, which may be more than width times 4 because of padding.
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2]};
}

TEST(Game1Screenshots, BoardPropsOverlayContinueOfferAndResult) {
  Game1Driver game;
  Board board = Unique(1);
  for (int row = 0; row < 5; ++row) {
    // Gives a spread of numbers with no three equal neighbours, so nothing is ready to merge. The
    // bottom row is 1 to 5; the top row adds 10 per column and becomes 10, 21, 21, 32, 43, which
    // puts larger numbers in the picture too.
    for (int col = 0; col < 5; ++col) board[static_cast<size_t>(row)][static_cast<size_t>(col)] = 1 + (row * 5 + col) % 11 + (row == 4 ? 10 * col : 0);
  }
  board[0][0] = 1;
  board[0][1] = 2;
  game.SetBoard(board);
  game.SetDiamonds(1000);
  game.App().Step(20);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("board")));
  // The cell holding 1 is drawn in the first number's colour, with its white number.
  const ui::Vec2 one = game.Cell(0);
  // The sample is taken 40 left of and 40 below the centre, which is still on the tile but clear
  // of the number drawn in the middle.
  const Pixel tile = PixelAt(ShotPath("board"), one + ui::Vec2{-40, -40});
  EXPECT_NEAR(tile.r, 0xF2, 24);
  EXPECT_NEAR(tile.g, 0xA3, 24);
  EXPECT_NEAR(tile.b, 0x3A, 24);

  game.App().TapView("Game1/G001/img_pros/item2");
  game.App().Step(20);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("props")));
  // The selected prop's icon now sits under the overlay, hence the different path. This second tap
  // cancels the selection; with the hammer still selected, the next cell tap would use it instead
  // of playing the last life.
  game.App().TapView("Game1/panel_handle/item2");
  ASSERT_EQ(game.Model().CurPropId(), 0);

  LastLifeWithoutMerge(game);
  game.App().StepSeconds(3);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("continue")));
  // Together with the 3 seconds before, this passes the ten-second countdown.
  game.App().StepSeconds(8);
  ASSERT_EQ(game.TopDialog(), "G00102");
  game.App().StepSeconds(1);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("result")));
}

TEST(Game1Screenshots, TheTutorial) {
  Game1Driver game(/*withTutorial=*/true);
  game.App().Step(20);
  // The test only checks that the picture could be written; what it shows is left to the eye.
  ASSERT_TRUE(game.App().Screenshot(ShotPath("tutorial")));
}

}  // namespace
}  // namespace game1e2e
