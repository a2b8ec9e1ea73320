// The profile's operations, each written through to the key-value store at once.
#include "core/GM.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include <spdlog/spdlog.h>

#include "core/AnalyticsSink.h"
#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GlobalEventHandle.h"
#include "core/StoredKeys.h"
#include "core/StoredText.h"
#include "platform/Dates.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"

namespace {

// Keeps the player profile in fields and stored texts, and writes each change through before
// telling listeners about it. Init has to run before the fields reflect the store, because
// LoadLocalData copies balance, level, experience, saved game and skin into them. Scores, skin
// states and skin dates have no field: a setter reads the whole stored list, replaces one part and
// writes the list back. Readers replace a damaged text with usable values, so the code after them
// can index by slot once ValidSlot agrees.
constexpr const char* kNoDate = "-1";
constexpr const char* kScoreListDefault = "0,0,0";
constexpr const char* kSkinDataDefault = "0,1";
constexpr const char* kSkinFreeTimeDefault = "-1,-1";
// SaveScoreRecord reads parts 0 to 2 by index, and kScoreListDefault has to hold this many
// numbers.
constexpr int kScoreListParts = 3;
constexpr int kSkinCount = 2;
constexpr int kLastGameId = 3;
constexpr int kMaxFinishCount = 10;

// The ad-source events sent with every mode answer, in this order.
constexpr std::array<std::pair<const char*, const char*>, 10> kAdSourceEvents = {{
    {"AdSource_Admob", "Pellam"},
    {"AdSource_Unity", "Revenue"},
    {"AdSource_Ironsource", "Revenue"},
    {"AdSource_Applovin", "Revenue"},
    {"AdSource_Mintegral", "Revenue"},
    {"AdSource_Adconlony", "Revenue"},
    {"AdSource_Chartboost", "Revenue"},
    {"AdSource_Vungle", "Revenue"},
    {"AdSource_Facebook", "Revenue"},
    {"AdSource_Pangle", "Revenue"},
}};

platform::KeyValueStore& Store() { return platform::KeyValueStore::Current(); }

// Balances and experience stop at the ends of int instead of wrapping round.
int SaturatingAdd(int a, int b) {
  // The sum is formed in 64 bits because int overflow is undefined: 2147483647 + 5 gives
  // 2147483652 here and is clamped to 2147483647.
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The int under `key`, or `fallback` (reported) when the stored value is below `lowest` or above `highest`.
int ReadIntInRange(const char* key, int defaultValue, int lowest, int highest) {
  const int value = Store().GetInt(key, defaultValue);
  if (value >= lowest && value <= highest) return value;
  StoredText::ReportDamaged(key, std::to_string(value), std::to_string(defaultValue));
  return defaultValue;
}

// Ids count from 1 and lists from 0, so callers subtract 1 after this check. Id 0 has to fail,
// since it would index before the list; id 3 of a three-part list passes and lands on index 2.
bool ValidSlot(int id, size_t count) { return id >= 1 && static_cast<size_t>(id) <= count; }

// A row that asks for no experience would let the level-up loop run for ever: levelling stops there.
bool PassableLevel(const TPlayer& row, int level) {
  if (row.Exp > 0) return true;
  spdlog::warn("player level {} needs {} experience; levelling stops there", level, row.Exp);
  return false;
}

// Counts in local calendar days, not in steps of 24 hours. The day may pass the month's end, as in
// 30 + 3 = 33, and goes to MakeLocal like that.
platform::TimePoint AddDays(platform::TimePoint t, int days) {
  platform::LocalDateTime local = platform::ToLocal(t);
  local.day += days;
  return platform::MakeLocal(local);
}

}  // namespace

// A new instance holds only the field defaults until Init runs. The registered reset also sets the
// mode switch back, because that flag is static and would outlive the instance.
GM& GM::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<GM>();
    platform::Singletons::Register([] {
      m_instance.reset();
      isBpackage1 = true;
    });
  }
  return *m_instance;
}

