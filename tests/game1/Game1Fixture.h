// What the Game 1 model tests share: the shipped tables, a started profile and progress
// stores, boards written as pictures, and recorders for the model's callbacks.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "game1/Game1DataLoader.h"
#include "platform/KeyValueStore.h"
#include "progression/AchiveData.h"
#include "progression/TaskData.h"
#include "support/TestSupport.h"

namespace game1test {

using Board = Game1DataLoader::Board;

// A board drawn as it is seen: the top row (row 4) first.
inline Board Picture(const std::array<std::array<int, 5>, 5>& topFirst) {
  Board board{};
  for (size_t i = 0; i < 5; ++i) board[4 - i] = topFirst[i];
  return board;
}

// Whether the board is as it must be between moves: no empty cell, no group of three.
inline ::testing::AssertionResult IsQuietBoard(const Game1DataLoader& model) {
  for (int index = 0; index < Game1DataLoader::kCellCount; ++index) {
    if (model.GetNumber(index) < 1) return ::testing::AssertionFailure() << "cell " << index << " is empty";
    const size_t group = model.GetDeletList(index).size();
    if (group >= 3) return ::testing::AssertionFailure() << "cell " << index << " is in a group of " << group;
  }
  return ::testing::AssertionSuccess();
}

// Everything the model raised, in order.
struct Recorder {
  struct Merge {
    std::vector<int> list;
    int index = 0;
  };
  struct Drop {
    std::vector<sDropData> moves;
    std::vector<int> refills;
  };
  std::vector<Merge> merges;
  std::vector<Drop> drops;
  std::vector<int> newNumbers;
  std::vector<int> heartsUsed;
  std::vector<std::string> effects;
  int refreshes = 0;
  int heartsPlaced = 0;
  // The steps the controller answers, in the order raised: 'M' merge, 'D' drop, 'H' heart used.
  std::string steps;
  size_t answered = 0;

  // Forgets what was recorded; the listeners stay.
  void Clear() {
    merges.clear();
    drops.clear();
    newNumbers.clear();
    heartsUsed.clear();
    effects.clear();
    refreshes = 0;
    heartsPlaced = 0;
    steps.clear();
    answered = 0;
  }

  void Attach(Game1DataLoader& model) {
    model.DoDeleteHandle += Callback<const std::vector<int>&, int>(
        this, [this](const std::vector<int>& list, int index) { merges.push_back({list, index});
          steps += 'M';
        });
    model.DoDropHandle += Callback<const std::vector<sDropData>&, const std::vector<int>&>(
        this, [this](const std::vector<sDropData>& m, const std::vector<int>& r) { drops.push_back({m, r});
          steps += 'D';
        });
    model.DoCompMaxNumber += Callback<int>(this, [this](int n) { newNumbers.push_back(n); });
    model.DoRefreshHandle += Callback<>(this, [this] { ++refreshes; });
    model.OnRandomHeartHandle = Callback<>(this, [this] { ++heartsPlaced; });
    model.OnUseHeartHandle = Callback<int>(this, [this](int idx) {
      heartsUsed.push_back(idx);
      steps += 'H';
    });
    Game1DataLoader::PlayEffectHandle +=
        Callback<const std::string&>(this, [this](const std::string& name) { effects.push_back(name); });
  }
};

class Game1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Configs::LoadPlayers();
    Configs::LoadAchives();
    Configs::LoadTasks();
    GM::GetInstance().Init();
    AchiveData::Initialize();
    TaskData::Initialize();
    // Past the first game's guide, so new boards are random unless a test says otherwise.
    Store().SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1);
    recorder.Attach(model);
  }

  static platform::KeyValueStore& Store() { return testsupport::Store(); }
  static GM& Profile() { return GM::GetInstance(); }
  static int Achive(int type) { return AchiveData::GetInstance().Get(type).value; }
  static int Task(int id) { return TaskData::GetInstance().Get(id).value; }
  static std::string SavedBoard() { return Store().GetString(Constant::LOCAL_OLDGAME); }
  static std::string SavedLives() { return Store().GetString(Constant::LOCAL_OLDLIFE); }

  // A started game on `board` with every life.
  void Begin(const Board& board) {
    model.StartNewGame();
    model.map = board;
    recorder.Clear();
  }

  // A life played on `cell` as the play controller plays it, then the whole chain.
  void PlayLife(int cell) {
    model.AddNumber(cell, model.GetBlood());
    model.isPlaying = false;
    model.Delete(cell);
    FinishMove();
  }

  // Answers every step the model raised, as the controller does when each animation
  // ends, until the chain is over.
  void FinishMove() {
    while (recorder.answered < recorder.steps.size()) {
      switch (recorder.steps[recorder.answered++]) {
        case 'M':
          model.AddLife();
          model.Down();
          break;
        case 'D':
          model.isPlaying = false;
          model.AutoDelete();
          break;
        case 'H':
          model.SetHeartIndex(-1);
          model.AutoDelete();
          break;
      }
    }
  }

  Game1DataLoader& model = Game1DataLoader::GetInstance();
  Recorder recorder;
};

}  // namespace game1test
