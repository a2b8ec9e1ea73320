// What a new player of Game 1 meets in the first minutes, through the whole app: leaving a
// finished game pays nothing more, a quick second tap is not lost, a mouse drags the life
// under the pointer (a finger above it), and the back key closes the topmost thing first.
#include <gtest/gtest.h>

#include "e2e/game1/Game1Driver.h"
#include "core/Language.h"
#include "game1/G1CashLayer.h"
#include "game1/G1UIManager.h"
#include "platform/render/Clipboard.h"
#include "shell/Toast.h"
#include "shell/ToastManager.h"
#include "platform/ui/Canvas.h"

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

}  // namespace
}  // namespace game1e2e
