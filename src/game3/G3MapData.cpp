// The level-selection data: level lists per category, grid heights, records and unlocks.
#include "game3/G3MapData.h"

#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "game3/G3LevelMap.h"
#include "platform/Singletons.h"

namespace {

// Answers what the level selection needs to know: which levels a category offers, how far the
// player has got and how tall the lists are. CreateInstance runs Start, which takes the tables and
// then copies the records out of GM. Score queries read that copy, so a record saved later shows
// only after the next LoadScore. Levels that G3LevelMap rejects stay in the table, but IsOffered
// filters them out of lists, counts and starts.
constexpr const char* kGamePage = "Game03";

}  // namespace

G3MapData& G3MapData::CreateInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<G3MapData>();
    platform::Singletons::Register([] { m_instance.reset(); });
  }
  // Runs on every call, not just the first, so creating the page again reloads tables and records.
  m_instance->Start();
  return *m_instance;
}

void G3MapData::Start() {
  // Saved before LoadScore, so that the copy read there already reflects it.
  GM::GetInstance().SaveG003ScoreRecord(kFirstCategory, 0);
  LoadConfig();
  LoadScore();
}

void G3MapData::LoadConfig() {
  mConfig = &Configs::TG003;
  m_config_G00301 = &Configs::TG00301;
  m_brokenLevels.clear();
  for (const auto& [key, level] : *m_config_G00301) {
    if (auto problem = G3LevelMap::FindProblem(level)) {
      spdlog::error("Game 3 level {} is left out: {}", level.ID, *problem);
      m_brokenLevels.insert(key);
    }
  }
}

void G3MapData::LoadScore() {
  m_lv_score.clear();
  GM& gm = GM::GetInstance();
  const int top = gm.GetScoreRecord(kGameId);
  m_topCheckPoint = top == 0 ? kNoLevelWon : top;
  if (!mConfig) return;
  for (const auto& [key, category] : *mConfig) {
    m_lv_score[std::to_string(category.ID)] = gm.GetG003ScoreRecord(category.ID);
  }
}

std::vector<std::string> G3MapData::GetcheckPointByLv(int lv) const {
  std::vector<std::string> keys;
  if (!m_config_G00301) return keys;
  for (const auto& [key, level] : *m_config_G00301) {
    if (level.G003 == lv && IsOffered(key)) keys.push_back(key);
  }
  return keys;
}

int G3MapData::GetCheckPointCount(int lv) const {
  if (lv != 0) return static_cast<int>(GetcheckPointByLv(lv).size());
  if (!m_config_G00301) return 0;
  int count = 0;
  for (const auto& entry : *m_config_G00301) count += IsOffered(entry.first) ? 1 : 0;
  return count;
}

int G3MapData::GetLvCount() const { return mConfig ? static_cast<int>(mConfig->Count()) : 0; }

int G3MapData::GetGameBoxHeightEx(int lv) const {
  const int levels = GetCheckPointCount(lv);
  const int allLevels = GetCheckPointCount(0);
  // The spare rows depend on the whole table, not on this category: 10 levels give 2 + 1 = 3 rows
  // (450) when the table's count divides by 4, otherwise 2 + 2 = 4 rows (600).
  const int rows = levels / CHECK_POINT_ROW + (allLevels % CHECK_POINT_ROW == 0 ? 1 : 2);
  return rows * CHECK_POINT_CELL_HEIGHT;
}

int G3MapData::GetGameBoxHeight(int lv) const {
  return GetCheckPointCount(lv) / CHECK_POINT_ROW * CHECK_POINT_CELL_HEIGHT;
}

int G3MapData::GetLvBoxHeight() const { return GetLvCount() * LV_CELL_HEIGHT; }

void G3MapData::StartNewGame(const std::string& key) {
  const LevelModel* level = FindLevel(key);
  if (!level || !IsOffered(key)) {
    spdlog::warn("Game 3 level \"{}\" cannot be started: it is not in the level list", key);
    return;
  }
  GlobalEventHandle::EmitClickPageButtonHandle(kGamePage, level->ID);
}

void G3MapData::UnlockLv(int lv) {
  GM& gm = GM::GetInstance();
  // Only a negative record is written, so progress in an open category is kept.
  if (gm.GetG003ScoreRecord(lv) < 0) gm.SaveG003ScoreRecord(lv, 0);
}

int G3MapData::GetLvScore(int lv) const {
  auto it = m_lv_score.find(std::to_string(lv));
  return it == m_lv_score.end() ? -1 : it->second;
}

bool G3MapData::IsPlayable(const std::string& key) const {
  const LevelModel* level = FindLevel(key);
  if (!level || !IsOffered(key)) return false;
  const int record = GetLvScore(level->G003);
  if (record < 0) return false;
  // With record 30105, IDs up to 30106 pass. Record 0 would admit only IDs up to 1, so the
  // category's first offered level gets its own rule below.
  if (level->ID <= record + 1) return true;
  const std::vector<std::string> keys = GetcheckPointByLv(level->G003);
  return record == 0 && !keys.empty() && keys.front() == key;
}

int G3MapData::GetLvProgress(int lv) const {
  const int record = GetLvScore(lv);
  if (record <= 0) return 0;
  const std::vector<std::string> keys = GetcheckPointByLv(lv);
  // Keys are matched against the record as decimal text; a record whose level was left out matches
  // none and gives 0.
  const std::string recordKey = std::to_string(record);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == recordKey) return static_cast<int>(i) + 1;
  }
  return 0;
}

const LevelModel* G3MapData::FindLevel(const std::string& key) const {
  return m_config_G00301 ? m_config_G00301->Find(key) : nullptr;
}
