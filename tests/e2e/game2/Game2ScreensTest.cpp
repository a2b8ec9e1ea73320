// Game 2's screens through the whole app: the end line, the continue offer and what a
// continue clears, the result view after a second game over, the pause dialog's three
// actions; and headless screenshots of each screen.
#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "e2e/game2/Game2Driver.h"
#include "game2/G2UIManager.h"
#include "platform/render/Png.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace game2e2e {
namespace {

// Column 0 full of numbers that never merge; the rest empty.
Board FullFirstColumn() {
  Board board{};
  int number = 2;
  // Values double from 2 in row 6 down to 128 in row 0, the row nearest the end line. No two
  // neighbours are equal, so nothing merges while the board sinks.
  for (int row = 6; row >= 0; --row, number *= 2) board[static_cast<size_t>(row)][0] = number;
  return board;
}

// Sinks the board until a number touches the end line and the game is over.
void SinkToTheLine(Game2Driver& game) {
  Game2Manager& manager = game.Manager();
  // DownMap sinks the board without waiting for frames, and the loop stops at the step that ends
  // the game. The limit of 400 keeps a board that never reaches the line from hanging the test;
  // the dialog checks that follow a call then fail instead.
  for (int i = 0; i < 400 && !game.Model().IsGameOver(); ++i) manager.DownMap(0.5f);
  game.App().Step(20);
}

TEST(Game2GameOver, ANumberAtTheEndLineOpensTheContinueOfferAndAContinueClearsThreeRows) {
  Game2Driver game;
  game.SetBoard(FullFirstColumn(), 2);
  Game2Manager& manager = game.Manager();
  const G2Block& lowest = *manager.Block(0);
  // The lowest number touches the line with its lower edge, not its centre.
  manager.DownMap(4.0f);
  // Here 1.0f given to DownMap sinks the board 10 units. The lower edge starts 50 above the line,
  // so 4.0f leaves 10 and the next 1.0f closes the gap: reaching the line already counts as
  // touching it.
  EXPECT_FALSE(game.Model().IsGameOver()) << "40 units down, the lower edge is still 10 above the line";
  EXPECT_FALSE(manager.TouchesEndLine(lowest));
  manager.DownMap(1.0f);
  EXPECT_TRUE(manager.TouchesEndLine(lowest));
  EXPECT_TRUE(game.Model().IsGameOver());
  EXPECT_FALSE(game.Model().IsStart());
  game.App().Step(20);
  ASSERT_EQ(game.TopDialog(), "finish");
  const ui::View* holder = DialogManager::Instance()->Top()->Find("m_g00201");
  const G2Block* shown = holder ? holder->GetComponentInChildren<G2Block>() : nullptr;
  ASSERT_NE(shown, nullptr) << "the highest number is shown as a Game 2 cell";
  EXPECT_EQ(shown->number, 128);
  EXPECT_EQ(shown->txt_number->value, "128");
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 0) << "a lost game is not resumed";

  // Nothing sinks behind the offer.
  const float offset = manager.BoardOffset();
  game.App().Step(30);
  EXPECT_EQ(manager.BoardOffset(), offset);

  game.App().UntilVideoLoaded();
  game.TapInDialog("btn_continue");
  ASSERT_TRUE(game.App().WatchAdToTheEnd()) << "the continue plays a rewarded video";
  game.App().Step(30);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_FALSE(game.Model().IsGameOver());
  EXPECT_TRUE(game.Model().IsStart());
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 2);
  // Rows 0 to 2 are the lowest, so the continue takes 128, 64 and 32 away and leaves 16, 8, 4 and
  // 2 in rows 3 to 6.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(game.Model().GetNumber(row, 0), 0) << "row " << row;
  for (int row = 3; row < 7; ++row) EXPECT_NE(game.Model().GetNumber(row, 0), 0) << "row " << row;
  // The board may have begun to sink again in the 30 frames just run, so the offset need not be
  // exactly 0. The bound only has to tell that from the 50 units it had sunk before.
  EXPECT_GT(manager.BoardOffset(), -5.0f) << "the board went back up to its start height";
  game.ExpectViewsMatchTheModel();

  // Play goes on: the board sinks and takes shots.
  game.TapColumn(2);
  game.Settle();
  // Column 2 is empty and not next to column 0, so the shot finds no partner and stays a 2 in the
  // top row.
  EXPECT_EQ(game.Model().GetNumber(6, 2), 2);
}

