// The real app opened on Game 2, driven as a player would: boards set up through the
// model, columns tapped, the launch row dragged, keys pressed.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "core/Constant.h"
#include "core/GM.h"
#include "game2/G2Block.h"
#include "game2/G2BoardGenerator.h"
#include "game2/Game2Manager.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace game2e2e {

using Board = G2BoardGenerator::Board;

// A board drawn as it is seen: the top row (row 6) first.
inline Board Picture(const std::array<std::array<int, 5>, 7>& topFirst) {
  Board board{};
  for (size_t i = 0; i < 7; ++i) board[6 - i] = topFirst[i];
  return board;
}

inline AppOptions Game2Options(const std::filesystem::path& dataDir = {}) {
  AppOptions options;
  options.scene = "game2";
  options.dataDir = dataDir;
  return options;
}

class Game2Driver {
 public:
  // Starts the app on Game 2; past the guided first game unless `withGuide`.
  explicit Game2Driver(bool withGuide = false) {
    const std::filesystem::path dir = testsupport::TempDir() / "data";
    if (!withGuide) {
      AppDriver first(Game2Options(dir));
      first.Get().Store().SetInt(Constant::LOCALDATA_GUIDEKEY_02, 1);
      first.Step(1);
    }
    Restart(dir);
  }

  // Quits the app between two frames and starts it again on the same data, as a new
  // process would; `frames` run after the start (the game view starts in the first).
  void Restart(std::filesystem::path dir, int frames = 2) {
    m_app.reset();
    platform::Singletons::ResetAll();
    m_app = std::make_unique<AppDriver>(Game2Options(dir));
    m_app->Step(frames);
  }
  void Restart(int frames = 2) { Restart(std::filesystem::path(m_app->DataDir()), frames); }

  AppDriver& App() { return *m_app; }
  G2BoardGenerator& Model() { return G2BoardGenerator::GetInstance(); }
  Game2Manager& Manager() { return *Game2Manager::Instance(); }
  platform::KeyValueStore& Store() { return m_app->Get().Store(); }

  // Puts `board` and the next number on the screen as if the game had been saved so.
  void SetBoard(const Board& board, int next = 2) {
    Model().map = board;
    Model().bloodList = {0, 0, next, 0, 0};
    Model().SaveGame();
    Manager().RefreshMap();
    m_app->Step(1);
  }
  void SetNext(int next) {
    Model().bloodList = {0, 0, next, 0, 0};
    if (G2Block* view = Manager().NextNumber()) view->setNum(next);
  }

  // A tap on the board, in the middle of the column.
  void TapColumn(int col) { m_app->Tap({Manager().SlotWorldPosition(col).x, -100}); }
  // A drag along the launch row from one slot to another, released there.
  void DragSlots(int from, int to) { m_app->Drag(Manager().SlotWorldPosition(from), Manager().SlotWorldPosition(to), 0.3); }
  // A tap on a view inside the dialog on top.
  void TapInDialog(std::string_view name) {
    ui::View* top = DialogManager::Instance() ? DialogManager::Instance()->Top() : nullptr;
    ui::View* view = top ? top->FindInDescendants(name) : nullptr;
    ASSERT_NE(view, nullptr) << name;
    m_app->Tap(view->Position());
  }

  // Runs frames until the shot's chain is over and its last animation has ended.
  void Settle(double maxSeconds = 10) {
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int i = 0; i < limit && Model().IsPlaying(); ++i) m_app->Step(1);
    m_app->Step(20);
  }

  // The template name of the dialog on top, or "" with none.
  std::string TopDialog() {
    DialogManager* dialogs = DialogManager::Instance();
    ui::View* top = dialogs ? dialogs->Top() : nullptr;
    return top ? top->Name() : "";
  }
  // The text of a view in the dialog on top, by its path there or else by its name.
  std::string TextInDialog(std::string_view name) {
    ui::View* top = DialogManager::Instance() ? DialogManager::Instance()->Top() : nullptr;
    ui::View* view = top ? top->Find(name) : nullptr;
    if (!view && top) view = top->FindInDescendants(name);
    return view && view->GetText() ? view->GetText()->value : std::string();
  }
  void SetDiamonds(int n) {
    GM& gm = GM::GetInstance();
    gm.AddDiamond(n - gm.diamond, false);
  }
  // The number the view of a cell shows, or -1 when the cell has no view.
  int Shown(int row, int col) {
    const G2Block* block = Manager().Block(G2BoardGenerator::GetIndex(row, col));
    if (!block) return -1;
    return block->txt_number ? std::stoi(block->txt_number->value) : block->number;
  }
  // Every cell's view shows the model's number, and empty cells have none.
  void ExpectViewsMatchTheModel() {
    for (int index = 0; index < G2BoardGenerator::kCellCount; ++index) {
      const int number = Model().GetNumber(index);
      const G2Block* block = Manager().Block(index);
      if (number == 0) {
        EXPECT_EQ(block, nullptr) << "cell " << index;
      } else {
        ASSERT_NE(block, nullptr) << "cell " << index;
        EXPECT_EQ(block->number, number) << "cell " << index;
        EXPECT_EQ(block->Owner().LocalPosition(), G2Block::GetToPosition(index)) << "cell " << index;
      }
    }
  }

 private:
  std::unique_ptr<AppDriver> m_app;
};

}  // namespace game2e2e