bool GM::Init() {
  StoredKeys::DefineRules();
  SaveInstallTime();
  LoadLocalData();
  return true;
}

// A store without a balance gives 0 diamonds, replacing the 800 the field starts with. Level, game
// and skin are range-checked; diamonds and experience are taken as stored.
void GM::LoadLocalData() {
  diamond = Store().GetInt(Constant::LOCAL_DATA_DIAMOND, 0);
  lv = ReadIntInRange(Constant::LOCAL_DATA_LEVEL, 1, 1, std::numeric_limits<int>::max());
  exp = Store().GetInt(Constant::LOCAL_DATA_EXP, 0);
  m_gameId = ReadIntInRange(Constant::LOCAL_GAMEID, 0, 0, kLastGameId);
  m_skinID = ReadIntInRange(Constant::LOCALDATA_SKIN_ID, 1, 1, kSkinCount);
}

// Writes today's date only when no readable one is stored, so running it at every start does not
// move the install day.
void GM::SaveInstallTime() {
  const std::string stored = Store().GetString(Constant::LOCAL_DATA_INITTIME, kNoDate);
  if (stored != kNoDate) {
    if (platform::ParseDate(stored)) return;
    StoredText::ReportDamaged(Constant::LOCAL_DATA_INITTIME, stored, kNoDate);
  }
  Store().SetString(Constant::LOCAL_DATA_INITTIME, platform::FormatDate(platform::Clock::Now()));
}

platform::TimePoint GM::GetInstallTime() {
  const std::string stored = Store().GetString(Constant::LOCAL_DATA_INITTIME, kNoDate);
  if (stored == kNoDate) return platform::Clock::Now();
  if (auto date = platform::ParseDate(stored)) return *date;
  StoredText::ReportDamaged(Constant::LOCAL_DATA_INITTIME, stored, kNoDate);
  return platform::Clock::Now();
}

// Without a readable install date GetInstallTime answers the current time, which leaves zero whole
// days and makes the user new.
bool GM::IsNewUser() { return platform::WholeDays(platform::Clock::Now(), GetInstallTime()) == 0; }

// Listeners get the amount asked for, not the real change: at 2147483640, adding 10 stores
// 2147483647 but still announces 10. The result is read after they have run, so it includes any
// change they made to the balance.
int GM::AddDiamond(int value, bool isPlayAni) {
  diamond = SaturatingAdd(diamond, value);
  Store().SetInt(Constant::LOCAL_DATA_DIAMOND, diamond);
  GlobalEventHandle::EmitGetDiamondHandle(value, isPlayAni);
  return diamond;
}

// The balance is not tested here; callers ask isFullGEM first, since spending 80 out of 50 stores
// -30.
void GM::ConsumeGEM(int value) {
  // The smallest int has no positive counterpart, so negating it would overflow; the largest int
  // is added in its place.
  diamond = SaturatingAdd(diamond, value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value);
  Store().SetInt(Constant::LOCAL_DATA_DIAMOND, diamond);
  GlobalEventHandle::EmitConsumeDiamondHandle(value);
}

// Only announces the amount: neither the diamond balance nor the store changes.
void GM::Addmoney(int value, bool isPlayAni) { GlobalEventHandle::EmitGetDiamondHandle2(value, isPlayAni); }

