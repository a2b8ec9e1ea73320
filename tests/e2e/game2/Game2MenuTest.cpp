// Game 2 inside the main menu: played with the keyboard alone (the card starts it, the
// launch row has the focus and takes the arrows, Enter and the digits, Escape pauses), and
// held still under the menu's dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "e2e/game2/Game2Driver.h"
#include "core/ConfigRecords.h"
#include "core/Configs.h"
#include "e2e/menu/MenuDriver.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Key.h"

namespace game2e2e {
namespace {

using ui::Key;

// A returning player, past both guides, from the start of the app to Game 2's card
// pressed with the keyboard.
class Game2FromTheMenu {
 public:
  Game2FromTheMenu() : m_app(/*seenIntro=*/true, PastTheGuides()) {
    m_app.PastSplash();
    m_app.App().StepSeconds(2.0);
    // A returning player lands in Game 1: home through the pause dialog.
    m_app.App().Back();
    m_app.App().StepSeconds(0.4);
    m_app.TapDialogButton("btn_home");
    m_app.App().StepSeconds(1.2);
    Press(Key::Left, 0.8);  // Game 2's card is left of Game 1's
    Press(Key::Enter, 0.6);
  }
  menue2e::MenuDriver& App() { return m_app; }
  void Press(Key key, double settle) {
    m_app.App().PressKey(key);
    m_app.App().StepSeconds(settle);
  }

