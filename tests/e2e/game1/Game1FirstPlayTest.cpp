// What a new player of Game 1 meets in the first minutes, through the whole app: leaving a
// finished game pays nothing more, a quick second tap is not lost, a mouse drags the life
// under the pointer (a finger above it), and the back key closes the topmost thing first.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "e2e/game1/Game1Driver.h"
#include "core/Language.h"
#include "game1/G1CashLayer.h"
#include "game1/G1UIManager.h"
#include "platform/render/Clipboard.h"
#include "platform/render/Png.h"
#include "shell/Toast.h"
#include "shell/ToastManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace game1e2e {
namespace {

void TapInTop(Game1Driver& game, const std::string& path) {
  ui::View* view = DialogManager::Instance()->Top()->Find(path);
  ASSERT_NE(view, nullptr) << path;
  game.App().Tap(view->Position());
}

// A game that scored, ended, and shows its result screen.
void ToTheResultScreen(Game1Driver& game) {
  game.SetBoard(Unique(), {1, 0, 0, 0, 0});
  game.Model().SetScore(1200);
  game.Manager().RefreshScore(false);
  game.App().Step(2);
  game.TapCell(12);
  game.Settle(2);
  ASSERT_EQ(game.TopDialog(), "finish");
  game.App().StepSeconds(2.3);
  TapInTop(game, "btn_no");
  game.App().StepSeconds(0.4);
  ASSERT_EQ(game.TopDialog(), "G00102");
}

// Every way out of a finished game leaves the cells of the next board paying nothing as
// they are released (the reward flag follows a score above 0 of the game being played).
TEST(Game1FirstPlay, LeavingAFinishedGamePaysNothingForTheNextBoard) {
  for (const char* way : {"btn_home", "btn_again"}) {
    SCOPED_TRACE(way);
    Game1Driver game;
    ToTheResultScreen(game);
    GM& gm = GM::GetInstance();
    const int diamonds = gm.diamond;
    const int level = gm.lv;
    const int exp = gm.exp;
    TapInTop(game, way);
    game.App().Step(3);
    EXPECT_EQ(game.TopDialog(), "");
    EXPECT_EQ(G1CashLayer::Find().IsDollarNum(), 0);
    EXPECT_EQ(gm.diamond, diamonds) << "no diamonds from the old board's coins";
    if (std::string(way) == "btn_home") {
      EXPECT_EQ(gm.lv, level);
      EXPECT_EQ(gm.exp, exp) << "no experience from the old board's cells";
    }
  }
}

// The piece of a life just played fades over its cell; it never takes the pointer, so a
// second tap on that cell plays the next life.
TEST(Game1FirstPlay, ASecondTapOnTheCellJustPlayedPlaysTheNextLife) {
  Game1Driver game;
  game.SetBoard(Unique());
  game.TapCell(12);
  game.App().StepSeconds(0.3);  // landed; its piece is fading over the cell
  ASSERT_FALSE(game.Model().IsPlaying());
  game.TapCell(12);
  game.Settle(2);
  EXPECT_EQ(game.Lives(), 3);
  EXPECT_EQ(game.Model().GetNumber(12), 20 + 12 + 2);
}

struct DragCase {
  ui::PointerSource source;
  float pointerAbove;  // where the pointer is released, above the cell's centre
};

// A mouse drags the life under the pointer; a finger drags it 100 above, so that the finger
// does not hide it. Either way the life lands on the cell it is seen over.
TEST(Game1FirstPlay, AMouseDropsTheLifeUnderThePointerAFingerBelowIt) {
  const DragCase cases[] = {{ui::PointerSource::Mouse, 0}, {ui::PointerSource::Touch, -Game1Manager::kDragLift}};
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.source == ui::PointerSource::Mouse ? "mouse" : "finger");
    Game1Driver game;
    game.SetBoard(Unique());
    const ui::Vec2 target = game.Cell(7) + ui::Vec2{0, c.pointerAbove};
    game.App().Drag(game.FirstLife(), target, 0.3, c.source);
    game.Settle(2);
    EXPECT_EQ(game.Model().GetNumber(7), 20 + 7 + 1) << "the life lands on the cell it was seen over";
    EXPECT_EQ(game.Model().GetNumber(12), 20 + 12);
    EXPECT_EQ(game.Lives(), 4);
  }
}