bool GM::AddExp(int value) {
  exp = SaturatingAdd(exp, value);
  // At the top level experience is capped at that row's Exp, so the test further down finds
  // nothing to exceed and returns false.
  if (lv >= Constant::CONSTANT_MAXLV) {
    lv = Constant::CONSTANT_MAXLV;
    const TPlayer* top = Configs::TPlayers.Find(Constant::CONSTANT_MAXLV);
    if (top && exp > top->Exp) exp = top->Exp;
  }
  // Saved and announced before levelling, so an award that gains no level is not lost. A level
  // gain stores the remainder over this value and raises the event again with true.
  Store().SetInt(Constant::LOCAL_DATA_EXP, exp);
  GlobalEventHandle::EmitAddExpHandle(false);

  const TPlayer* row = Configs::TPlayers.Find(lv);
  if (!row || exp <= row->Exp || !PassableLevel(*row, lv)) return false;
  // Reaching Exp exactly is not enough, it must be exceeded. If levels 1 and 2 ask for 100 and
  // 200, 350 experience at level 1 becomes 250 at level 2, then 50 at level 3.
  while (exp > row->Exp) {
    ++lv;
    exp -= row->Exp;
    // lv and exp already hold this step's result, but the store keeps the old level until the loop
    // is done; listeners should read the fields.
    LevelGainedHandle.Invoke();
    // When the table has no row for the new level, the last row found keeps setting the price.
    if (const TPlayer* next = Configs::TPlayers.Find(lv)) row = next;
    if (!PassableLevel(*row, lv)) break;
  }
  Store().SetInt(Constant::LOCAL_DATA_EXP, exp);
  Store().SetInt(Constant::LOCAL_DATA_LEVEL, lv);
  GlobalEventHandle::EmitAddExpHandle(true);
  return true;
}

// Callers keep the value within 0 to 3: LoadLocalData reads anything else as 0.
void GM::SetSavedGameID(int value) {
  m_gameId = value;
  Store().SetInt(Constant::LOCAL_GAMEID, value);
}

std::string GM::GetSavedGameMap() const { return Store().GetString(Constant::LOCAL_OLDGAME, ""); }

std::string GM::GetSavedLife() const { return Store().GetString(Constant::LOCAL_OLDLIFE, ""); }

SavedPosition GM::GetSavedPos() const {
  return {Store().GetFloat(Constant::LOCAL_OLDPOSX, 0.0f), Store().GetFloat(Constant::LOCAL_OLDPOSY, 0.0f)};
}

// Empty texts and kKeepStoredPosition leave their stored parts alone, so a caller can update just
// the life text. An empty map therefore cannot erase a saved one; SetSavedGameID(0) is what makes
// isSavedGame false.
void GM::SaveGame(const std::string& value, const std::string& life, float x, float y) {
  if (!value.empty()) Store().SetString(Constant::LOCAL_OLDGAME, value);
  if (!life.empty()) Store().SetString(Constant::LOCAL_OLDLIFE, life);
  if (x != kKeepStoredPosition) Store().SetFloat(Constant::LOCAL_OLDPOSX, x);
  if (y != kKeepStoredPosition) Store().SetFloat(Constant::LOCAL_OLDPOSY, y);
}

std::vector<int> GM::ReadScoreList(const char* key) {
  const std::string stored = Store().GetString(key, kScoreListDefault);
  if (auto parts = StoredText::ParseInts(stored, kScoreListParts)) {
    // A score below zero is no score: that part reads as 0.
    if (std::all_of(parts->begin(), parts->end(), [](int part) { return part >= 0; })) return *parts;
    StoredText::ReportDamaged(key, stored, "0 for each score below zero");
    // One negative part does not cost the others: "5,-2,7" reads as 5, 0, 7.
    for (int& part : *parts) part = std::max(part, 0);
    return *parts;
  }
  StoredText::ReportDamaged(key, stored, kScoreListDefault);
  return std::vector<int>(kScoreListParts, 0);
}

void GM::WriteScoreList(const char* key, const std::vector<int>& parts) {
  Store().SetString(key, StoredText::JoinInts(parts));
}

// Keeps the latest score even when it is lower, unlike SaveScoreRecord.
void GM::SaveScore(int gameID, int score) {
  std::vector<int> parts = ReadScoreList(Constant::LOCAL_OLDSCORE);
  if (!ValidSlot(gameID, parts.size())) return;
  parts[gameID - 1] = score;
  WriteScoreList(Constant::LOCAL_OLDSCORE, parts);
}

