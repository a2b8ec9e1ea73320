// The real app opened on the Game 3 level selection, driven as a player would: categories
// and levels tapped, lines dragged from dot to dot over the cells on the screen, keys.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "game3/G3BoardGenerator.h"
#include "game3/G3BoardManager.h"
#include "game3/G3Category.h"
#include "game3/G3LevelItem.h"
#include "game3/G3LevelMap.h"
#include "game3/Game3Manager.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "shell/Toast.h"
#include "shell/ToastManager.h"
#include "platform/ui/Text.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace game3e2e {

inline AppOptions Game3Options(const std::filesystem::path& dataDir = {}) {
  AppOptions options;
  options.scene = "game3";
  options.dataDir = dataDir;
  return options;
}

// Where a screenshot named `name` is kept, in the build folder, to be looked at.
inline std::filesystem::path ShotPath(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(NUMBROOK_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return dir / ("game3-" + name + ".png");
}

// A level's solution lines, each from one dot through its line cells to the other dot.
inline std::vector<std::vector<int>> SolutionOf(int levelId) {
  std::vector<std::vector<int>> lines;
  const LevelModel* level = Configs::TG00301.Find(levelId);
  if (!level) return lines;
  const auto pairs = G3LevelMap::Parse(level->Maps);
  if (!pairs) return lines;
  for (const G3LevelMap::Line& line : G3LevelMap::SolutionLines(*pairs, level->Row, level->Col, level->Target)) {
    std::vector<int> cells;
    for (const auto& cell : line) cells.push_back(cell[0]);
    lines.push_back(cells);
  }
  return lines;
}

// The cells where a line turns, with its two ends: a pointer moved from one to the next
// follows the line exactly, since the straight way is the only shortest one.
inline std::vector<int> Corners(const std::vector<int>& line) {
  std::vector<int> corners;
  for (size_t i = 0; i < line.size(); ++i) {
    const bool end = i == 0 || i + 1 == line.size();
    if (end || line[i] - line[i - 1] != line[i + 1] - line[i]) corners.push_back(line[i]);
  }
  return corners;
}

class Game3Driver {
 public:
  Game3Driver() { Restart(testsupport::TempDir() / "data"); }
  explicit Game3Driver(const std::filesystem::path& dataDir) { Restart(dataDir); }

  // Quits the app (between two frames) and starts it again on the same data.
  void Restart(std::filesystem::path dir, int frames = 2) {
    m_app.reset();
    platform::Singletons::ResetAll();
    m_app = std::make_unique<AppDriver>(Game3Options(dir));
    m_app->Step(frames);
  }
  void Restart(int frames = 2) { Restart(std::filesystem::path(m_app->DataDir()), frames); }

  AppDriver& App() { return *m_app; }
  G3BoardGenerator& Model() { return G3BoardGenerator::GetInstance(); }
  G3BoardManager& Board() { return *G3BoardManager::Instance(); }
  Game3Manager& Page() { return *Game3Manager::Instance(); }
  platform::KeyValueStore& Store() { return m_app->Get().Store(); }

  // ---- Level selection ----
  void TapCategory(size_t i) {
    Page().ScrollTo(false, static_cast<int>(i));
    m_app->Tap(Page().m_lvs[i]->Owner().Position());
  }
  void TapLevel(size_t i) {
    Page().ScrollTo(true, static_cast<int>(i));
    m_app->Tap(Page().m_checkPoints[i]->Owner().Position());
  }
  // Opens level `number` (1-based) of category `category` (0-based) by tapping.
  void OpenLevel(size_t category, size_t number) {
    TapCategory(category);
    TapLevel(number - 1);
  }
  bool PageShown() { return Game3Manager::Instance() && Page().Owner().ActiveInHierarchy(); }
  bool BoardShown() { return G3BoardManager::Instance() && Board().Owner().ActiveInHierarchy(); }

  // ---- Board ----
  ui::Vec2 Cell(int index) { return Board().CellWorldPosition(index); }
  // Presses on the first cell, moves through the others one frame each, releases on the last.
  void Drag(const std::vector<int>& cells) {
    m_app->Get().PointerDown(Cell(cells.front()));
    m_app->Step(1);
    for (size_t i = 1; i < cells.size(); ++i) {
      m_app->Get().PointerMove(Cell(cells[i]));
      m_app->Step(1);
    }
    m_app->Get().PointerUp(Cell(cells.back()));
    m_app->Step(1);
  }
  // Draws a whole solution line by its corners.
  void DrawLine(const std::vector<int>& line) { Drag(Corners(line)); }
  void Solve(int levelId) {
    for (const auto& line : SolutionOf(levelId)) DrawLine(line);
  }
  // Runs the victory wave to its end in one long frame, then lets the dialog pop in.
  void FinishWave() {
    m_app->Get().Tick(3.0);
    m_app->Step(20);
  }

  // Starts a level the way the level selection does, by its page event.
  void StartByEvent(int id) {
    GlobalEventHandle::EmitClickPageButtonHandle("Game03", id);
    m_app->Step(2);
  }
  // Unlocks every level up to `id` as winning each level before it in turn would: every
  // category's record is the last level won in it (a category opened by the last win
  // holds 0), and the game's record is the level just before `id`. Levels follow each
  // other in the order of their ids.
  void UnlockUpTo(int id) {
    const LevelModel* level = Configs::TG00301.Find(id);
    ASSERT_NE(level, nullptr);
    std::map<int, int> records{{level->G003, 0}};
    int before = 0;
    for (const auto& [key, won] : Configs::TG00301) {
      if (won.ID >= id) continue;
      records[won.G003] = std::max(records[won.G003], won.ID);
      before = std::max(before, won.ID);
    }
    GM& gm = GM::GetInstance();
    for (const auto& [category, record] : records) gm.SaveG003ScoreRecord(category, record);
    if (before != 0) gm.SaveScoreRecord(3, before);
  }
  // The texts of the toasts on screen, newest first.
  std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    if (ToastManager* toasts = ToastManager::Instance()) {
      for (Toast* toast : toasts->ToastList) texts.push_back(toast->text ? toast->text->value : "");
    }
    return texts;
  }
  // Presses `key` and lets a frame pass.
  void Key(ui::Key key) { m_app->PressKey(key); }
  // Moves the keyboard cursor to `cell` with the arrows.
  void CursorTo(int cell) {
    if (Board().CursorCell() < 0) Key(ui::Key::Right);
    const int col = Model().MapCol();
    while (Board().CursorCell() / col < cell / col) Key(ui::Key::Down);
    while (Board().CursorCell() / col > cell / col) Key(ui::Key::Up);
    while (Board().CursorCell() % col < cell % col) Key(ui::Key::Right);
    while (Board().CursorCell() % col > cell % col) Key(ui::Key::Left);
  }
  // Draws a line with the keys: to its first dot, Space, the arrows along it, Space.
  void KeyLine(const std::vector<int>& line) {
    CursorTo(line.front());
    Key(ui::Key::Space);
    for (size_t i = 1; i < line.size(); ++i) CursorTo(line[i]);
    Key(ui::Key::Enter);
  }

  std::string TopDialog() {
    DialogManager* dialogs = DialogManager::Instance();
    ui::View* top = dialogs ? dialogs->Top() : nullptr;
    return top ? top->Name() : "";
  }
  // Taps the child `name` of the dialog on top.
  void TapDialogButton(const std::string& name) {
    DialogManager* dialogs = DialogManager::Instance();
    ui::View* top = dialogs ? dialogs->Top() : nullptr;
    ui::View* button = top ? top->Find(name) : nullptr;
    ASSERT_NE(button, nullptr) << "no " << name << " on the dialog on top";
    m_app->Tap(button->Position());
  }
  // The text of the child `name` of the dialog on top.
  std::string DialogText(const std::string& name) {
    DialogManager* dialogs = DialogManager::Instance();
    ui::View* top = dialogs ? dialogs->Top() : nullptr;
    ui::View* view = top ? top->Find(name) : nullptr;
    return view && view->GetText() ? view->GetText()->value : std::string();
  }
  void SetDiamonds(int n) {
    GM& gm = GM::GetInstance();
    gm.AddDiamond(n - gm.diamond, false);
  }
  int Diamonds() { return GM::GetInstance().diamond; }

 private:
  std::unique_ptr<AppDriver> m_app;
};

}  // namespace game3e2e
