// What the Game 1 view tests share: a canvas with the tables, the profile and progress
// stores, the modal layer and the registered views; the Game 1 scene built on demand.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/Language.h"
#include "core/views/CoreViews.h"
#include "game1/G1Block.h"
#include "game1/G1BlockEvent.h"
#include "game1/Game1DataLoader.h"
#include "game1/Game1Manager.h"
#include "game1/Game1Scene.h"
#include "game1/Game1Views.h"
#include "platform/KeyValueStore.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/Template.h"
#include "platform/ui/UiTestSupport.h"
#include "progression/AchiveData.h"
#include "progression/TaskData.h"
#include "shell/DialogManager.h"
#include "shell/ShellViews.h"
#include "support/TestSupport.h"

namespace g1view {

using Board = Game1DataLoader::Board;

// A board whose cells never group with each other: every number is different.
inline Board Unique(int from = 20) {
  Board board{};
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) board[static_cast<size_t>(row)][static_cast<size_t>(col)] = from + row * 5 + col;
  }
  return board;
}

class G1ViewTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    Configs::LoadPlayers();
    Configs::LoadAchives();
    Configs::LoadTasks();
    Configs::LoadLanguage();
    Configs::LoadSound();
    GM::GetInstance().Init();
    AchiveData::Initialize();
    TaskData::Initialize();
    RegisterCoreViews();
    RegisterShellViews();
    RegisterGame1Views();
    platform::AudioDevice::Install(&audio);
    Language::GetInstance().SetId(Language::kEnglish);
    testsupport::Store().SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1);
  }
  void TearDown() override { platform::AudioDevice::Install(nullptr); }

  // The Game 1 scene, started.
  Game1Manager& OpenGame() {
    Game1Scene::Build(Root());
    Frames(1);
    return *Game1Manager::Instance();
  }
  Game1DataLoader& Model() { return Game1DataLoader::GetInstance(); }
  void SetBoard(const Board& board, std::array<int, 5> lives = {1, 1, 1, 1, 1}) {
    Model().map = board;
    Model().bloodList = lives;
    Model().SaveGame();
    Game1Manager::Instance()->RefreshMap();
    Frames(1);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Runs frames until the model's move is over, then half a second more.
  void Settle(double maxSeconds = 20) {
    for (int i = 0; i < maxSeconds * 60 && (Model().IsPlaying() || Model().HeartIndex() != -1); ++i) Frames(1);
    Seconds(0.5);
  }
  std::string TopDialog() {
    DialogManager* dialogs = DialogManager::Instance();
    ui::View* top = dialogs ? dialogs->Top() : nullptr;
    return top ? top->Name() : "";
  }
  // A cell view on its own, initialised with `number` at `idx`.
  G1Block& Cell(int number, int idx = 0) {
    ui::View& view = ui::Template::Instantiate("Prefabs/G00101", Root());
    G1Block& block = *view.GetComponent<G1Block>();
    block.Init(number, idx);
    return block;
  }
  int Count(const std::string& effect) const {
    int n = 0;
    for (const std::string& e : audio.effects) n += e.find(effect) != std::string::npos;
    return n;
  }

  platform::SilentAudio audio;
};

}  // namespace g1view