int GM::GetScore(int gameID) {
  const std::vector<int> parts = ReadScoreList(Constant::LOCAL_OLDSCORE);
  return ValidSlot(gameID, parts.size()) ? parts[gameID - 1] : 0;
}

void GM::SaveScoreRecord(int gameID, int score) {
  std::vector<int> parts = ReadScoreList(Constant::LOCAL_RECORD_SCORE);
  // A tie is no record: with "50,0,20" stored, 50 for game 1 returns here without a write or
  // event, while 60 stores "60,0,20" and announces all three.
  if (!ValidSlot(gameID, parts.size()) || parts[gameID - 1] >= score) return;
  parts[gameID - 1] = score;
  WriteScoreList(Constant::LOCAL_RECORD_SCORE, parts);
  GlobalEventHandle::EmitRefreshMaxScoreHandle(
      {std::to_string(parts[0]), std::to_string(parts[1]), std::to_string(parts[2])});
}

int GM::GetScoreRecord(int gameID) {
  const std::vector<int> parts = ReadScoreList(Constant::LOCAL_RECORD_SCORE);
  return ValidSlot(gameID, parts.size()) ? parts[gameID - 1] : 0;
}

int GM::ReadG003Record(const std::string& key) {
  const std::string stored = Store().GetString(key, kNoDate);
  // -1 means no record. A missing key yields the text "-1" and takes this normal path, so only
  // unreadable values and those below -1 are reported.
  if (auto value = StoredText::ParseInt(stored); value && *value >= -1) return *value;
  StoredText::ReportDamaged(key, stored, kNoDate);
  return -1;
}

void GM::SaveG003ScoreRecord(int LvID, int CheckPoint) {
  const std::string key = Constant::LOCAL_G003_RECORD_SCORE + std::to_string(LvID);
  // Checkpoint 0 beats the -1 of an absent record and is stored.
  if (CheckPoint > ReadG003Record(key)) Store().SetString(key, std::to_string(CheckPoint));
}

int GM::GetG003ScoreRecord(int LvID) {
  return ReadG003Record(Constant::LOCAL_G003_RECORD_SCORE + std::to_string(LvID));
}

bool GM::isFirstGame() const { return Store().GetInt(Constant::LOCAL_FIRSTGAME, 0) == 0; }

void GM::SetFristGame() { Store().SetInt(Constant::LOCAL_FIRSTGAME, 1); }

// Counts 0 and 1 both pass, so this stays true after the first SetFirstFinishGame and turns false
// with the second.
bool GM::IsFirstFinishGame() const { return Store().GetInt(Constant::LOCAL_ISFRISTFINISH, 0) < 2; }

void GM::SetFirstFinishGame() {
  const int count = Store().GetInt(Constant::LOCAL_ISFRISTFINISH, 0);
  if (count < kMaxFinishCount) Store().SetInt(Constant::LOCAL_ISFRISTFINISH, count + 1);
}

bool GM::isFirstShare() const { return Store().GetInt(Constant::LOCALDATA_FIRSTSHARE, 0) == 0; }

// Despite the name it writes either state: 0 makes isFirstShare true again, any other value makes
// it false.
void GM::ResetFirstShare(int value) { Store().SetInt(Constant::LOCALDATA_FIRSTSHARE, value); }

bool GM::IsRandomStatus(int value) { return m_random.Range(1, 100) < value; }

// Field and store change before the event, so a listener calling GetLocalSkinID gets the new skin.
void GM::SetLocalSkinID(int id) {
  m_skinID = id;
  Store().SetInt(Constant::LOCALDATA_SKIN_ID, id);
  GlobalEventHandle::DoTransiformSkin.Invoke();
}

std::vector<int> GM::GetSkinData() {
  const std::string stored = Store().GetString(Constant::LOCALDATA_SKIN_DATA, kSkinDataDefault);
  if (auto parts = StoredText::ParseInts(stored, kSkinCount)) return *parts;
  StoredText::ReportDamaged(Constant::LOCALDATA_SKIN_DATA, stored, kSkinDataDefault);
  // Dereferenced without a test: kSkinDataDefault must keep parsing as kSkinCount numbers, so
  // change the two together.
  return *StoredText::ParseInts(kSkinDataDefault, kSkinCount);
}