TEST(Game2GameOver, ASecondGameOverDeclinedOpensTheResultViewWithTheScoreAndTheRecord) {
  Game2Driver game;
  game.SetBoard(FullFirstColumn(), 2);
  // The score stays below the record, so the result view has to show two different values and a
  // mix-up of the two would be seen.
  game.Model().SetScore(1234);
  game.Model().SetMaxScore(1500);
  SinkToTheLine(game);
  game.App().UntilVideoLoaded();
  game.TapInDialog("btn_continue");
  ASSERT_TRUE(game.App().WatchAdToTheEnd());
  game.App().Step(30);
  // The three lowest numbers are gone, so this time the 16 in row 3 has to come down to the line.
  SinkToTheLine(game);
  ASSERT_EQ(game.TopDialog(), "finish");
  game.App().StepSeconds(2.3);  // the decline button grows in after two seconds
  game.TapInDialog("btn_no");
  game.App().Step(30);
  ASSERT_EQ(game.TopDialog(), "G00203");
  EXPECT_EQ(game.TextInDialog("txt_score_value"), "1,234");
  EXPECT_EQ(game.TextInDialog("txt_record_value"), "1,500");
  EXPECT_EQ(game.Model().FinishCount(), 0) << "the result view starts the count of offers again";
  EXPECT_EQ(GM::GetInstance().GetScore(2), 0);

  // A finished game is not resumed by the next start.
  game.Restart();
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(game.Model().GetMapMaxNumber(), 1) << "a fresh, empty board";
  EXPECT_EQ(game.Manager().BoardOffset(), 0.0f);
}

TEST(Game2GameOver, TheResultViewPlaysAgainOrGoesHomeAndItsTipsChangeEveryFourSeconds) {
  Game2Driver game;
  game.SetBoard(FullFirstColumn(), 2);
  // With the count of offers already at its limit, a single game over leads straight to the result
  // view.
  game.Model().SetFinishCount(Game2Manager::kFinishOffers);
  SinkToTheLine(game);
  ASSERT_EQ(game.TopDialog(), "G00203") << "past 1000 offers the result view comes at once";
  EXPECT_EQ(game.TextInDialog("txt_tips"), "Start a fresh board");
  // 4.1 seconds pass the first change at 4; the next 4 seconds make 8.1, past the second change at
  // 8 and well before a third at 12.
  game.App().StepSeconds(4.1);
  EXPECT_EQ(game.TextInDialog("txt_tips"), "Back to the game list");
  game.App().StepSeconds(4);
  EXPECT_EQ(game.TextInDialog("txt_tips"), "Enjoying it? Rate the game");

  std::string opened;
  // The handler is static and captures a local string by reference, so it has to be cleared before
  // the test returns. Otherwise a later tap on the rate button would write to a dead string.
  G2UIManager::OpenUrlHandle = [&opened](const std::string& url) { opened = url; };
  game.TapInDialog("btn_rate");
  G2UIManager::OpenUrlHandle = nullptr;
  EXPECT_EQ(opened, "https://store.numbrook.invalid/apps/numbrook?id=org.numbrook.game");

  game.TapInDialog("btn_again");
  game.App().Step(30);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(game.Model().GetMapMaxNumber(), 1);
  EXPECT_FALSE(game.Model().IsGameOver());
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 2);
  game.ExpectViewsMatchTheModel();
}

