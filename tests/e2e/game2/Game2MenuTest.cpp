// Game 2 inside the main menu, played with the keyboard alone: the card starts it, the
// launch row has the focus and takes the arrows, Enter and the digits, Escape pauses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/game2/Game2Driver.h"
#include "e2e/menu/MenuDriver.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Key.h"

namespace game2e2e {
namespace {

using ui::Key;

TEST(Game2InTheMenu, TheCardStartsGameTwoAndTheKeyboardAloneAimsShootsAndPauses) {
  const std::filesystem::path dir = testsupport::TempDir() / "data";
  {
    AppDriver first(menue2e::MenuDriver::Options(dir, "menu"));
    first.Get().Store().SetInt(Constant::LOCALDATA_GUIDEKEY_02, 1);
    first.Step(1);
  }
  platform::Singletons::ResetAll();
  menue2e::MenuDriver app(/*seenIntro=*/true, dir);
  const auto press = [&app](Key key, double settle) {
    app.App().PressKey(key);
    app.App().StepSeconds(settle);
  };
  app.PastSplash();
  app.App().StepSeconds(2.0);
  // A returning player lands in Game 1: home through the pause dialog.
  app.App().Back();
  app.App().StepSeconds(0.4);
  app.TapDialogButton("btn_home");
  app.App().StepSeconds(1.2);

  press(Key::Left, 0.8);  // Game 2's card is left of Game 1's
  press(Key::Enter, 0.6);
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
  app.App().TapView("MainSceneHolder/MainScene/panel_handle/item2");
  app.App().Step(2);
  EXPECT_EQ(model.CurPropId(), 0);

  app.App().Back();
  app.App().StepSeconds(0.4);
  EXPECT_EQ(app.TopDialog(), "pause");
  EXPECT_TRUE(model.IsPuase());
}

}  // namespace
}  // namespace game2e2e