// The back key closes what is on top first: the diamonds panel, then a prop selection,
// then it pauses, then it closes the pause dialog.
TEST(Game1FirstPlay, TheBackKeyClosesTheTopmostThingFirst) {
  Game1Driver game;
  game.SetBoard(Unique());
  game.SetDiamonds(0);
  game.App().TapView("Game1/G001/img_pros/item1");
  game.App().Step(1);
  ui::View* dontMoney = game.App().Get().Canvas().FindNamed("DontMoney");
  ASSERT_NE(dontMoney, nullptr);
  ASSERT_TRUE(dontMoney->ActiveInHierarchy());
  game.App().Back();
  game.App().Step(1);
  EXPECT_FALSE(dontMoney->ActiveInHierarchy()) << "the panel closes";
  EXPECT_EQ(game.TopDialog(), "") << "and nothing else happens";

  game.SetDiamonds(1000);
  game.App().TapView("Game1/G001/img_pros/item1");
  game.App().Step(1);
  ASSERT_EQ(game.Model().CurPropId(), 1);
  game.App().Back();
  game.App().Step(1);
  EXPECT_EQ(game.Model().CurPropId(), 0) << "the selection is cancelled";
  EXPECT_EQ(game.TopDialog(), "");

  game.App().Back();
  game.App().Step(1);
  EXPECT_EQ(game.TopDialog(), "pause");
  game.App().Back();
  game.App().Step(1);
  EXPECT_EQ(game.TopDialog(), "");
}

// On the desktop, share copies a short text with the score and the store address and
// says so in a toast; the shipped placeholder address is not opened.
TEST(Game1FirstPlay, ShareCopiesAShareTextAndSaysSo) {
  Game1Driver game;
  std::vector<std::string> opened;
  G1UIManager::OpenUrlHandle = [&opened](const std::string& url) { opened.push_back(url); };
  platform::SetClipboardText("");
  ToTheResultScreen(game);
  TapInTop(game, "btn_share");
  game.App().Step(2);
  const std::string copied = platform::ClipboardText();
  EXPECT_NE(copied.find("1,200"), std::string::npos) << copied;
  EXPECT_NE(copied.find("https://store.numbrook.invalid/apps/numbrook"), std::string::npos) << copied;
  ASSERT_NE(ToastManager::Instance(), nullptr);
  ASSERT_FALSE(ToastManager::Instance()->ToastList.empty()) << "a toast says it";
  EXPECT_EQ(ToastManager::Instance()->ToastList.front()->text->value, Language::GetText(G1UIManager::kShareCopied));
  EXPECT_TRUE(opened.empty()) << "a placeholder address is not opened";
  EXPECT_EQ(game.TopDialog(), "G00102") << "the result screen stays";
  G1UIManager::OpenUrlHandle = nullptr;
}

struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// The corners a view may reach as it turns, around its centre.
Box TurningBox(const ui::View& view) {
  const ui::Vec2 at = view.Position();
  const float reach = std::hypot(view.Size().x, view.Size().y) / 2 * view.WorldScale().x;
  return {at.x - reach, at.y - reach, at.x + reach, at.y + reach};
}