// The tip's highlight is a glow behind the button it marks, wider than the button on every
// side: it never covers the button's face, and it is no outline that a keyboard player
// could take for the focus ring on another button.
TEST(Game2GameOver, TheResultViewsTipGlowsBehindItsButtonUnlikeTheFocusRing) {
  Game2Driver game;
  game.SetBoard(FullFirstColumn(), 2);
  game.Model().SetFinishCount(Game2Manager::kFinishOffers);
  SinkToTheLine(game);
  ASSERT_EQ(game.TopDialog(), "G00203");
  const G2UIManager* result = DialogManager::Instance()->Top()->GetComponent<G2UIManager>();
  ASSERT_NE(result, nullptr);
  const ui::View& glow = *result->m_img_circle;
  ASSERT_NE(glow.GetImage(), nullptr);
  EXPECT_EQ(glow.GetImage()->sprite.rfind("shape/frame", 0), std::string::npos) << glow.GetImage()->sprite;
  ASSERT_EQ(result->m_tips_component.size(), 3u);
  for (const ui::View* button : result->m_tips_component) {
    SCOPED_TRACE(button->Name());
    EXPECT_TRUE(glow.ActiveInHierarchy());
    EXPECT_EQ(glow.Parent(), button->Parent());
    EXPECT_LT(glow.SiblingIndex(), button->SiblingIndex()) << "drawn beneath the button";
    EXPECT_EQ(glow.LocalPosition(), button->LocalPosition());
    EXPECT_GT(glow.Size().x, button->Size().x);
    EXPECT_GT(glow.Size().y, button->Size().y);
    game.App().StepSeconds(4.05);
  }
}

TEST(Game2Rate, TheAddressJoinsItsIdWithTheRightSeparator) {
  const struct {
    const char* store;
    const char* url;
  } cases[] = {
      {"https://s.invalid/app", "https://s.invalid/app?id=p"},
      {"https://s.invalid/app?ref=1", "https://s.invalid/app?ref=1&id=p"},
      {"https://s.invalid/app?", "https://s.invalid/app?id=p"},
      {"https://s.invalid/app?ref=1&", "https://s.invalid/app?ref=1&id=p"},
      {"", ""},
  };
  // An address without a query gets a question mark before the id, one with a query gets an
  // ampersand, and one that already ends in either character gets the id with nothing added
  // between.
  for (const auto& c : cases) EXPECT_EQ(G2UIManager::RateUrl(c.store, "p"), c.url) << c.store;
}

TEST(Game2Pause, PauseStopsTheBoardAndItsHomeRestartAndContinueDoWhatTheySay) {
  Game2Driver game;
  game.SetBoard(Picture({{{2, 8, 0, 0, 0}}}), 4);
  game.TapColumn(3);
  game.Settle();
  ASSERT_GT(game.Model().Score(), -1);

  game.App().TapView("Game2/G002/panel_top/btn_pause");
  game.App().Step(20);
  ASSERT_EQ(game.TopDialog(), "pause");
  EXPECT_TRUE(game.Model().IsPuase());
  const float offset = game.Manager().BoardOffset();
  // The same 30 frames are run again after the continue, where they must lower the offset. That
  // shows the pause held the board, not that 30 frames are too few to move it.
  game.App().Step(30);
  EXPECT_EQ(game.Manager().BoardOffset(), offset);
  game.TapInDialog("btn_continue");
  game.App().Step(20);
  EXPECT_FALSE(game.Model().IsPuase());
  game.App().Step(30);
  EXPECT_LT(game.Manager().BoardOffset(), offset);

  // The back key opens it and closes it again, and play goes on.
  game.App().Back();
  game.App().Step(20);
  ASSERT_EQ(game.TopDialog(), "pause");
  game.App().Back();
  game.App().Step(20);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_FALSE(game.Model().IsPuase()) << "closed by the back key, the pause does not hold the game";

  // Restart: a fresh board at the top.
  game.App().Back();
  game.App().Step(20);
  game.TapInDialog("btn_refresh");
  game.App().Step(20);
  EXPECT_EQ(game.Model().GetMapMaxNumber(), 1);
  EXPECT_EQ(game.Model().Score(), 0);
  EXPECT_EQ(game.Manager().BoardOffset(), 0.0f);
  game.ExpectViewsMatchTheModel();

  // Home: until the game list exists, a fresh game in its place.
  game.TapColumn(1);
  // The shot puts a number on the board first; on an empty board the check for a highest number of
  // 1 would pass even if Home did nothing.
  game.Settle();
  game.App().Back();
  game.App().Step(20);
  game.TapInDialog("btn_home");
  game.App().Step(20);
  EXPECT_EQ(game.TopDialog(), "");
  EXPECT_EQ(game.Model().GetMapMaxNumber(), 1);
  EXPECT_FALSE(game.Model().IsPuase());
}

