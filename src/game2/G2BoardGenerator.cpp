// The Game 2 rules: loading and new games, the next number, landings, merges, compaction, the chain, coin and props.
#include "game2/G2BoardGenerator.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/GM.h"
#include "core/StoredText.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "progression/AchiveData.h"
#include "progression/TaskData.h"

namespace {

constexpr int kGameId = 2;
// While the guide runs every next number is this one.
constexpr int kGuideNumber = 2;
constexpr int kScorePerExponent = 10;
constexpr int kExpPerExponent = 2;
// Only numbers above this one celebrate a new all-time highest.
constexpr int kCelebratedNumber = 64;
constexpr int kTaskClearedToday = 100101;
constexpr int kTaskHighestToday = 100104;
// A coin follows a stable board when a draw of 1 to 99 is 70 or more: 30 in 99.
constexpr int kCoinDrawMax = 99;
constexpr int kCoinDrawHit = 70;
// The draw of the next number repeats while the table gives 0; a table that only ever
// gives 0 would make that loop endless, so it gives up after this many draws.
constexpr int kMaxNumberDraws = 100;
constexpr int kClearedRowBand = 3;
// Long saved texts are cut in the log line.
constexpr size_t kLoggedTextLength = 120;

int SaturatingAdd(int a, int64_t b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsEmptyCell(int number) { return number == 0; }
bool IsPowerOfTwo(int number) { return number > 0 && std::has_single_bit(static_cast<unsigned>(number)); }
bool IsBoardNumber(int number) { return IsEmptyCell(number) || IsPowerOfTwo(number); }

// The exponent of a power of two (the floor of log2 for any other positive number).
int Exponent(int number) {
  return number > 0 ? static_cast<int>(std::bit_width(static_cast<unsigned>(number))) - 1 : 0;
}

// A group of s cells doubles its target s - floor(s / 2) times, up to the largest number.
int Multiplied(int number, size_t groupSize) {
  const size_t doublings = groupSize - groupSize / 2;
  for (size_t i = 0; i < doublings && number <= G2BoardGenerator::kLargestNumber / 2; ++i) number *= 2;
  return number;
}

// A saved board: at least 35 decimal parts (the first 35 are the cells, index 0 first),
// each 0 or a power of two.
std::optional<std::vector<int>> ParseBoard(std::string_view text) {
  auto numbers = StoredText::ParseInts(text, G2BoardGenerator::kCellCount);
  if (!numbers || !std::ranges::all_of(*numbers, IsBoardNumber)) return std::nullopt;
  return numbers;
}

// Saved life slots: up to five decimal parts (missing slots are 0) with the next number,
// a power of two, in slot 2 and nothing in the others.
std::optional<G2BoardGenerator::BloodSlots> ParseLives(std::string_view text) {
  const std::vector<std::string_view> parts = StoredText::Split(text);
  G2BoardGenerator::BloodSlots slots{};
  for (size_t i = 0; i < parts.size() && i < slots.size(); ++i) {
    const std::optional<int> number = StoredText::ParseInt(parts[i]);
    if (!number) return std::nullopt;
    slots[i] = *number;
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    const bool valid = i == G2BoardGenerator::kNextNumberSlot ? IsPowerOfTwo(slots[i]) : slots[i] == 0;
    if (!valid) return std::nullopt;
  }
  return slots;
}

std::string_view Cut(std::string_view text) { return text.substr(0, kLoggedTextLength); }

platform::KeyValueStore& Store() { return platform::KeyValueStore::Current(); }

bool GuideFinished() { return Store().GetInt(Constant::LOCALDATA_GUIDEKEY_02, 0) == 1; }

}  // namespace

G2BoardGenerator& G2BoardGenerator::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<G2BoardGenerator>();
    platform::Singletons::Register([] { m_instance.reset(); });
  }
  return *m_instance;
}

// ---- Loading and new games ----

void G2BoardGenerator::Start() {
  GM& gm = GM::GetInstance();
  m_score = gm.GetScore(kGameId);
  m_maxScore = gm.GetScoreRecord(kGameId);
  m_isFinishGuide = GuideFinished();
  ClearMap();
  if (!gm.isSavedGame() || !m_isFinishGuide) {
    NewBoard();
    FillLife();
  } else if (LoadMapData()) {
    LoadBlood();
  } else {
    ResetGame();
    return;
  }
  SaveGame();
  gm.SetSavedGameID(kGameId);
}

