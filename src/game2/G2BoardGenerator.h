// The Game 2 board model: 7 x 5 powers of two hanging from the top, the next number, score, coin and the rules.
//
// The model draws nothing. A shot runs as a conversation with the play controller:
// AddBock(col) places the next number under the column's stack, AddLife draws the one
// after it, and Delete(index) resolves the landing. A merge is reported (DoDeleteHandle)
// and answered with Down once its animation ends; the compaction (DoDropHandle) is
// answered with AutoDelete, which merges the next group of the chain or, when the board
// is stable, may place a coin. A landing that merges with nothing raises DoNullDelete.
// Every change to the board or the next number ends saved in the profile, so a game
// survives the app being closed between any two steps.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Constant.h"
#include "core/EventSlot.h"
#include "game1/sDropData.h"
#include "platform/Random.h"

class G2Block;   // the cell view that DoClickBlock carries; the model never looks inside it
class GameList;  // the game-list page that OnClickReturnHandle carries

class G2BoardGenerator {
 public:
  static constexpr int CONSTANT_MAP_ROW = 7;
  static constexpr int CONSTANT_MAP_COL = 5;
  static constexpr float CONSTANT_CELL_WIDTH = 110.0f;
  static constexpr float CONSTANT_CELL_HEIGHT = 110.0f;
  static constexpr int kCellCount = CONSTANT_MAP_ROW * CONSTANT_MAP_COL;
  static constexpr int kTopRow = CONSTANT_MAP_ROW - 1;
  // The smallest connected group that merges.
  static constexpr size_t kMergeGroupSize = 2;
  // The only life slot in use: it holds the next number.
  static constexpr int kNextNumberSlot = 2;
  // Merges stop doubling here, the largest power of two an int holds.
  static constexpr int kLargestNumber = 1 << 30;

  static constexpr int kPropClearCell = 1;
  static constexpr int kPropClearRows = 2;  // also the continue after a game over
  static constexpr int kPropClearNumber = 3;

  // map[row][col]; row 0 is the bottom row on screen, row 6 the top. 0 is an empty cell.
  using Board = std::array<std::array<int, CONSTANT_MAP_COL>, CONSTANT_MAP_ROW>;
  using BloodSlots = std::array<int, Constant::CONSTANT_MAX_BLOOD>;

  // Draws of the next number and of the coin; every new board makes a new one.
  platform::Random rd;
  // Set while a shot's flight, a merge or a compaction is being animated.
  bool isPlaying = false;
  Board map{};
  // Slot 2 holds the next number; the other slots stay 0.
  BloodSlots bloodList{};

  EventSlot<G2Block*> DoClickBlock;
  EventSlot<> DoVedioRefresh;
  Callback<GameList*> OnClickReturnHandle;
  Callback<> OnRandomCoinHandle;
  EventSlot<> DoRefreshHandle;
  // The merged group's cells (target included, starting where its fill began) and the target.
  EventSlot<const std::vector<int>&, int> DoDeleteHandle;
  // The compaction moves, by column and then top to bottom; the second list stays empty.
  EventSlot<const std::vector<sDropData>&, const std::vector<int>&> DoDropHandle;
  EventSlot<> DoNullDelete;
  // A merge made a new all-time highest Game 2 number above 64.
  EventSlot<int> DoCompMaxNumber;

  // The model of the Game 2 view, made on first use and kept for the whole run.
  static G2BoardGenerator& GetInstance();

  // The view became active: resume the saved game once the guide is done, else a fresh board.
  void Start();
  void StartNewGame();

  // Board geometry: index = row * 5 + col; a missing neighbour is -1.
  static int GetIndex(int row, int col) { return row * CONSTANT_MAP_COL + col; }
  static int GetRow(int index) { return index / CONSTANT_MAP_COL; }
  static int GetCol(int index) { return index % CONSTANT_MAP_COL; }
  static bool IsCell(int index) { return index >= 0 && index < kCellCount; }
  static int GetLeftIdx(int row, int col);
  static int GetRightIdx(int row, int col);
  static int GetDownIdx(int row, int col);
  static int GetUpIdx(int row, int col);