// ---- Screenshots, kept in the build folder to be looked at ----

std::filesystem::path ShotPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(NUMBROOK_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return dir / ("game2-" + name + ".png");
}

struct Pixel {
  int r, g, b;
};

// Reads one pixel of a screenshot at a design position, whose origin is the screen centre with y
// pointing up. (0, 0) is pixel (360, 640) and (-360, 640) is pixel (0, 0), at one pixel per design
// unit. The position must lie inside the picture. A file that cannot be read gives -1 in each
// channel, which no real byte can be.
Pixel PixelAt(const std::filesystem::path& file, ui::Vec2 design) {
  const render::SurfacePtr s = render::ReadPng(file);
  if (!s) return {-1, -1, -1};
  const int x = static_cast<int>(design.x + 360), y = static_cast<int>(640 - design.y);
  // Rows are stepped by pitch, which is in bytes and can be more than the width times 4.
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2]};
}

TEST(Game2Screenshots, ABusyBoardWithLargeNumbersTheContinueOfferAndTheResult) {
  Game2Driver game;
  // Thirty different powers of two, from 2 to 1073741824, so no two cells can merge. The first row
  // listed is row 6, and row 0 stays empty to leave room for one more shot in a column.
  game.SetBoard(Picture({{{2, 4, 8, 16, 32},
                          {64, 128, 256, 512, 1024},
                          {2048, 4096, 8192, 16384, 32768},
                          {65536, 131072, 262144, 524288, 1048576},
                          {2097152, 4194304, 8388608, 16777216, 33554432},
                          {67108864, 134217728, 268435456, 536870912, 1073741824},
                          {0, 0, 0, 0, 0}}}),
                64);
  game.SetDiamonds(1000);
  game.App().Step(10);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("board")));
  // The 2 in the top left corner is drawn in the first colour of the cell template.
  const Pixel two = PixelAt(ShotPath("board"), game.Manager().CellWorldPosition(30) + ui::Vec2{-40, -40});
  const G2Block& cell = *game.Manager().Block(30);
  EXPECT_NEAR(two.r, static_cast<int>(cell.colors[1].r * 255), 24);
  EXPECT_NEAR(two.g, static_cast<int>(cell.colors[1].g * 255), 24);
  EXPECT_NEAR(two.b, static_cast<int>(cell.colors[1].b * 255), 24);
  EXPECT_EQ(game.Manager().Block(9)->txt_number->size, cell.fontSizes.back()) << "1073741824 uses the smallest size";

  game.TapColumn(0);
  game.Settle();
  game.App().TapView("Game2/G002/props/img_pros/item3");
  game.App().Step(20);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("props")));
  // The prop is put down again, and the check makes sure none is in hand before the board sinks.
  game.App().TapView("Game2/panel_handle/item3");
  ASSERT_EQ(game.Model().CurPropId(), 0);

  SinkToTheLine(game);
  // The decline button appears only after two seconds, so the wait gets it into the picture and
  // ready for the tap below.
  game.App().StepSeconds(2.5);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("continue")));
  game.TapInDialog("btn_no");
  game.App().StepSeconds(1);
  ASSERT_EQ(game.TopDialog(), "G00203");
  ASSERT_TRUE(game.App().Screenshot(ShotPath("result")));
}

TEST(Game2Screenshots, TheGuide) {
  Game2Driver game(/*withGuide=*/true);
  game.App().Step(20);
  ASSERT_TRUE(game.App().Screenshot(ShotPath("guide")));
  game.TapColumn(0);
  game.Settle();
  ASSERT_TRUE(game.App().Screenshot(ShotPath("guide2")));
}

}  // namespace
}  // namespace game2e2e