void G2BoardGenerator::StartNewGame() {
  ResetGame();
  DoRefreshHandle.Invoke();
}

void G2BoardGenerator::ResetGame() {
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(kGameId);
  gm.ResetToNewGame();
  m_isGameOver = false;
  m_isStart = false;
  m_isPuase = false;
  m_coinIndex = -1;
  m_score = 0;
  m_isFinishGuide = GuideFinished();
  m_maxScore = gm.GetScoreRecord(kGameId);
  ClearMap();
  NewBoard();
  FillLife();
  SaveGame();
}

void G2BoardGenerator::ClearMap() {
  for (auto& row : map) row.fill(0);
}

// A new board also starts at the top again: the stored sinking offset goes back to (0, 0).
void G2BoardGenerator::NewBoard() {
  rd = platform::Random();
  GM::GetInstance().SaveGame("", "", 0.0f, 0.0f);
}

bool G2BoardGenerator::LoadMapData() {
  const std::string text = GM::GetInstance().GetSavedGameMap();
  const std::optional<std::vector<int>> numbers = ParseBoard(text);
  if (!numbers) {
    spdlog::warn("saved Game 2 board \"{}\" is not 35 numbers of 0 or powers of two; starting a new game", Cut(text));
    return false;
  }
  for (int index = 0; index < kCellCount; ++index) setNumber(index, (*numbers)[static_cast<size_t>(index)]);
  // A game closed during a merge animation was saved before its compaction: pack the
  // columns now, so that the numbers hang from the top again as the next shot expects.
  std::vector<sDropData> moves;
  for (int col = 0; col < CONSTANT_MAP_COL; ++col) CompactColumn(col, moves);
  if (!moves.empty()) spdlog::info("saved Game 2 board had {} cells below a gap; packed them", moves.size());
  return true;
}

void G2BoardGenerator::LoadBlood() {
  const std::string text = GM::GetInstance().GetSavedLife();
  if (const std::optional<BloodSlots> slots = ParseLives(text)) {
    bloodList = *slots;
    return;
  }
  spdlog::warn("saved Game 2 next number \"{}\" is not a power of two in slot 2; drawing a new one", Cut(text));
  FillLife();
}

void G2BoardGenerator::SaveGame() {
  GM& gm = GM::GetInstance();
  gm.SaveGame(BoardText(), StoredText::JoinInts(bloodList), GM::kKeepStoredPosition, GM::kKeepStoredPosition);
  gm.SaveScore(kGameId, m_score);
}

std::string G2BoardGenerator::BoardText() const {
  std::string text;
  text.reserve(3 * kCellCount);
  for (int index = 0; index < kCellCount; ++index) {
    if (index > 0) text += ',';
    fmt::format_to(std::back_inserter(text), "{}", GetNumber(index));
  }
  return text;
}

void G2BoardGenerator::FinishGuide() {
  m_isFinishGuide = true;
  Store().SetInt(Constant::LOCALDATA_GUIDEKEY_02, 1);
}

// ---- Board geometry and cells ----

int G2BoardGenerator::GetLeftIdx(int row, int col) { return col > 0 ? GetIndex(row, col) - 1 : -1; }

int G2BoardGenerator::GetRightIdx(int row, int col) {
  return col < CONSTANT_MAP_COL - 1 ? GetIndex(row, col) + 1 : -1;
}

int G2BoardGenerator::GetDownIdx(int row, int col) { return row > 0 ? GetIndex(row, col) - CONSTANT_MAP_COL : -1; }

int G2BoardGenerator::GetUpIdx(int row, int col) {
  return row < kTopRow ? GetIndex(row, col) + CONSTANT_MAP_COL : -1;
}

