// The Game 1 rules: new boards, groups and merges, falls and refills, the chain, heart and props.
#include "game1/Game1DataLoader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/GM.h"
#include "core/StoredText.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "progression/AchiveData.h"
#include "progression/TaskData.h"

namespace {

constexpr int kGameId = 1;
constexpr int kLowestDraw = 1;
constexpr int kHighestDraw = 5;
constexpr int kHeartDrawMax = 99;
constexpr int kHeartDrawHit = 97;  // 97, 98 and 99 of 1 to 99 place the heart
constexpr int kCelebratedNumber = 6;
constexpr int kScorePerNumber = 10;
constexpr int kStarBonus = 2;
constexpr int kTaskClearedToday = 100101;
constexpr int kTaskHighestToday = 100103;
// Long saved texts are cut in the log line.
constexpr size_t kLoggedTextLength = 80;

constexpr const char* kEffectStar = "sound_eff_item_star";
constexpr const char* kEffectHammer = "sound_eff_item_hammer";

// Numbers keep rising with merges and have no upper bound: stop at the end of int
// instead of wrapping round.
int SaturatingAdd(int a, int b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaturatingScore(int number) {
  const int64_t points = int64_t{number} * kScorePerNumber;
  return static_cast<int>(std::clamp<int64_t>(points, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsEmptyCell(int number) { return number <= 0; }

// Exactly N decimal integers joined by ",", each at least `lowest` and at most `highest`.
template <size_t N>
std::optional<std::array<int, N>> ParseExactly(std::string_view text, int lowest, int highest) {
  const std::vector<std::string_view> parts = StoredText::Split(text);
  if (parts.size() != N) return std::nullopt;
  std::array<int, N> numbers{};
  for (size_t i = 0; i < N; ++i) {
    const std::optional<int> n = StoredText::ParseInt(parts[i]);
    if (!n || *n < lowest || *n > highest) return std::nullopt;
    numbers[i] = *n;
  }
  return numbers;
}

// A saved board: 25 numbers of 0 or more (0 where a cell was empty when it was saved).
std::optional<std::array<int, Game1DataLoader::kCellCount>> ParseBoard(std::string_view text) {
  return ParseExactly<Game1DataLoader::kCellCount>(text, 0, std::numeric_limits<int>::max());
}

// Saved lives: five slots, each 0 or 1.
std::optional<Game1DataLoader::BloodSlots> ParseLives(std::string_view text) {
  return ParseExactly<Constant::CONSTANT_MAX_BLOOD>(text, 0, 1);
}

// The saved form's "1,2,3": decimal numbers joined by ",". Written after every step, so
// it is kept cheap.

std::string_view Cut(std::string_view text) { return text.substr(0, kLoggedTextLength); }

bool GuideFinished() {
  return platform::KeyValueStore::Current().GetInt(Constant::LOCALDATA_GUIDEKEY_0102, 0) != 0;
}

}  // namespace

Game1DataLoader& Game1DataLoader::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<Game1DataLoader>();
    platform::Singletons::Register([] { m_instance.reset(); });
  }
  return *m_instance;
}

// ---- Life cycle ----

void Game1DataLoader::Start() {
  GM& gm = GM::GetInstance();
  m_score = gm.GetScore(kGameId);
  m_maxScore = gm.GetScoreRecord(kGameId);
  // A damaged store (or another game's board in the shared slot) is not restored: the
  // player gets a fresh game rather than a board made of whatever the text held.
  if (gm.isSavedGame() && !SavedGameIsReadable()) {
    spdlog::warn("saved Game 1 game is not 25 numbers and 5 lives (board \"{}\", lives \"{}\"); starting a new game",
                 Cut(gm.GetSavedGameMap()), Cut(gm.GetSavedLife()));
    StartNewGame();
    return;
  }
  LoadMapData();
  LoadBlood();
  SaveGame();
  gm.SetSavedGameID(kGameId);
}

void Game1DataLoader::StartNewGame() {
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(kGameId);
  gm.ResetToNewGame();
  m_score = 0;
  m_heartIndex = -1;
  m_maxScore = gm.GetScoreRecord(kGameId);
  ClearMap();
  InitNewGame();
  FillLife(true);
  SaveGame();
  DoRefreshHandle.Invoke();
}

void Game1DataLoader::LoadMapData() {
  ClearMap();
  if (GM::GetInstance().isSavedGame() && LoadLocalData()) return;
  InitNewGame();
}

void Game1DataLoader::LoadBlood() {
  GM& gm = GM::GetInstance();
  if (!gm.isSavedGame()) {
    FillLife(true);
    return;
  }
  InitBlood();
  if (const std::optional<BloodSlots> lives = ParseLives(gm.GetSavedLife())) {
    // Lives are played from the first slot and only ever saved packed; gaps (an edited
    // or damaged text) would leave a first slot with nothing to play.
    const auto count = std::ranges::count(*lives, 1);
    for (size_t slot = 0; slot < bloodList.size(); ++slot) bloodList[slot] = static_cast<std::ptrdiff_t>(slot) < count ? 1 : 0;
    if (bloodList != *lives) spdlog::warn("saved Game 1 lives \"{}\" had gaps; packed", Cut(gm.GetSavedLife()));
    return;
  }
  spdlog::warn("saved Game 1 lives \"{}\" are not 5 slots; filling all five", Cut(gm.GetSavedLife()));
  FillLife(true);
}

void Game1DataLoader::InitBlood() { bloodList.fill(0); }

void Game1DataLoader::FillLife(bool /*isNewGame*/) {
  bloodList.fill(1);
  SaveGame();
}

void Game1DataLoader::InitNewGame() {
  if (!GuideFinished()) {
    map = GuideBoard();
    return;
  }
  rd = platform::Random();
  ClearMap();
  // Each cell is drawn against the cells before it, so no group of three ever forms.
  for (int index = 0; index < kCellCount; ++index) {
    do {
      setNumber(index, rd.RangeInclusive(kLowestDraw, kHighestDraw));
    } while (GetDeletList(index).size() >= kMergeGroupSize);
  }
}

Game1DataLoader::Board Game1DataLoader::GuideBoard() {
  return {{
      {4, 1, 1, 5, 5},  // row 0, the bottom row
      {1, 3, 2, 4, 2},
      {3, 2, 1, 2, 1},
      {3, 2, 1, 2, 3},
      {5, 4, 5, 3, 2},  // row 4, the top row
  }};
}

void Game1DataLoader::ClearMap() {
  for (auto& row : map) row.fill(0);
}

bool Game1DataLoader::LoadLocalData() {
  const std::string text = GM::GetInstance().GetSavedGameMap();
  const auto numbers = ParseBoard(text);
  if (!numbers) {
    spdlog::warn("saved Game 1 board \"{}\" is not 25 numbers; making a new board", Cut(text));
    return false;
  }
  for (int index = 0; index < kCellCount; ++index) setNumber(index, (*numbers)[static_cast<size_t>(index)]);
  // A game closed in the middle of a move was saved with the merged cells still empty.
  // Fill them as the fall would have, so the board is whole again between moves.
  if (std::ranges::any_of(*numbers, IsEmptyCell)) {
    std::vector<sDropData> moves;
    std::vector<int> refills;
    CompactAndRefill(moves, refills);
    spdlog::info("saved Game 1 board had {} empty cells; refilled them", refills.size());
  }
  return true;
}

bool Game1DataLoader::SavedGameIsReadable() const {
  const GM& gm = GM::GetInstance();
  return ParseBoard(gm.GetSavedGameMap()) && ParseLives(gm.GetSavedLife());
}

void Game1DataLoader::SaveGame() {
  GM& gm = GM::GetInstance();
  gm.SaveGame(BoardText(), StoredText::JoinInts(bloodList), GM::kKeepStoredPosition, GM::kKeepStoredPosition);
  gm.SaveScore(kGameId, m_score);
}

std::string Game1DataLoader::BoardText() const {
  std::array<int, kCellCount> cells{};
  for (int index = 0; index < kCellCount; ++index) cells[static_cast<size_t>(index)] = GetNumber(index);
  return StoredText::JoinInts(cells);
}

// ---- Board geometry and cells ----

int Game1DataLoader::GetLeftIdx(int index) { return IsCell(index) && GetCol(index) > 0 ? index - 1 : -1; }

int Game1DataLoader::GetRightIdx(int index) {
  return IsCell(index) && GetCol(index) < CONSTANT_MAP_COL - 1 ? index + 1 : -1;
}

int Game1DataLoader::GetDownIdx(int index) {
  return IsCell(index) && GetRow(index) > 0 ? index - CONSTANT_MAP_COL : -1;
}

int Game1DataLoader::GetUpIdx(int index) {
  return IsCell(index) && GetRow(index) < CONSTANT_MAP_ROW - 1 ? index + CONSTANT_MAP_COL : -1;
}

int Game1DataLoader::GetNumber(int row, int col) const {
  if (row < 0 || row >= CONSTANT_MAP_ROW || col < 0 || col >= CONSTANT_MAP_COL) return 0;
  return map[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

int Game1DataLoader::GetNumber(int index) const { return IsCell(index) ? GetNumber(GetRow(index), GetCol(index)) : 0; }

void Game1DataLoader::setNumber(int row, int col, int value) {
  if (row < 0 || row >= CONSTANT_MAP_ROW || col < 0 || col >= CONSTANT_MAP_COL) return;
  map[static_cast<size_t>(row)][static_cast<size_t>(col)] = value;
}

void Game1DataLoader::setNumber(int index, int value) {
  if (IsCell(index)) setNumber(GetRow(index), GetCol(index), value);
}

void Game1DataLoader::AddNumber(int index, int value) {
  if (IsCell(index)) AddNumber(GetRow(index), GetCol(index), value);
}

void Game1DataLoader::AddNumber(int row, int col, int value) {
  setNumber(row, col, std::max(0, SaturatingAdd(GetNumber(row, col), value)));
}

int Game1DataLoader::GetMapMaxNumber() const {
  int highest = 1;
  for (const auto& row : map) highest = std::max(highest, *std::ranges::max_element(row));
  return highest;
}

// ---- Lives ----

bool Game1DataLoader::IsGameOver() const {
  return std::ranges::all_of(bloodList, [](int slot) { return slot == 0; });
}

int Game1DataLoader::GetBlood() {
  if (IsGameOver()) return 0;
  const int life = bloodList.front();
  std::shift_left(bloodList.begin(), bloodList.end(), 1);
  bloodList.back() = 0;
  return life;
}

int Game1DataLoader::AddLife() {
  const auto empty = std::ranges::find(bloodList, 0);
  if (empty == bloodList.end()) return -1;
  *empty = 1;
  return static_cast<int>(empty - bloodList.begin());
}

// ---- Groups and merges ----

std::vector<int> Game1DataLoader::GetDeletList(int idx) const {
  if (!IsCell(idx)) return {};
  std::vector<int> group{idx};
  uint32_t seen = 1u << idx;
  CollectGroup(idx, GetNumber(idx), group, seen);
  return group;
}

void Game1DataLoader::CollectGroup(int idx, int number, std::vector<int>& group, uint32_t& seen) const {
  for (const int next : {GetLeftIdx(idx), GetRightIdx(idx), GetDownIdx(idx), GetUpIdx(idx)}) {
    if (next == -1 || (seen & (1u << next)) != 0 || GetNumber(next) != number) continue;
    seen |= 1u << next;
    group.push_back(next);
    CollectGroup(next, number, group, seen);
  }
}

void Game1DataLoader::Delete(int index) {
  if (IsEmptyCell(GetNumber(index))) {
    Down();
    return;
  }
  Delete(GetDeletList(index), index);
}

void Game1DataLoader::Delete(const std::vector<int>& list, int index) {
  if (list.size() < kMergeGroupSize) {
    SaveGame();
    return;
  }
  isPlaying = true;
  AddNumber(index, 1);
  for (const int cell : list) {
    const int number = GetNumber(cell);
    if (cell == index) {
      RaiseHighestNumber(number);
    } else {
      ClearMergedCell(cell, number);
    }
  }
  OnRandomHeart(index);
  SaveGame();
  DoDeleteHandle.Invoke(list, index);
}

// The merge target's new number counts towards today's and the all-time highest number.
void Game1DataLoader::RaiseHighestNumber(int number) {
  TaskData& tasks = TaskData::GetInstance();
  if (tasks.Get(kTaskHighestToday).value < number) tasks.Add(kTaskHighestToday, number, false);
  AchiveData& achives = AchiveData::GetInstance();
  if (achives.Get(Constant::CONSATNT_ACHIVE_TYPE_3).value < number) {
    achives.Add(Constant::CONSATNT_ACHIVE_TYPE_3, number, false);
    if (number >= kCelebratedNumber) DoCompMaxNumber.Invoke(number);
  }
}

void Game1DataLoader::ClearMergedCell(int cell, int number) {
  AddScore(number);
  GM::GetInstance().AddExp(number);
  AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_2, 1, true);
  TaskData::GetInstance().Add(kTaskClearedToday, 1, true);
  setNumber(cell, 0);
}

void Game1DataLoader::AddScore(int number) {
  m_score = SaturatingAdd(m_score, SaturatingScore(number));
  if (m_score <= m_maxScore) return;
  m_maxScore = m_score;
  AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_5, m_maxScore, false);
  GM::GetInstance().SaveScoreRecord(kGameId, m_maxScore);
}

// ---- Falls and the chain ----

void Game1DataLoader::Down() {
  std::vector<sDropData> moves;
  std::vector<int> refills;
  CompactAndRefill(moves, refills);
  SaveGame();
  DoDropHandle.Invoke(moves, refills);
}

void Game1DataLoader::CompactAndRefill(std::vector<sDropData>& moves, std::vector<int>& refills) {
  for (int col = 0; col < CONSTANT_MAP_COL; ++col) {
    CompactColumn(col, moves);
    RefillColumn(col, refills);
  }
}

// The k-th non-empty cell of the column, counted from the bottom, falls to row k.
void Game1DataLoader::CompactColumn(int col, std::vector<sDropData>& moves) {
  int landing = 0;
  for (int row = 0; row < CONSTANT_MAP_ROW; ++row) {
    const int number = GetNumber(row, col);
    if (IsEmptyCell(number)) continue;
    if (row != landing) {
      setNumber(landing, col, number);
      setNumber(row, col, 0);
      moves.push_back({GetIndex(row, col), GetIndex(landing, col)});
    }
    ++landing;
  }
}

void Game1DataLoader::RefillColumn(int col, std::vector<int>& refills) {
  for (int row = 0; row < CONSTANT_MAP_ROW; ++row) {
    if (!IsEmptyCell(GetNumber(row, col))) continue;
    setNumber(row, col, rd.RangeInclusive(kLowestDraw, kHighestDraw));
    refills.push_back(GetIndex(row, col));
  }
}

void Game1DataLoader::AutoDelete() {
  for (int cell = kCellCount - 1; cell >= 0; --cell) {
    if (IsEmptyCell(GetNumber(cell))) continue;  // holes are not a group (none between falls)
    std::vector<int> group = GetDeletList(cell);
    if (group.size() >= kMergeGroupSize) {
      Delete(group, cell);
      return;
    }
  }
  UseHeart();
}

// ---- Heart ----

void Game1DataLoader::OnRandomHeart(int idx) {
  if (m_heartIndex != -1) return;
  if (rd.RangeInclusive(1, kHeartDrawMax) < kHeartDrawHit) return;
  m_heartIndex = idx;
  OnRandomHeartHandle();
}

void Game1DataLoader::UseHeart() {
  if (m_heartIndex == -1) return;
  std::vector<SortMap> cells;
  cells.reserve(kCellCount);
  for (int index = 0; index < kCellCount; ++index) cells.push_back({index, GetNumber(index)});
  std::ranges::sort(cells, {}, &SortMap::number);
  const int lowest = cells.front().idx;
  AddNumber(lowest, 1);
  // Saved now: when no merge follows, nothing else would save the raised cell.
  SaveGame();
  OnUseHeartHandle(lowest);
}

// ---- Props ----

std::vector<int> Game1DataLoader::Use(int idx) {
  if (m_curPropId < kPropBomb || m_curPropId > kPropStar || !IsCell(idx)) return {};
  GM::GetInstance().ConsumeGEM(Constant::COMMON_CONFIG_PROP[static_cast<size_t>(m_curPropId - 1)]);
  ApplyProp(idx);
  AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_4, 1, true);
  SaveGame();
  return {idx};
}

void Game1DataLoader::ApplyProp(int idx) {
  switch (m_curPropId) {
    case kPropStar:
      AddNumber(idx, kStarBonus);
      PlayEffect(kEffectStar);
      break;
    case kPropHammer:
      setNumber(idx, 0);
      PlayEffect(kEffectHammer);
      break;
    case kPropBomb:
      AddNumber(idx, -1);
      break;
    default:
      break;
  }
}