Box BoxOf(const ui::View& view) {
  const ui::Vec2 at = view.Position();
  const ui::Vec2 half = view.Size() * view.WorldScale().x / 2;
  return {at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
}

// The hammer on the last column lands beside its cell as on the others, and stays on the
// screen while it swings.
TEST(Game1FirstPlay, TheHammerStaysOnTheScreenOnTheLastColumn) {
  Game1Driver game;
  game.SetBoard(Unique());
  game.SetDiamonds(300);
  game.App().TapView("Game1/G001/img_pros/item2");
  game.TapCell(14);  // row 2, column 4
  ui::View& hammer = *game.Manager().m_img_props[1];
  float rightmost = -1e9f;
  for (int frame = 0; frame < 60 && hammer.ActiveSelf(); ++frame) {
    rightmost = std::max(rightmost, TurningBox(hammer).right);
    game.App().Step(1);
  }
  EXPECT_GT(rightmost, game.Cell(14).x) << "it lands right of the cell";
  EXPECT_LE(rightmost, 360.0f) << "inside the canvas";
  game.Settle();
  EXPECT_EQ(game.Model().GetNumber(14), 20 + 19) << "the cell above fell into its place";
}

// The chain badge covers no cell of the board, nor the score, and keeps the screen's
// 24-unit margin while it pops, at every count and in every language.
TEST(Game1FirstPlay, TheComboBadgeCoversNoCellNorTheScoreAndKeepsTheMargin) {
  constexpr float kMarginRight = 360.0f - 24.0f;
  Game1Driver game;
  ui::View& badge = *game.Manager().m_img_double;
  // A real chain (7, 7, 6, 8, 8 with 9s under the last 8): the badge pops with 2, then 3.
  Board board = Unique();
  board[0] = {7, 7, 6, 8, 8};
  board[1][4] = 9;
  board[2][4] = 9;
  game.SetBoard(board);
  game.TapCell(2);
  float rightmost = -1e9f, largest = 0.0f;
  for (int frame = 0; frame < 60 * 15 && (game.Model().IsPlaying() || frame < 30); ++frame) {
    game.App().Step(1);
    if (!badge.ActiveInHierarchy()) continue;
    rightmost = std::max(rightmost, BoxOf(badge).right);
    largest = std::max(largest, badge.WorldScale().x);
  }
  ASSERT_GT(largest, 0.0f) << "the badge popped";
  EXPECT_LE(rightmost, kMarginRight) << "while it pops";

  badge.DOKill();
  badge.SetActive(true);
  badge.SetScale(largest);
  ui::View& caption = *badge.Find("caption");
  ui::View& count = *badge.Find("txt");
  ASSERT_TRUE(ui::Text::DrawnWidth);
  const int languages[] = {Language::kEnglish,    Language::kChineseSimplified, Language::kChineseTraditional,
                           Language::kIndonesian, Language::kPortuguese,        Language::kJapanese, Language::kRussian};
  for (int language : languages) {
    Language::GetInstance().Set(language);
    for (int combo : {2, 9, 10, 99}) {
      count.GetText()->value = std::to_string(combo);
      game.App().Step(1);
      const Box shown = BoxOf(badge);
      EXPECT_LE(shown.right, kMarginRight) << "language " << language;
      for (ui::View* text : {&caption, &count}) {
        const float half = ui::Text::DrawnWidth(*text->GetText()) / 2 * text->WorldScale().x;
        EXPECT_GE(text->Position().x - half, shown.left) << text->Name() << " " << combo << " in language " << language;
        EXPECT_LE(text->Position().x + half, shown.right) << text->Name() << " " << combo << " in language " << language;
      }
    }
  }
  Language::GetInstance().Set(Language::kEnglish);

  badge.SetScale(1.0f);
  game.SetBoard(Unique());
  game.App().Step(1);
  const Box shown = BoxOf(badge);
  for (int index = 0; index < 25; ++index) {
    const ui::Vec2 at = game.Cell(index);
    const Box cell{at.x - 60, at.y - 60, at.x + 60, at.y + 60};
    EXPECT_FALSE(shown.Overlaps(cell)) << "cell " << index;
  }
  EXPECT_FALSE(shown.Overlaps(BoxOf(*game.App().Find("Game1/G001/panel_top/txt_score"))));
  const std::filesystem::path shot = std::filesystem::path(NUMBROOK_BINARY_DIR) / "screenshots" / "firstplay-combo-badge.png";
  std::filesystem::create_directories(shot.parent_path());
  EXPECT_TRUE(game.App().Screenshot(shot));
  badge.SetActive(false);
}

// Refills fall in from the board's top edge: the board draws its cells only inside itself.
TEST(Game1FirstPlay, RefillsAreDrawnOnlyInsideTheBoard) {
  Game1Driver game;
  ui::View* board = game.Manager().gameBox;
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->ClipsChildren());
  game.SetBoard(Unique());
  game.SetDiamonds(300);
  game.App().Step(5);
  const std::filesystem::path before = std::filesystem::path(NUMBROOK_BINARY_DIR) / "screenshots" / "firstplay-refill-before.png";
  std::filesystem::create_directories(before.parent_path());
  ASSERT_TRUE(game.App().Screenshot(before));
  game.App().TapView("Game1/G001/img_pros/item2");
  game.TapCell(22);  // the top row: its refill starts above the board
  for (int frame = 0; frame < 120 && game.Model().GetNumber(22) != 0; ++frame) game.App().Step(1);  // cleared
  for (int frame = 0; frame < 120 && game.Model().GetNumber(22) == 0; ++frame) game.App().Step(1);  // refilled
  game.App().Step(4);  // the new cell is falling in from above the top row
  const std::filesystem::path during = before.parent_path() / "firstplay-refill-during.png";
  ASSERT_TRUE(game.App().Screenshot(during));
  // Just above the board's top edge, over the refilled column, nothing changed.
  const render::SurfacePtr a = render::ReadPng(before), b = render::ReadPng(during);
  ASSERT_TRUE(a && b);
  const ui::Vec2 above = game.Cell(22) + ui::Vec2{0, 66};
  const int x = static_cast<int>(above.x + 360), y = static_cast<int>(640 - above.y);
  const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
  const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(pa[c], pb[c], 6) << "channel " << c;
}

// The window edge tells a finger from a mouse: touch events press as a finger, mouse
// buttons as a mouse (SDL's touch-to-mouse events are off).
TEST(Game1FirstPlay, TheWindowTellsAFingerFromAMouse) {
  Game1Driver game;
  ui::Input& input = game.App().Get().Canvas().GetInput();
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  SDL_PushEvent(&finger);
  game.App().Step(1);
  EXPECT_TRUE(input.Held());
  EXPECT_EQ(input.Source(), ui::PointerSource::Touch);
  finger.type = SDL_FINGERUP;
  SDL_PushEvent(&finger);
  game.App().Step(1);
  EXPECT_FALSE(input.Held());

  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = 360;
  mouse.button.y = 640;
  SDL_PushEvent(&mouse);
  game.App().Step(1);
  EXPECT_TRUE(input.Held());
  EXPECT_EQ(input.Source(), ui::PointerSource::Mouse);
  mouse.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&mouse);
  game.App().Step(1);
}

}  // namespace
}  // namespace game1e2e