int G2BoardGenerator::GetNumber(int row, int col) const {
  if (row < 0 || row >= CONSTANT_MAP_ROW || col < 0 || col >= CONSTANT_MAP_COL) return 0;
  return map[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

int G2BoardGenerator::GetNumber(int index) const { return IsCell(index) ? GetNumber(GetRow(index), GetCol(index)) : 0; }

void G2BoardGenerator::setNumber(int row, int col, int value) {
  if (row < 0 || row >= CONSTANT_MAP_ROW || col < 0 || col >= CONSTANT_MAP_COL) return;
  map[static_cast<size_t>(row)][static_cast<size_t>(col)] = value;
}

void G2BoardGenerator::setNumber(int index, int value) {
  if (IsCell(index)) setNumber(GetRow(index), GetCol(index), value);
}

void G2BoardGenerator::AddNumber(int index, int value) {
  if (IsCell(index)) AddNumber(GetRow(index), GetCol(index), value);
}

void G2BoardGenerator::AddNumber(int row, int col, int value) {
  setNumber(row, col, std::max(0, SaturatingAdd(GetNumber(row, col), value)));
}

int G2BoardGenerator::GetMapMaxNumber() const {
  int highest = 1;
  for (const auto& row : map) highest = std::max(highest, *std::ranges::max_element(row));
  return highest;
}

// ---- The next number ----

int G2BoardGenerator::RandomBlood() {
  std::vector<std::pair<int, int>> runningSums;  // each record's number with the sum of the weights up to it
  int total = 0;
  for (const auto& [key, record] : Configs::TLifes2) {
    total = SaturatingAdd(total, record.Percent);
    runningSums.emplace_back(record.Number, total);
  }
  if (total < 1) return 0;
  const int r = rd.RangeInclusive(1, total);
  for (const auto& [number, sum] : runningSums) {
    if (sum >= r) return number;
  }
  return 0;
}

int G2BoardGenerator::DrawNextNumber() {
  for (int draw = 0; draw < kMaxNumberDraws; ++draw) {
    if (const int number = RandomBlood(); number != 0) return number;
  }
  spdlog::warn("the Game 2 number table gave no number in {} draws; the next number is {}", kMaxNumberDraws,
               kGuideNumber);
  return kGuideNumber;
}

void G2BoardGenerator::FillLife() {
  bloodList.fill(0);
  AddLife();
}

int G2BoardGenerator::AddLife() {
  bloodList[kNextNumberSlot] = m_isFinishGuide ? DrawNextNumber() : kGuideNumber;
  return kNextNumberSlot;
}

// ---- Landing and merging ----

int G2BoardGenerator::LandingIndex(int col) const {
  for (int row = kTopRow; row >= 0; --row) {
    if (IsEmptyCell(GetNumber(row, col))) return GetIndex(row, col);
  }
  return -1;
}

int G2BoardGenerator::AddBock(int col) {
  if (col < 0 || col >= CONSTANT_MAP_COL) return -1;
  const int landing = LandingIndex(col);
  if (landing < 0) return -1;
  setNumber(landing, GetBlood());
  return GetRow(landing);
}

std::vector<int> G2BoardGenerator::GetDeletList(int idx) const {
  if (!IsCell(idx) || IsEmptyCell(GetNumber(idx))) return {};
  std::vector<int> group;
  CollectGroup(idx, group);
  return group;
}

void G2BoardGenerator::CollectGroup(int idx, std::vector<int>& group) const {
  group.push_back(idx);
  const int row = GetRow(idx);
  const int col = GetCol(idx);
  for (const int next : {GetLeftIdx(row, col), GetRightIdx(row, col), GetDownIdx(row, col), GetUpIdx(row, col)}) {
    if (next == -1 || GetNumber(next) != GetNumber(idx) || std::ranges::find(group, next) != group.end()) continue;
    CollectGroup(next, group);
  }
}

void G2BoardGenerator::Delete(int index) {
  if (IsEmptyCell(GetNumber(index))) {
    Down();
    return;
  }
  Delete(GetDeletList(index), index);
}

void G2BoardGenerator::Delete(const std::vector<int>& list, int index) {
  if (list.size() < kMergeGroupSize) {
    SaveGame();
    DoNullDelete.Invoke();
    return;
  }
  isPlaying = true;
  const int number = Multiplied(GetNumber(index), list.size());
  setNumber(index, number);
  for (const int cell : list) {
    if (cell == index) {
      RaiseHighestNumber(number);
    } else {
      ClearMergedCell(cell);
    }
  }
  SaveGame();
  DoDeleteHandle.Invoke(list, index);
}

// The merge target's new number counts towards today's and the all-time highest number.
void G2BoardGenerator::RaiseHighestNumber(int number) {
  TaskData& tasks = TaskData::GetInstance();
  if (tasks.Get(kTaskHighestToday).value < number) tasks.Add(kTaskHighestToday, number, false);
  AchiveData& achives = AchiveData::GetInstance();
  if (achives.Get(Constant::CONSATNT_ACHIVE_TYPE_6).value >= number) return;
  achives.Add(Constant::CONSATNT_ACHIVE_TYPE_6, number, false);
  if (number > kCelebratedNumber) DoCompMaxNumber.Invoke(number);
}

void G2BoardGenerator::ClearMergedCell(int cell) {
  const int k = Exponent(GetNumber(cell));
  AddScore(k);
  GM::GetInstance().AddExp(kExpPerExponent * k);
  AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_2, 1, true);
  TaskData::GetInstance().Add(kTaskClearedToday, 1, true);
  setNumber(cell, 0);
}

void G2BoardGenerator::AddScore(int k) {
  m_score = SaturatingAdd(m_score, int64_t{kScorePerExponent} * k);
  if (m_score <= m_maxScore) return;
  m_maxScore = m_score;
  AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_5, m_maxScore, false);
  GM::GetInstance().SaveScoreRecord(kGameId, m_maxScore);
}

