// The real app opened on Game 1, driven as a player would: boards set up through the
// model, lives dragged and cells tapped at their places on the screen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "core/Constant.h"
#include "core/GM.h"
#include "game1/G1Block.h"
#include "game1/G1BlockEvent.h"
#include "game1/Game1DataLoader.h"
#include "game1/Game1Manager.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace game1e2e {

using Board = Game1DataLoader::Board;

// A board drawn as it is seen: the top row (row 4) first.
inline Board Picture(const std::array<std::array<int, 5>, 5>& topFirst) {
  Board board{};
  for (size_t i = 0; i < 5; ++i) board[4 - i] = topFirst[i];
  return board;
}

inline AppOptions Game1Options(const std::filesystem::path& dataDir = {}) {
  AppOptions options;
  options.scene = "game1";
  options.dataDir = dataDir;
  return options;
}

class Game1Driver {
 public:
  // Starts the app on Game 1; past the first game's tutorial unless `withTutorial`.
  explicit Game1Driver(bool withTutorial = false) {
    const std::filesystem::path dir = testsupport::TempDir() / "data";
    if (!withTutorial) {
      // The tutorial is over for a player who has played before: mark it in the store,
      // then start the app again on the same data.
      AppDriver first(Game1Options(dir));
      first.Get().Store().SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1);
      first.Step(1);
    }
    Restart(dir);
  }

  // Quits the app (between two frames) and starts it again on the same data, as a new process would.
  // `frames` run after the start (the game view starts in the first).
  void Restart(std::filesystem::path dir, int frames = 2) {
    m_app.reset();
    platform::Singletons::ResetAll();
    m_app = std::make_unique<AppDriver>(Game1Options(dir));
    m_app->Step(frames);
  }
  void Restart(int frames = 2) { Restart(std::filesystem::path(m_app->DataDir()), frames); }

  AppDriver& App() { return *m_app; }
  Game1DataLoader& Model() { return Game1DataLoader::GetInstance(); }
  Game1Manager& Manager() { return *Game1Manager::Instance(); }
  platform::KeyValueStore& Store() { return m_app->Get().Store(); }

  // Puts `board` and `lives` on the screen as if the game had been saved so.
  void SetBoard(const Board& board, std::array<int, 5> lives = {1, 1, 1, 1, 1}) {
    Model().map = board;
    Model().bloodList = lives;
    Model().SaveGame();
    Manager().RefreshMap();
    m_app->Step(1);
  }

  ui::Vec2 Cell(int index) { return Manager().CellWorldPosition(index); }
  ui::Vec2 FirstLife() { return Manager().Life(0)->Owner().Position(); }

  void TapCell(int index) { m_app->Tap(Cell(index)); }
  // Drags the first life with a finger so that it comes to rest over `to` (it floats above the finger).
  void DragLifeTo(ui::Vec2 to) {
    m_app->Drag(FirstLife(), to - ui::Vec2{0, Game1Manager::kDragLift}, 0.3, ui::PointerSource::Touch);
  }
  void DragLifeToCell(int index) { DragLifeTo(Cell(index)); }

  // Runs frames until the move's chain is over and its last animation has ended.
  void Settle(double maxSeconds = 20) {
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int i = 0; i < limit && (Model().IsPlaying() || Model().HeartIndex() != -1); ++i) m_app->Step(1);
    m_app->Step(30);
  }

  int Lives() {
    int n = 0;
    for (int v : Model().BloodList()) n += v;
    return n;
  }
  int LifeViews() {
    int n = 0;
    for (int slot = 0; slot < 5; ++slot) n += Manager().Life(slot) != nullptr ? 1 : 0;
    return n;
  }
  // The template name of the dialog on top, or "" with none.
  std::string TopDialog() {
    DialogManager* dialogs = DialogManager::Instance();
    ui::View* top = dialogs ? dialogs->Top() : nullptr;
    return top ? top->Name() : "";
  }
  void SetDiamonds(int n) {
    GM& gm = GM::GetInstance();
    gm.AddDiamond(n - gm.diamond, false);
  }

 private:
  std::unique_ptr<AppDriver> m_app;
};

// A board whose cells never group with each other: every number is different.
inline Board Unique(int from = 20) {
  Board board{};
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) board[static_cast<size_t>(row)][static_cast<size_t>(col)] = from + row * 5 + col;
  }
  return board;
}

}  // namespace game1e2e