void GM::SetSkinData(int skinID, int status) {
  std::vector<int> parts = GetSkinData();
  if (!ValidSlot(skinID, parts.size())) return;
  parts[skinID - 1] = status;
  Store().SetString(Constant::LOCALDATA_SKIN_DATA, StoredText::JoinInts(parts));
}

std::vector<platform::TimePoint> GM::ReadSkinFreeTimes() {
  const platform::TimePoint now = platform::Clock::Now();
  const std::string stored = Store().GetString(Constant::LOCALDATA_SKIN_FREE_TIME, kSkinFreeTimeDefault);
  const std::vector<std::string_view> parts = StoredText::Split(stored);
  std::vector<platform::TimePoint> times;
  for (size_t i = 0; i < parts.size() && i < static_cast<size_t>(kSkinCount); ++i) {
    // A skin without a date counts from now, so ResetSkinFreeTime sees its full trial still ahead.
    if (parts[i] == kNoDate) {
      times.push_back(now);
    } else if (auto date = platform::ParseDate(parts[i])) {
      times.push_back(*date);
    } else {
      // One unreadable part leaves the list short, and then both skins fall back to now; parts
      // after the second are ignored.
      break;
    }
  }
  if (times.size() == static_cast<size_t>(kSkinCount)) return times;
  StoredText::ReportDamaged(Constant::LOCALDATA_SKIN_FREE_TIME, stored, kSkinFreeTimeDefault);
  return std::vector<platform::TimePoint>(kSkinCount, now);
}

platform::TimePoint GM::GetSkinFreeTime(int skinID) {
  const std::vector<platform::TimePoint> times = ReadSkinFreeTimes();
  return ValidSlot(skinID, times.size()) ? times[skinID - 1] : platform::Clock::Now();
}

// The whole list is rewritten from what was read, so a "-1" of the other skin is stored as today's
// date.
void GM::SetSkinFreeTime(int skinID, platform::TimePoint time) {
  std::vector<platform::TimePoint> times = ReadSkinFreeTimes();
  if (ValidSlot(skinID, times.size())) times[skinID - 1] = time;
  std::string text;
  for (size_t i = 0; i < times.size(); ++i) {
    if (i > 0) text += ',';
    text += platform::FormatDate(times[i]);
  }
  Store().SetString(Constant::LOCALDATA_SKIN_FREE_TIME, text);
}

void GM::ResetSkinFreeTime() {
  const std::vector<int> skins = GetSkinData();
  const platform::TimePoint now = platform::Clock::Now();
  for (int id = 1; ValidSlot(id, skins.size()); ++id) {
    if (skins[id - 1] != 2) continue;
    const platform::TimePoint trialEnd = AddDays(GetSkinFreeTime(id), kSkinTrialDays);
    // A trial dated the 10th has its end on the 13th: that day the difference is 0 and it goes on,
    // on the 14th it is 1 and the status drops from 2 to 1.
    if (platform::WholeDays(now, trialEnd) <= 0) continue;
    SetSkinData(id, 1);
    // A skin in use whose trial ended is swapped for skin 1, which also raises the skin event.
    if (id == m_skinID) SetLocalSkinID(1);
  }
}

// The flag is set first, so code run by the later steps already reads the new mode. Nothing
// compares it with the old value: each call sends all events again.
void GM::SetIsBpackage1(bool value) {
  isBpackage1 = value;
  GetInstance().SetFristGame();
  spdlog::info("attribution mode {}", value ? "A" : "B");
  AnalyticsSink& sink = AnalyticsSink::Current();
  sink.SendEvent(value ? "A" : "B");
  for (const auto& [name, eventValue] : kAdSourceEvents) sink.SendEvent(name, eventValue);
  ApplyModeHandle.Invoke(value);
}
