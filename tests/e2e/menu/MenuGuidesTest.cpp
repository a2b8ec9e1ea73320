// The first-game guides as a new player meets them: the app started with no scene on a
// fresh profile, Game 1's guide reached by the launch of the first start, Games 2 and 3's
// from their cards. Each is on screen, covers what it should, and can be followed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Constant.h"
#include "e2e/menu/MenuDriver.h"
#include "game1/G1Block.h"
#include "game1/G1BlockEvent.h"
#include "game1/G1GuideCover.h"
#include "game1/Game1DataLoader.h"
#include "game1/Game1Manager.h"
#include "game2/G2BoardGenerator.h"
#include "game2/Game2Manager.h"
#include "game3/G3BoardGenerator.h"
#include "game3/G3BoardManager.h"
#include "platform/render/Png.h"
#include "platform/ui/FocusNavigator.h"

namespace menue2e {
namespace {

namespace fs = std::filesystem;

// The brightness (0 to 255) under a design point of a 720 x 1280 screenshot.
int LumaAt(const fs::path& file, ui::Vec2 design) {
  const render::SurfacePtr s = render::ReadPng(file);
  if (!s) return -1;
  const int x = static_cast<int>(design.x + 360), y = static_cast<int>(640 - design.y);
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

// Where the screenshots go: kept in NUMBROOK_SHOTS when it is set.
fs::path ShotDir(const std::string& name) {
  const char* keep = std::getenv("NUMBROOK_SHOTS");
  fs::path dir = (keep && *keep ? fs::path(keep) : testsupport::TempDir()) / ("guide-" + name);
  fs::create_directories(dir);
  return dir;
}

// A point of a cell's coloured face away from its number.
ui::Vec2 FaceOf(int cell) { return Game1Manager::Instance()->CellWorldPosition(cell) + ui::Vec2{-36, -36}; }

// Pause, then home, as a player leaves any game.
void GoHome(MenuDriver& app) {
  app.App().Back();
  app.App().StepSeconds(0.4);
  ASSERT_EQ(app.TopDialog(), "pause");
  app.TapDialogButton("btn_home");
  app.App().StepSeconds(1.2);
}

// From the splash to Game 1 under its guide, by the launch of the first start.
void ToGameOnesGuide(MenuDriver& app) {
  app.PastSplash();
  app.App().StepSeconds(2.5);
  ASSERT_TRUE(app.GameShown(1));
  ASSERT_NE(Game1Manager::Instance(), nullptr);
}

struct ModeCase {
  const char* name;
  const char* attribution;
  bool cashShown;
};

// The guide that a new player meets looks as in Game 1's own scene: the mask dims the
// screen, its texts and the finger show, only the three cells and the life it points at
// stand out -- in mode B the balance pill too is dimmed and cannot be tapped. Other cells
// refuse a tap; the life played on the centre cell ends the guide and gives everything back.
TEST(MenuGuides, GameOnesGuideOnTheFirstStartCoversAllButWhatItPointsAtAndIsFollowed) {
  const ModeCase cases[] = {{"a", "organic", false}, {"b", "non-organic", true}};
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = ShotDir(c.name);
    MenuDriver app(false, testsupport::TempDir() / c.name, c.attribution);
    ToGameOnesGuide(app);
    Game1Manager& game = *Game1Manager::Instance();
    ui::View& view = *app.GameView(1);
    EXPECT_EQ(game.GuideStatus(), 0);
    ASSERT_NE(view.Find("mask"), nullptr);
    EXPECT_TRUE(view.Find("mask")->ActiveInHierarchy()) << "the mask is up";
    for (const char* text : {"mask/txt_guide", "mask/txt_guide2"}) {
      ui::View* shown = view.Find(text);
      ASSERT_NE(shown, nullptr) << text;
      EXPECT_TRUE(shown->ActiveInHierarchy()) << text;
      EXPECT_FALSE(shown->GetText()->value.empty()) << text;
    }
    EXPECT_TRUE(game.m_figner->ActiveInHierarchy()) << "the finger points";
    for (int cell : {11, 12, 13}) EXPECT_TRUE(game.Block(cell)->Owner().IsDescendantOf(*game.m_guideLayer)) << cell;
    EXPECT_TRUE(game.Life(0)->Owner().IsDescendantOf(*game.m_guideLayer));

    ui::View* pillIcon = app.App().Find("AdLayer/CashPill/btn/icon");
    ASSERT_NE(pillIcon, nullptr);
    EXPECT_EQ(pillIcon->ActiveInHierarchy(), c.cashShown);
    const fs::path during = dir / "game1-guide.png";
    ASSERT_TRUE(app.App().Screenshot(during));
    // Cells 9 and 11 are both 2s: the one under the mask is much darker.
    EXPECT_GT(LumaAt(during, FaceOf(11)), 2 * LumaAt(during, FaceOf(9))) << "cell 11 lifted, cell 9 dimmed";
    const int coveredDuring = LumaAt(during, FaceOf(0));

    // A cell that the guide does not point at refuses the tap; so does the pill.
    app.App().Tap(game.CellWorldPosition(0));
    app.App().StepSeconds(0.5);
    EXPECT_EQ(Game1DataLoader::GetInstance().GetNumber(0), 4);
    EXPECT_EQ(game.GuideStatus(), 0);
    if (c.cashShown) {
      for (const char* name : G1GuideCover::kCoveredNames) {
        ui::View* control = app.App().Find(std::string(G1GuideCover::kLayerName) + "/" + name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_LT(control->Alpha(), 0.5f) << name << " is dimmed with the board";
      }
      app.App().TapView("AdLayer/CashPill/btn");
      app.App().StepSeconds(0.5);
      ui::View* dial = app.App().Find("AdLayer/Dial");
      EXPECT_TRUE(!dial || !dial->ActiveInHierarchy()) << "the covered pill opens nothing";
    }

    // The banner gives way below the bottom edge while the mask covers the screen.
    ui::View* banner = app.App().Find("AdLayer/AdBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_LE(banner->Position().y + banner->Size().y / 2, -640.0f) << "no banner over the mask";
    // The keys keep the focus on the board the guide points at: Tab, Shift+Tab and the
    // arrows past its edges lead to nothing under the mask.
    ui::FocusNavigator& focus = *ui::FocusNavigator::Instance();
    using ui::Key;
    for (Key key : {Key::Tab, Key::Tab, Key::BackTab, Key::Up, Key::Up, Key::Up, Key::Right, Key::Right, Key::Right,
                    Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Left, Key::Left, Key::Left, Key::Left,
                    Key::Left, Key::Tab}) {
      app.App().PressKey(key);
      const ui::View* focused = focus.Focused();
      EXPECT_EQ(focused, game.gameBox) << "key " << static_cast<int>(key) << " took the focus to " << (focused ? focused->Name() : "nothing");
    }
    EXPECT_EQ(game.GuideStatus(), 0);
    // A dialog over the guide keeps the keys for its own buttons.
    app.App().Back();
    app.App().StepSeconds(0.4);
    ASSERT_EQ(app.TopDialog(), "pause");
    for (int i = 0; i < 3; ++i) {
      app.App().PressKey(Key::Tab);
      ASSERT_NE(focus.Focused(), nullptr);
      EXPECT_TRUE(focus.Focused()->IsDescendantOf(*DialogManager::Instance()->Top())) << focus.Focused()->Name();
    }
    app.App().Back();
    app.App().StepSeconds(0.4);
    ASSERT_EQ(app.TopDialog(), "");

    // The life dragged onto the centre cell, as the finger shows.
    app.App().Drag(game.Life(0)->Owner().Position(), game.CellWorldPosition(12) - ui::Vec2{0, Game1Manager::kDragLift},
                   0.3, ui::PointerSource::Touch);
    app.App().StepSeconds(3.0);
    EXPECT_EQ(game.GuideStatus(), 1);
    EXPECT_EQ(app.App().Get().Store().GetInt(Constant::LOCALDATA_GUIDEKEY_0102, 0), 1);
    EXPECT_GE(Game1DataLoader::GetInstance().Score(), 100) << "the life merged the centre's group";
    EXPECT_FALSE(view.Find("mask")->ActiveInHierarchy());
    EXPECT_FALSE(game.m_figner->ActiveInHierarchy());
    EXPECT_FALSE(game.Block(13)->Owner().IsDescendantOf(*game.m_guideLayer)) << "the cells went back to the board";
    if (!c.cashShown) {
      const fs::path after = dir / "game1-after-guide.png";
      ASSERT_TRUE(app.App().Screenshot(after));
      EXPECT_GT(LumaAt(after, FaceOf(0)), 2 * coveredDuring) << "the board is uncovered";
    }
    // (In mode B the cleared gem cells' money offer may be up by now, over everything.)
    app.App().Step(2);
    EXPECT_FLOAT_EQ(banner->Position().y - banner->Size().y / 2, -640.0f) << "the banner is back on the bottom edge";
    ui::View& pill = *app.App().Find("AdLayer/CashPill");
    EXPECT_EQ(pill.Alpha(), 1.0f) << "the pill is whole again";
    EXPECT_TRUE(pill.Find("btn")->TakesPointer());
  }
}

// Home in the middle of the guide gives the cards the pill as it is; Game 1's card brings
// the guide back, covering the pill again.
TEST(MenuGuides, GameOnesGuideLeftForTheCardsComesBackOnItsCard) {
  const fs::path dir = ShotDir("b");
  MenuDriver app(false, {}, "non-organic");
  ToGameOnesGuide(app);
  ui::View* pill = app.App().Find("AdLayer/CashPill");
  ASSERT_NE(pill, nullptr);
  const ui::Vec2 icon = pill->Find("btn/icon")->Position();
  ASSERT_TRUE(app.App().Screenshot(dir / "game1-guide-left.png"));
  GoHome(app);
  ASSERT_TRUE(app.Shown(kCards));
  ASSERT_TRUE(app.App().Screenshot(dir / "cards-after-guide.png"));
  EXPECT_GT(LumaAt(dir / "cards-after-guide.png", icon), 2 * LumaAt(dir / "game1-guide-left.png", icon))
      << "the pill dimmed under the guide is whole on the cards";
  EXPECT_EQ(pill->Alpha(), 1.0f);
  ASSERT_NE(pill->Find("btn"), nullptr);
  EXPECT_TRUE(pill->Find("btn")->TakesPointer());

  app.App().Tap({0, 100});  // Game 1's card, in the centre
  app.App().StepSeconds(0.6);
  ASSERT_TRUE(app.GameShown(1));
  EXPECT_EQ(Game1Manager::Instance()->GuideStatus(), 0);
  EXPECT_TRUE(app.GameView(1)->Find("mask")->ActiveInHierarchy());
  EXPECT_TRUE(Game1Manager::Instance()->m_figner->ActiveInHierarchy());
  EXPECT_LT(pill->Alpha(), 0.5f);
}

// A new player who leaves Game 1 for the other cards meets Game 2's and Game 3's guides
// there as in their own scenes, and their first steps go as the guides show.
TEST(MenuGuides, GamesTwoAndThreeShowTheirGuidesFromTheirCards) {
  MenuDriver app;
  ToGameOnesGuide(app);
  GoHome(app);
  ASSERT_TRUE(app.Shown(kCards));

  app.Menu().gameview->ScrollToPage(0, nullptr, false);  // Game 2's card
  app.App().StepSeconds(0.8);
  app.App().TapView(kStart);
  app.App().StepSeconds(0.6);
  ASSERT_TRUE(app.GameShown(2));
  Game2Manager& two = *Game2Manager::Instance();
  EXPECT_FALSE(G2BoardGenerator::GetInstance().IsFinishGuide());
  EXPECT_TRUE(two.m_img_finger->ActiveInHierarchy());
  ASSERT_NE(two.m_txt_tips, nullptr);
  EXPECT_TRUE(two.m_txt_tips->ActiveInHierarchy());
  EXPECT_EQ(two.m_txt_tips->GetText()->value, "Tap a column to shoot the number up");
  app.App().Tap({two.SlotWorldPosition(4).x, -100});
  for (int i = 0; i < 600 && G2BoardGenerator::GetInstance().IsPlaying(); ++i) app.App().Step(1);
  app.App().Step(20);
  EXPECT_EQ(G2BoardGenerator::GetInstance().GetNumber(6, 2), 2) << "the guide's first shot goes to column 2";
  EXPECT_EQ(two.Step(), 1);
  GoHome(app);

  app.Menu().gameview->ScrollToPage(2, nullptr, false);  // Game 3's card: its levels
  app.App().StepSeconds(0.8);
  app.App().TapView(kStart);
  app.App().StepSeconds(0.5);
  ASSERT_NO_FATAL_FAILURE(app.TapFirstLevel());
  ASSERT_TRUE(app.GameShown(3));
  G3BoardManager& three = *G3BoardManager::Instance();
  EXPECT_EQ(G3BoardGenerator::GetInstance().GuideStep(), 0);
  EXPECT_EQ(three.HandStep(), 0);
  ASSERT_TRUE(three.guide_finger->ActiveInHierarchy());
  const ui::Vec2 handWas = three.guide_finger->Position();
  app.App().StepSeconds(0.3);
  EXPECT_NE(three.guide_finger->Position(), handWas) << "the hand moves along its line";
  // The first step's line, 19 to 15 along the bottom row, as the hand traces it.
  const int line[] = {19, 24, 23, 22, 21, 20, 15};
  app.App().Get().PointerDown(three.CellWorldPosition(line[0]));
  app.App().Step(1);
  for (int cell : line) {
    app.App().Get().PointerMove(three.CellWorldPosition(cell));
    app.App().Step(1);
  }
  app.App().Get().PointerUp(three.CellWorldPosition(15));
  app.App().Step(2);
  EXPECT_EQ(G3BoardGenerator::GetInstance().GuideStep(), 1) << "the line drawn, the guide goes on";
  EXPECT_EQ(three.HandStep(), 1);
}

}  // namespace
}  // namespace menue2e
