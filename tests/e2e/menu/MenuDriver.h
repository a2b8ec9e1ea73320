// The real app from a plain start (splash, then the main menu), driven as a player would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Constant.h"
#include "core/GM.h"
#include "game3/G3Category.h"
#include "game3/G3LevelItem.h"
#include "game3/Game3Manager.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "shell/GameList.h"
#include "shell/MainScene.h"
#include "shell/PageView.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace menue2e {

// Paths of what the player sees, from the canvas root.
inline constexpr const char* kMenu = "MainSceneHolder/MainScene";
inline constexpr const char* kCards = "MainSceneHolder/MainScene/panel_content/gamelist/list";
inline constexpr const char* kGameArea = "MainSceneHolder/MainScene/panel_content/gamelist/content";
inline constexpr const char* kHeader = "MainSceneHolder/MainScene/panel_top";
inline constexpr const char* kStart = "MainSceneHolder/MainScene/panel_content/gamelist/list/btn_start";
inline constexpr const char* kBar = "MainSceneHolder/MainScene/buttons";

class MenuDriver {
 public:
  // Starts the app with no scene on a fresh data folder (or `dir`), optionally past
  // Game 1's intro and tutorial as a player who has played before, and with the install
  // attribution `attribution` simulated ("non-organic" for mode B; empty: the setting).
  explicit MenuDriver(bool seenIntro = false, std::filesystem::path dir = {}, std::string attribution = {})
      : m_attribution(std::move(attribution)) {
    if (dir.empty()) dir = testsupport::TempDir() / "data";
    if (seenIntro) {
      AppDriver first(Options(dir, "menu"));
      platform::KeyValueStore& store = first.Get().Store();
      store.SetInt(Constant::LOCALDATA_GUIDEKEY_01, 1);
      store.SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1);
      store.SetInt(Constant::LOCAL_FIRSTGAME, 1);
    }
    Restart(dir);
  }

  static AppOptions Options(const std::filesystem::path& dir, std::string scene = {}) {
    AppOptions options;
    options.dataDir = dir;
    options.scene = std::move(scene);
    return options;
  }

  // A new process on the same data, opened with no scene.
  void Restart(std::filesystem::path dir) {
    m_app.reset();
    platform::Singletons::ResetAll();
    AppOptions options = Options(dir);
    options.attribution = m_attribution;
    m_app = std::make_unique<AppDriver>(options);
  }
  void Restart() { Restart(std::filesystem::path(m_app->DataDir())); }

  // Past the splash: the first logo's fade (1 s) and the hand-over.
  void PastSplash() { m_app->StepSeconds(1.1); }

  AppDriver& App() { return *m_app; }
  MainScene& Menu() { return *MainScene::Instance(); }
  bool Shown(const char* path) {
    ui::View* view = m_app->Find(path);
    return view && view->ActiveInHierarchy();
  }
  ui::View* GameView(int id) {
    GameList* list = Menu().gameContral;
    return list ? list->GameView(id) : nullptr;
  }
  bool GameShown(int id) {
    ui::View* view = GameView(id);
    return view && view->ActiveInHierarchy();
  }
  // Whether the bottom bar stands where the menu put it at start (on screen).
  bool ChromeIn() {
    ui::View* bar = m_app->Find(kBar);
    return bar && bar->Position().x > -360 && !bar->IsTweening();
  }
  // On Game 3's level list: taps the first category, then its first level.
  void TapFirstLevel() {
    Game3Manager* levels = Game3Manager::Instance();
    ASSERT_NE(levels, nullptr) << "the level list";
    ASSERT_FALSE(levels->m_lvs.empty());
    m_app->Tap(levels->m_lvs.front()->Owner().Position());
    m_app->StepSeconds(0.5);
    ASSERT_FALSE(levels->m_checkPoints.empty());
    m_app->Tap(levels->m_checkPoints.front()->Owner().Position());
    m_app->StepSeconds(0.5);
  }
  // Taps the button `name` of the dialog on top.
  void TapDialogButton(const std::string& name) {
    DialogManager* dialogs = DialogManager::Instance();
    ui::View* top = dialogs ? dialogs->Top() : nullptr;
    ui::View* button = top ? top->FindInDescendants(name) : nullptr;
    ASSERT_NE(button, nullptr) << name << " on " << TopDialog();
    m_app->Tap(button->Position());
  }
  std::string DialogText(const std::string& name) {
    DialogManager* dialogs = DialogManager::Instance();
    ui::View* top = dialogs ? dialogs->Top() : nullptr;
    ui::View* view = top ? top->FindInDescendants(name) : nullptr;
    return view && view->GetText() ? view->GetText()->value : "";
  }
  std::string TopDialog() {
    DialogManager* dialogs = DialogManager::Instance();
    ui::View* top = dialogs ? dialogs->Top() : nullptr;
    return top ? top->Name() : "";
  }

 private:
  std::string m_attribution;
  std::unique_ptr<AppDriver> m_app;
};

}  // namespace menue2e