// ---- Compaction and the chain ----

void G2BoardGenerator::Down() {
  std::vector<sDropData> moves;
  for (int col = 0; col < CONSTANT_MAP_COL; ++col) CompactColumn(col, moves);
  SaveGame();
  const std::vector<int> noNewCells;
  DoDropHandle.Invoke(moves, noNewCells);
}

// The i-th number of the column, counted from the top, moves up to row 6 - i.
void G2BoardGenerator::CompactColumn(int col, std::vector<sDropData>& moves) {
  int target = kTopRow;
  for (int row = kTopRow; row >= 0; --row) {
    const int number = GetNumber(row, col);
    if (IsEmptyCell(number)) continue;
    if (row != target) {
      setNumber(row, col, 0);
      setNumber(target, col, number);
      moves.push_back({GetIndex(row, col), GetIndex(target, col)});
    }
    --target;
  }
}

void G2BoardGenerator::AutoDelete() {
  for (int cell = kCellCount - 1; cell >= 0; --cell) {
    const std::vector<int> group = GetDeletList(cell);
    if (group.size() >= kMergeGroupSize) {
      Delete(group, cell);
      return;
    }
  }
  RandomCoinPosition();
}

void G2BoardGenerator::RandomCoinPosition() {
  if (m_coinIndex >= 0) return;
  if (rd.RangeInclusive(1, kCoinDrawMax) < kCoinDrawHit) return;
  std::vector<int> candidates;
  for (int col = 0; col < CONSTANT_MAP_COL; ++col) {
    if (const int landing = LandingIndex(col); landing >= 0) candidates.push_back(landing);
  }
  if (candidates.empty()) return;
  m_coinIndex = candidates[static_cast<size_t>(rd.Range(0, static_cast<int>(candidates.size())))];
  OnRandomCoinHandle();
}

// ---- Props ----

std::vector<int> G2BoardGenerator::Use(int idx, int id) {
  std::vector<int> cleared;
  if (IsCell(idx)) {
    switch (id) {
      case kPropClearCell:
        cleared = {idx};
        break;
      case kPropClearRows:
        cleared = RowBand(idx);
        break;
      case kPropClearNumber:
        cleared = CellsHolding(GetNumber(idx));
        break;
      default:
        break;
    }
  }
  for (const int cell : cleared) setNumber(cell, 0);
  SaveGame();
  return cleared;
}

// The row of `idx` and the two above it (fewer at the top), row by row, left to right.
std::vector<int> G2BoardGenerator::RowBand(int idx) const {
  std::vector<int> cells;
  const int firstRow = GetRow(idx);
  const int lastRow = std::min(firstRow + kClearedRowBand - 1, kTopRow);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = 0; col < CONSTANT_MAP_COL; ++col) cells.push_back(GetIndex(row, col));
  }
  return cells;
}

// Every cell holding `number`, column by column, each from the bottom up.
std::vector<int> G2BoardGenerator::CellsHolding(int number) const {
  std::vector<int> cells;
  for (int col = 0; col < CONSTANT_MAP_COL; ++col) {
    for (int row = 0; row < CONSTANT_MAP_ROW; ++row) {
      if (GetNumber(row, col) == number) cells.push_back(GetIndex(row, col));
    }
  }
  return cells;
}