 private:
  static std::filesystem::path PastTheGuides() {
    const std::filesystem::path dir = testsupport::TempDir() / "data";
    {
      AppDriver first(menue2e::MenuDriver::Options(dir, "menu"));
      first.Get().Store().SetInt(Constant::LOCALDATA_GUIDEKEY_02, 1);
      first.Step(1);
    }
    platform::Singletons::ResetAll();
    return dir;
  }
  menue2e::MenuDriver m_app;
};

TEST(Game2InTheMenu, TheCardStartsGameTwoAndTheKeyboardAloneAimsShootsAndPauses) {
  Game2FromTheMenu game;
  menue2e::MenuDriver& app = game.App();
  const auto press = [&game](Key key, double settle) { game.Press(key, settle); };
  ASSERT_TRUE(app.GameShown(2));
  Game2Manager& manager = *Game2Manager::Instance();
  G2BoardGenerator& model = G2BoardGenerator::GetInstance();
  EXPECT_EQ(model.GetMapMaxNumber(), 1) << "a new game";

  press(Key::Right, 0.1);
  EXPECT_EQ(manager.AimColumn(), 3);
  ASSERT_NE(ui::FocusNavigator::Instance()->Focused(), nullptr);
  EXPECT_EQ(ui::FocusNavigator::Instance()->Focused()->Name(), "box") << "the launch row has the focus";
  press(Key::Enter, 0.8);
  EXPECT_NE(model.GetNumber(6, 3), 0) << "Enter shot into the aimed column";
  press(Key::Digit1, 0.8);
  EXPECT_NE(model.GetNumber(6, 0), 0) << "1 shoots into the first column";
  const std::filesystem::path shots = std::filesystem::path(NUMBROOK_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(app.App().Screenshot(shots / "game2-in-menu.png"));

  // A prop lifts the cells above the menu's dimmed layer with Game 2's hint.
  GM::GetInstance().AddDiamond(500, false);
  app.App().TapView(std::string(menue2e::kGameArea) + "/G002/props/img_pros/item2");
  app.App().Step(2);
  EXPECT_EQ(model.CurPropId(), 2);
  EXPECT_EQ(app.App().TextOf("MainSceneHolder/MainScene/panel_handle/txt_tips"), "Tap a number to clear three rows");
  // The hint keeps clear of the score, the board and the props row.
  const auto overlap = [](const ui::View& a, const ui::View& b) {
    const ui::Vec2 gap = a.Position() - b.Position();
    const ui::Vec2 sa = a.WorldScale();
    const ui::Vec2 sb = b.WorldScale();
    return std::abs(gap.x) < (a.Size().x * sa.x + b.Size().x * sb.x) / 2 &&
           std::abs(gap.y) < (a.Size().y * sa.y + b.Size().y * sb.y) / 2;
  };
  const ui::View& hint = *app.App().Find("MainSceneHolder/MainScene/panel_handle/tips_bg");
  const std::string area = std::string(menue2e::kGameArea) + "/G002/";
  for (const char* clear : {"panel_top/caption", "panel_top/txt_score", "board", "end_line", "props"}) {
    ASSERT_NE(app.App().Find(area + clear), nullptr) << clear;
    EXPECT_FALSE(overlap(hint, *app.App().Find(area + clear))) << clear;
  }
  EXPECT_TRUE(app.App().Screenshot(shots / "game2-in-menu-prop-hint.png"));
  app.App().TapView("MainSceneHolder/MainScene/panel_handle/item2");
  app.App().Step(2);
  EXPECT_EQ(model.CurPropId(), 0);

  app.App().Back();
  app.App().StepSeconds(0.4);
  EXPECT_EQ(app.TopDialog(), "pause");
  EXPECT_TRUE(model.IsPuase());
}

// With the keys alone the pause dialog's buttons are reached in the order they stand:
// continue, restart, home, and back up with Shift+Tab.
TEST(Game2InTheMenu, TabGoesThroughThePauseButtonsFromTopToBottom) {
  Game2FromTheMenu game;
  ASSERT_TRUE(game.App().GameShown(2));
  game.Press(Key::Digit2, 0.8);
  game.App().App().Back();
  game.App().App().StepSeconds(0.4);
  ASSERT_EQ(game.App().TopDialog(), "pause");
  ui::FocusNavigator* focus = ui::FocusNavigator::Instance();
  ASSERT_NE(focus, nullptr);
  const auto focused = [focus] { return focus->Focused() ? focus->Focused()->Name() : std::string(); };
  ASSERT_EQ(focused(), "btn_continue");
  const std::pair<Key, const char*> steps[] = {{Key::Tab, "btn_refresh"},     {Key::Tab, "btn_home"},
                                               {Key::BackTab, "btn_refresh"}, {Key::BackTab, "btn_continue"},
                                               {Key::Down, "btn_refresh"},    {Key::Down, "btn_home"}};
  for (const auto& [key, expected] : steps) {
    game.Press(key, 0.05);
    EXPECT_EQ(focused(), expected);
  }
}

// A dialog over the game holds the board as the pause does: the level-up and the
// advertisement that follows its OK open while the board sinks, and it sinks on only
// once the last of them is closed.
TEST(Game2InTheMenu, TheBoardHoldsStillUnderTheLevelUpAndTheAdvertisementAfterIt) {
  Game2FromTheMenu game;
  menue2e::MenuDriver& app = game.App();
  ASSERT_TRUE(app.GameShown(2));
  Game2Manager& manager = *Game2Manager::Instance();
  game.Press(Key::Digit1, 0.8);
  game.Press(Key::Digit5, 1.0);
  ASSERT_LT(manager.BoardOffset(), 0.0f) << "the board sinks once the first shot is in";
  const auto expectStill = [&app, &manager](const std::string& over) {
    const float offset = manager.BoardOffset();
    app.App().StepSeconds(2.0);
    EXPECT_EQ(manager.BoardOffset(), offset) << "under " << over;
  };

  GM& gm = GM::GetInstance();
  for (int levelUp = 0; levelUp < 2; ++levelUp) {
    const TPlayer* row = Configs::TPlayers.Find(gm.lv);
    ASSERT_NE(row, nullptr);
    gm.AddExp(row->Exp - gm.exp + 1);
    app.App().StepSeconds(0.6);
    ASSERT_EQ(app.TopDialog(), "LevelUp");
    expectStill("the level-up");
    app.TapDialogButton("btn_ok");
    app.App().StepSeconds(0.6);
  }
  ASSERT_NE(app.TopDialog(), "") << "the advertisement the second level-up's OK brings";
  expectStill(app.TopDialog());
  ASSERT_TRUE(app.App().WatchAdToTheEnd());
  app.App().StepSeconds(0.5);
  ASSERT_EQ(app.TopDialog(), "");
  const float offset = manager.BoardOffset();
  app.App().StepSeconds(1.0);
  EXPECT_LT(manager.BoardOffset(), offset) << "with no dialog left the board sinks on";
  EXPECT_FALSE(G2BoardGenerator::GetInstance().IsGameOver());
}

// Game 2's card on the menu: in its loop the upper cell fades out as a whole, tile and
// number, so no empty tile is left standing above the doubled number; the next round
// brings it back whole.
TEST(Game2InTheMenu, TheCardsUpperCellFadesOutWholeAndComesBack) {
  menue2e::MenuDriver app(/*seenIntro=*/true);
  app.PastSplash();
  app.App().PressKey(Key::Left);  // Game 2's card is left of Game 1's
  const std::string card = std::string(menue2e::kCards) + "/view/content/card2";
  const ui::View* tile = app.App().Find(card + "/upper");
  ASSERT_NE(tile, nullptr);
  float faintest = 1, clearest = 0;
  for (int frame = 0; frame < 8 * 60; ++frame) {
    app.App().Step(1);
    faintest = std::min(faintest, tile->Alpha());
    if (faintest < 0.01f) clearest = std::max(clearest, tile->Alpha());
  }
  EXPECT_LT(faintest, 0.01f) << "the upper tile fades out";
  EXPECT_EQ(clearest, 1.0f) << "and the next round shows it again";
}

}  // namespace
}  // namespace game2e2e