  // Cells outside the board read as 0 and ignore writes.
  int GetNumber(int row, int col) const;
  int GetNumber(int index) const;
  void setNumber(int row, int col, int value);
  void setNumber(int index, int value);
  // Adds `value`; a result below 0 is stored as 0.
  void AddNumber(int index, int value);
  void AddNumber(int row, int col, int value);
  // The highest number on the board, 1 when it is empty.
  int GetMapMaxNumber() const;

  // The row where the next number landed in column `col`, or -1 when the column is full.
  int AddBock(int col);
  int GetBlood() const { return bloodList[kNextNumberSlot]; }
  // Draws a new next number; returns its slot.
  int AddLife();
  // A number of TLifes2, drawn by weight; 0 when the table has no weight to draw from.
  int RandomBlood();

  // The connected cells of equal number around `idx`, `idx` first, in depth-first order
  // trying left, right, below, above; empty for an empty cell or one outside the board.
  std::vector<int> GetDeletList(int idx) const;
  // Resolves a landing at `index`: merges its group, or reports that nothing merged.
  void Delete(int index);
  // Merges `list` into `index` when it holds two cells or more.
  void Delete(const std::vector<int>& list, int index);
  void AddScore(int k);
  // Packs every column against the top row.
  void Down();
  // Merges the group of the highest cell that has one; on a stable board, maybe a coin.
  void AutoDelete();
  void RandomCoinPosition();
  // Clears the cells a prop (or the continue) takes away and returns them; no score, no compaction.
  std::vector<int> Use(int idx, int id);

  void FinishGuide();
  void SaveGame();

  const Board& Map() const { return map; }
  void SetMap(const Board& value) { map = value; }
  bool IsPlaying() const { return isPlaying; }
  void SetIsPlaying(bool value) { isPlaying = value; }
  const BloodSlots& BloodList() const { return bloodList; }
  void SetBloodList(const BloodSlots& value) { bloodList = value; }
  int CurPropId() const { return m_curPropId; }
  void SetCurPropId(int value) { m_curPropId = value; }
  bool IsStart() const { return m_isStart; }
  void SetIsStart(bool value) { m_isStart = value; }
  bool IsPuase() const { return m_isPuase; }
  void SetIsPuase(bool value) { m_isPuase = value; }
  bool IsGameOver() const { return m_isGameOver; }
  void SetIsGameOver(bool value) { m_isGameOver = value; }
  int Score() const { return m_score; }
  void SetScore(int value) { m_score = value; }
  int MaxScore() const { return m_maxScore; }
  void SetMaxScore(int value) { m_maxScore = value; }
  bool IsFinishGuide() const { return m_isFinishGuide; }
  void SetIsFinishGuide(bool value) { m_isFinishGuide = value; }
  int CoinIndex() const { return m_coinIndex; }
  void SetCoinIndex(int value) { m_coinIndex = value; }
  int FinishCount() const { return m_finishCount; }
  void SetFinishCount(int value) { m_finishCount = value; }

 private:
  // StartNewGame without telling the controller.
  void ResetGame();
  void ClearMap();
  void NewBoard();
  void FillLife();
  int DrawNextNumber();
  // Reads the saved board into `map`; false (and `map` untouched) when it is not one.
  bool LoadMapData();
  void LoadBlood();
  void CollectGroup(int idx, std::vector<int>& group) const;
  void RaiseHighestNumber(int number);
  void ClearMergedCell(int cell);
  void CompactColumn(int col, std::vector<sDropData>& moves);
  // The first empty cell of the column looking down from the top row; -1 when it is full.
  int LandingIndex(int col) const;
  std::vector<int> RowBand(int idx) const;
  std::vector<int> CellsHolding(int number) const;
  std::string BoardText() const;

  int m_score = 0;
  int m_maxScore = 0;
  bool m_isStart = false;
  bool m_isPuase = false;
  bool m_isGameOver = false;
  bool m_isFinishGuide = false;
  int m_coinIndex = -1;
  int m_finishCount = 0;
  int m_curPropId = 0;

  static inline std::unique_ptr<G2BoardGenerator> m_instance;
};
