// Shared set-up of the Game 2 model tests: shipped tables, profile, progress stores, boards drawn as they look.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "game2/G2BoardGenerator.h"
#include "progression/AchiveData.h"
#include "progression/TaskData.h"
#include "support/TestSupport.h"

namespace g2test {

using Board = G2BoardGenerator::Board;
// A board written as it looks on screen: the top row (row 6) first.
using ScreenRows = std::array<std::array<int, G2BoardGenerator::CONSTANT_MAP_COL>, G2BoardGenerator::CONSTANT_MAP_ROW>;

inline Board FromScreen(const ScreenRows& rows) {
  Board board{};
  for (size_t i = 0; i < rows.size(); ++i) board[rows.size() - 1 - i] = rows[i];
  return board;
}

// "n,n,...": the 35 cells in index order, as the profile stores a board.
inline std::string BoardText(const Board& board) {
  std::string text;
  for (const auto& row : board) {
    for (int number : row) {
      if (!text.empty()) text += ',';
      text += std::to_string(number);
    }
  }
  return text;
}

inline void SetCell(Board& board, int index, int number) {
  board[static_cast<size_t>(G2BoardGenerator::GetRow(index))][static_cast<size_t>(G2BoardGenerator::GetCol(index))] =
      number;
}

inline std::string EmptyBoardText() { return BoardText(Board{}); }

// What the model reports, in order.
struct Recorder {
  std::vector<std::pair<std::vector<int>, int>> deletes;
  std::vector<std::vector<sDropData>> drops;
  std::vector<int> maxNumbers;
  int nullDeletes = 0;
  int refreshes = 0;
  int coins = 0;
  bool dropExtrasEmpty = true;

  void Attach(G2BoardGenerator& model) {
    model.DoDeleteHandle += Callback<const std::vector<int>&, int>(
        this, [this](const std::vector<int>& list, int index) { deletes.emplace_back(list, index); });
    model.DoDropHandle += Callback<const std::vector<sDropData>&, const std::vector<int>&>(
        this, [this](const std::vector<sDropData>& moves, const std::vector<int>& extras) {
          drops.push_back(moves);
          dropExtrasEmpty = dropExtrasEmpty && extras.empty();
        });
    model.DoCompMaxNumber += Callback<int>(this, [this](int number) { maxNumbers.push_back(number); });
    model.DoNullDelete += Callback<>(this, [this] { ++nullDeletes; });
    model.DoRefreshHandle += Callback<>(this, [this] { ++refreshes; });
    model.OnRandomCoinHandle = Callback<>(this, [this] { ++coins; });
  }
};

// Plays shots as the play controller does, with every animation ending at once: the
// flight draws the next number, the landing resolves, each merge is answered with Down
// and each compaction with AutoDelete, until the board rests.
class ShotDriver {
 public:
  explicit ShotDriver(G2BoardGenerator& model) : m_model(model) {
    model.DoDeleteHandle += Callback<const std::vector<int>&, int>(this, [this](const std::vector<int>&, int) {
      m_pending.push_back(Step::Down);
      ++merges;
    });
    model.DoDropHandle += Callback<const std::vector<sDropData>&, const std::vector<int>&>(
        this, [this](const std::vector<sDropData>&, const std::vector<int>&) { m_pending.push_back(Step::Chain); });
  }

  // The landed cell, or -1 when the column is full.
  int Shoot(int col) {
    const int row = m_model.AddBock(col);
    if (row < 0) return -1;
    m_model.isPlaying = true;
    m_model.AddLife();
    m_model.isPlaying = false;
    const int index = G2BoardGenerator::GetIndex(row, col);
    m_model.Delete(index);
    RunPendingSteps();
    return index;
  }

  int merges = 0;

 private:
  enum class Step { Down, Chain };

  void RunPendingSteps() {
    while (!m_pending.empty()) {
      const Step step = m_pending.front();
      m_pending.pop_front();
      if (step == Step::Down) {
        m_model.Down();
      } else {
        m_model.isPlaying = false;
        m_model.AutoDelete();
      }
    }
  }

  G2BoardGenerator& m_model;
  std::deque<Step> m_pending;
};

class G2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Configs::LoadConfig();
    GM::GetInstance().Init();
    AchiveData::Initialize();
    TaskData::Initialize();
  }

  static platform::KeyValueStore& Store() { return testsupport::Store(); }
  static GM& Profile() { return GM::GetInstance(); }
  static void FinishGuideInStore() { Store().SetInt(Constant::LOCALDATA_GUIDEKEY_02, 1); }
  // A Game 2 saved in the profile, as the model would have written it.
  static void SaveGameInStore(const Board& board, const std::string& life) {
    Profile().SaveGame(BoardText(board), life, GM::kKeepStoredPosition, GM::kKeepStoredPosition);
    Profile().SetSavedGameID(2);
  }
  static int AchiveValue(int type) { return AchiveData::GetInstance().Get(type).value; }
  static int TaskValue(int id) { return TaskData::GetInstance().Get(id).value; }

  // The model, its guide finished, on `board` with `next` as the next number.
  static G2BoardGenerator& ModelOn(const Board& board, int next = 2) {
    return Prepare(G2BoardGenerator::GetInstance(), board, next);
  }
  static G2BoardGenerator& Prepare(G2BoardGenerator& model, const Board& board, int next = 2) {
    FinishGuideInStore();
    model.Start();
    model.map = board;
    model.bloodList = {0, 0, next, 0, 0};
    model.SaveGame();
    return model;
  }
};

}  // namespace g2test
