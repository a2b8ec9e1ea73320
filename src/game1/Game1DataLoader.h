// The Game 1 board model: a 5 x 5 board of numbers, five lives, score, heart, props and the rules.
//
// The model draws nothing. It reports every step it applies through the callbacks below,
// and the play controller answers each with the next step once its animation has ended:
// a played cell is resolved with Delete(index); a merge (DoDeleteHandle) is answered with
// AddLife and Down; a drop (DoDropHandle) with AutoDelete, which merges the next group or
// applies the heart. Every step is saved into the profile at once, so a game survives the
// app being closed at any moment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "core/Constant.h"
#include "core/EventSlot.h"
#include "game1/SortMap.h"
#include "game1/sDropData.h"
#include "platform/Random.h"

class G1Block;   // the cell view that DoClickBlock carries; the model never looks inside it
class GameList;  // the game-list page that OnClickReturnHandle carries

class Game1DataLoader {
 public:
  static constexpr int CONSTANT_MAP_ROW = 5;
  static constexpr int CONSTANT_MAP_COL = 5;
  static constexpr int CONSTANT_CELL_WIDTH = 120;
  static constexpr int CONSTANT_CELL_HEIGHT = 120;
  static constexpr int kCellCount = CONSTANT_MAP_ROW * CONSTANT_MAP_COL;
  // The smallest connected group that merges.
  static constexpr size_t kMergeGroupSize = 3;

  static constexpr int kPropNone = 0;
  static constexpr int kPropBomb = 1;
  static constexpr int kPropHammer = 2;
  static constexpr int kPropStar = 3;

  // map[row][col]; row 0 is the bottom row. 0 is an empty cell.
  using Board = std::array<std::array<int, CONSTANT_MAP_COL>, CONSTANT_MAP_ROW>;
  // The life slots in display order: 0 empty, 1 a life.
  using BloodSlots = std::array<int, Constant::CONSTANT_MAX_BLOOD>;

  Board map{};
  BloodSlots bloodList{};
  // Set while a merge or its animations run; the controller clears it when they end.
  bool isPlaying = false;
  // Refills and the heart draw from here; every random new board makes a new one.
  platform::Random rd;

  EventSlot<> DoRefreshHandle;
  // The merged group's cells (starting with the cell its flood fill began at) and the target.
  EventSlot<const std::vector<int>&, int> DoDeleteHandle;
  // The compaction moves and the refilled cells of one Down.
  EventSlot<const std::vector<sDropData>&, const std::vector<int>&> DoDropHandle;
  // A merge made a new all-time highest number of at least 6.
  EventSlot<int> DoCompMaxNumber;
  Callback<> OnRandomHeartHandle;
  Callback<int> OnUseHeartHandle;
  Callback<G1Block*> DoClickBlock;
  Callback<> DoFillLife;
  Callback<GameList*> OnClickReturnHandle;

  // The sound effects the model asks for, by name. The audio manager listens here and
  // plays them; until it does, nobody hears them (tests listen instead).
  static inline EventSlot<const std::string&> PlayEffectHandle{SlotLifetime::Process};

  // The model of the Game 1 view, made on first use and kept for the whole run.
  static Game1DataLoader& GetInstance();

  // The view was created: restore the saved game (or make a new one) and save it.
  void Start();
  void StartNewGame();
  void LoadMapData();
  void LoadBlood();
  void InitBlood();
  void FillLife(bool isNewGame);
  // The guide board before the first life ever placed, otherwise a random board that
  // holds no group of three.
  void InitNewGame();

  // Board geometry: index = row * 5 + col; a missing neighbour is -1.
  static int GetRow(int index) { return index / CONSTANT_MAP_COL; }
  static int GetCol(int index) { return index % CONSTANT_MAP_COL; }
  static int GetIndex(int row, int col) { return col + row * CONSTANT_MAP_COL; }
  static bool IsCell(int index) { return index >= 0 && index < kCellCount; }
  static int GetLeftIdx(int index);
  static int GetRightIdx(int index);
  static int GetDownIdx(int index);
  static int GetUpIdx(int index);

  // Cells outside the board read as 0 and ignore writes.
  int GetNumber(int row, int col) const;
  int GetNumber(int index) const;
  void setNumber(int row, int col, int value);
  void setNumber(int index, int value);
  // Adds `value` and keeps the result at 0 or more.
  void AddNumber(int index, int value);
  void AddNumber(int row, int col, int value);
  int GetMapMaxNumber() const;

  bool IsGameOver() const;
  // Takes the first life and moves the others up one slot; 0 when none is left.
  int GetBlood();
  // Puts a life into the first empty slot and returns the slot, or -1 when all are full.
  int AddLife();

  // The connected cells of equal number around `idx`, `idx` first, in depth-first order
  // trying left, right, below, above; empty for a cell outside the board.
  std::vector<int> GetDeletList(int idx) const;
  // Resolves a cell a life, a prop or the heart has changed.
  void Delete(int index);
  // Merges `list` into `index` when it holds three cells or more; otherwise only saves.
  void Delete(const std::vector<int>& list, int index);
  // Compacts every column towards row 0 and refills the empty cells.
  void Down();
  // Merges the first group of three or more, scanning from cell 24 down; else the heart.
  void AutoDelete();
  void UseHeart();
  void OnRandomHeart(int idx);
  // Applies the selected prop to `idx` and charges it; the changed cells (`idx` alone).
  std::vector<int> Use(int idx);
  void AddScore(int number);
  void SaveGame();

  const Board& Map() const { return map; }
  void SetMap(const Board& value) { map = value; }
  bool IsPlaying() const { return isPlaying; }
  void SetIsPlaying(bool value) { isPlaying = value; }
  const BloodSlots& BloodList() const { return bloodList; }
  void SetBloodList(const BloodSlots& value) { bloodList = value; }
  int CurPropId() const { return m_curPropId; }
  void SetCurPropId(int value) { m_curPropId = value; }
  int Score() const { return m_score; }
  void SetScore(int value) { m_score = value; }
  int MaxScore() const { return m_maxScore; }
  void SetMaxScore(int value) { m_maxScore = value; }
  int HeartIndex() const { return m_heartIndex; }
  void SetHeartIndex(int value) { m_heartIndex = value; }
  int FinishCount() const { return m_finishCount; }
  void SetFinishCount(int value) { m_finishCount = value; }

  // The board the first game ever is played on.
  static Board GuideBoard();

 private:
  void ClearMap();
  // Parses the saved board into `map`; false (and `map` untouched) when it is not one.
  bool LoadLocalData();
  // Whether the saved board and lives texts both read as a Game 1 game.
  bool SavedGameIsReadable() const;
  void CollectGroup(int idx, int number, std::vector<int>& group, uint32_t& seen) const;
  void RaiseHighestNumber(int number);
  void ClearMergedCell(int cell, int number);
  void ApplyProp(int idx);
  void CompactColumn(int col, std::vector<sDropData>& moves);
  void RefillColumn(int col, std::vector<int>& refills);
  void CompactAndRefill(std::vector<sDropData>& moves, std::vector<int>& refills);
  std::string BoardText() const;
  static void PlayEffect(const std::string& name) { PlayEffectHandle.Invoke(name); }

  int m_score = 0;
  int m_maxScore = 0;
  int m_heartIndex = -1;
  int m_curPropId = kPropNone;
  int m_finishCount = 0;

  static inline std::unique_ptr<Game1DataLoader> m_instance;
};
