// The dot-puzzle level data of the level-selection page: categories, level lists, records.
//
// One holder per run, made when the level-selection page is created (CreateInstance, which
// also runs its start steps) and reached through GetInstance. It shares the category and
// level tables of Configs and reads the progress records of the profile:
// a category record of -1 means locked, 0 unlocked with nothing won, otherwise the ID of the
// highest level won in it. Levels whose map is unusable are reported once per LoadConfig
// and never offered.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/ConfigTable.h"
#include "core/EventSlot.h"

class G3LevelItem;  // a level item of the level grid; the holder only passes it on
class G3Category;   // a category item of the category list; the holder only passes it on

class G3MapData {
 public:
  static constexpr int CHECK_POINT_ROW = 4;
  static constexpr int CHECK_POINT_CELL_WIDTH = 150;
  static constexpr int CHECK_POINT_CELL_HEIGHT = 150;
  static constexpr int LV_CELL_HEIGHT = 150;
  // The category that is open from the start.
  static constexpr int kFirstCategory = 301;
  // The ID just before the first level: the top record when nothing was won yet.
  static constexpr int kNoLevelWon = 30000;
  static constexpr int kGameId = 3;

  // Raised by a playable level item when it is tapped.
  EventSlot<G3LevelItem*> DoClickCheckPointHandler;
  // Raised by an unlocked category item when it is tapped.
  EventSlot<G3Category*> DoClickLvHandler;

  // Category records by the decimal text of the category ID, as of the last LoadScore.
  std::map<std::string, int> m_lv_score;
  int m_lv = 0;
  int m_checkPoint = 0;
  // The overall record, or kNoLevelWon when no level was won.
  int m_topCheckPoint = 0;
  // The shared tables of Configs (set by LoadConfig; never written).
  const ConfigTable<G3CateroryModel>* mConfig = nullptr;
  const ConfigTable<LevelModel>* m_config_G00301 = nullptr;
  int m_gamebox_height = 113;

  // The holder, or nullptr before the level-selection page exists.
  static G3MapData* GetInstance() { return m_instance.get(); }
  // Makes the holder on the first call, then runs its start steps.
  static G3MapData& CreateInstance();

  // The start steps: category 301 is unlocked, the tables are taken, the records read.
  void Start();
  // Takes the shared tables and reports (and leaves out) every level that cannot be played.
  void LoadConfig();
  void LoadScore();

  // The keys of the category's levels, in level-table order (levels left out excepted).
  std::vector<std::string> GetcheckPointByLv(int lv) const;
  // Their count; for lv = 0 the count of every offered level of the table.
  int GetCheckPointCount(int lv) const;
  int GetLvCount() const;
  int GetGameBoxHeightEx(int lv) const;
  int GetGameBoxHeight(int lv) const;
  int GetLvBoxHeight() const;
  static int GetRow(int index) { return index / CHECK_POINT_ROW; }
  static int GetCol(int index) { return index % CHECK_POINT_ROW; }

  // Asks the main menu to start the level under `key` (the "Game03" page event).
  void StartNewGame(const std::string& key);
  // Opens a locked category (record 0).
  void UnlockLv(int lv);

  // The category's record as last read, -1 when there is none.
  int GetLvScore(int lv) const;
  // Whether the level under `key` may be started: its category is unlocked and its ID is at
  // most one past the record, or the record is 0 and it is the category's first level.
  bool IsPlayable(const std::string& key) const;
  // The 1-based position of the category record's level in the category's list, or 0.
  int GetLvProgress(int lv) const;

 private:
  const LevelModel* FindLevel(const std::string& key) const;
  bool IsOffered(const std::string& key) const { return !m_brokenLevels.contains(key); }

  // Keys of the rows whose map cannot be played.
  std::set<std::string, std::less<>> m_brokenLevels;

  static inline std::unique_ptr<G3MapData> m_instance;
};
