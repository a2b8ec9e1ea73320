// The achievement store: reading the chains, reporting progress, claiming tiers.
#include "progression/AchiveData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/StoredText.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "progression/DotManager.h"

namespace {

// Keeps one record per achievement kind in memory and writes changes through to the key-value
// store as four integers. Read restores each kind's record or starts it on the first tier, and
// must run before progress is added, because Add ignores a kind without a record. Reaching the
// target turns FINISHING into FINISHED; a claim then moves the record to the next tier, or to
// RECEIVED at the end of the chain. Claims leave the value alone, so it counts across the whole
// chain.
constexpr const char* kNothingStored = "nil";
constexpr size_t kStoredNumbers = 4;

// Kind 1 counts levels, and every player starts at level 1.
int InitialValue(int type) { return type == Constant::CONSATNT_ACHIVE_TYPE_1 ? 1 : 0; }

bool IsStatus(int status) {
  return status == AchiveData::ACHIVE_STATUS_FINISHING || status == AchiveData::ACHIVE_STATUS_FINISHED ||
         status == AchiveData::ACHIVE_STATUS_RECEIVED;
}

// Progress stops at the ends of int instead of wrapping round.
int SaturatingAdd(int a, int b) {
  // Summed in 64 bits because int overflow is undefined: 2147483647 + 1 gives 2147483648 here and
  // is clamped back to 2147483647.
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The status on reaching tier `tier` with progress `value`.
int StatusAt(const TAchive& tier, int value) {
  return value < tier.Value ? AchiveData::ACHIVE_STATUS_FINISHING : AchiveData::ACHIVE_STATUS_FINISHED;
}

// The first tier of every kind in table order, sorted by kind.
std::vector<TAchive> ChainHeads() {
  std::vector<TAchive> heads;
  for (const auto& entry : Configs::TAchives) {
    const TAchive& row = entry.second;
    // The first row met stands for its kind, so the table has to list a chain's starting tier
    // before its other tiers.
    const bool seen = std::any_of(heads.begin(), heads.end(), [&row](const TAchive& h) { return h.Type == row.Type; });
    if (!seen) heads.push_back(row);
  }
  std::stable_sort(heads.begin(), heads.end(), [](const TAchive& a, const TAchive& b) { return a.Type < b.Type; });
  return heads;
}

// A stored entry that parses but cannot belong to kind `type`: another kind, a tier of
// another chain, or a status that does not exist.
bool BelongsTo(const LocalData& entry, int type) {
  const TAchive* tier = Configs::TAchives.Find(entry.key);
  // The tier pointer is tested before its Type is read, since the stored key may name a row the
  // table does not hold.
  return entry.type == type && tier && tier->Type == type && IsStatus(entry.status);
}

void OnLevelGained() { AchiveData::GetInstance().Add(Constant::CONSATNT_ACHIVE_TYPE_1, 1, true); }

}  // namespace

AchiveData& AchiveData::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<AchiveData>();
    // After this reset the next GetInstance builds a store without entries, which stays empty
    // until Read runs.
    platform::Singletons::Register([] { m_instance.reset(); });
  }
  return *m_instance;
}

void AchiveData::Initialize() {
  GetInstance().Read();
  // Removing first keeps one subscription when Initialize runs again; with two, each level gained
  // would count twice.
  GM::LevelGainedHandle -= Callback<>(&OnLevelGained);
  GM::LevelGainedHandle += Callback<>(&OnLevelGained);
}

void AchiveData::Read() {
  for (const TAchive& head : ChainHeads()) {
    const LocalData stored = GetLocalData(head.Type);
    // Type 0 marks the empty record that GetLocalData returns for absent or unusable text; the
    // kind then starts over, and SetLocalData writes the new record at once.
    if (stored.type == 0) {
      SetLocalData(head.Type, InitialValue(head.Type), head.ID, ACHIVE_STATUS_FINISHING);
      continue;
    }
    // The entry has to be in the map before Update, which looks it up there.
    achives[std::to_string(head.Type)] = stored;
    Update(head.Type);
  }
}

LocalData AchiveData::Get(int type) const {
  auto it = achives.find(std::to_string(type));
  return it == achives.end() ? LocalData{} : it->second;
}

bool AchiveData::isFinised(int type) const { return Get(type).status == ACHIVE_STATUS_FINISHED; }

void AchiveData::Add(int type, int value, bool isMerge) {
  LocalData* entry = Find(type);
  if (!entry) return;
  // Adding 3 to a stored 5 gives 8 with isMerge and 3 without. The value also changes on a
  // FINISHED or RECEIVED entry, so progress made before a claim counts towards the next tier.
  entry->value = isMerge ? SaturatingAdd(entry->value, value) : value;
  Store(*entry);
  GlobalEventHandle::EmitRefreshAchiveHandle(type);
  DotManager::GetInstance().CheckAchiev();

  if (entry->status != ACHIVE_STATUS_FINISHING) return;
  const TAchive* tier = Configs::TAchives.Find(entry->key);
  if (tier && entry->value >= tier->Value) entry->status = ACHIVE_STATUS_FINISHED;
  Store(*entry);
  GlobalEventHandle::EmitRefreshAchiveHandle(type);
}

// Moves the record but pays nothing; the caller pays when this returns true. A second call
// straight after returns false, unless the carried-over value already reaches the next tier too.
bool AchiveData::Finish(int type) {
  LocalData* entry = Find(type);
  if (!entry || entry->status != ACHIVE_STATUS_FINISHED) return false;
  const TAchive* tier = Configs::TAchives.Find(entry->key);
  if (!tier) {
    spdlog::warn("achievement {} is on tier {}, which the table does not hold; nothing to claim", type, entry->key);
    return false;
  }
  const TAchive* next = tier->Next != 0 ? Configs::TAchives.Find(tier->Next) : nullptr;
  if (tier->Next != 0 && !next) {
    // Claimed as the end of the chain for now; Update moves on once the tier exists.
    spdlog::warn("achievement tier {} names next tier {}, which the table does not hold", tier->ID, tier->Next);
  }
  if (next) {
    entry->key = next->ID;
    // With a value of 12, a next target of 10 is claimable at once, while a target of 20 starts as
    // FINISHING.
    entry->status = StatusAt(*next, entry->value);
  } else {
    // The key stays on the claimed tier, because Update looks for a successor from there.
    entry->status = ACHIVE_STATUS_RECEIVED;
  }
  Store(*entry);
  DotManager::GetInstance().CheckAchiev();
  return true;
}

// One step is enough: the new status is FINISHING or FINISHED, so later tiers are reached through
// Finish. A record claimed at value 50 whose tier now leads to a target of 40 becomes claimable
// straight away.
void AchiveData::Update(int type) {
  LocalData* entry = Find(type);
  if (!entry || entry->status != ACHIVE_STATUS_RECEIVED) return;
  const TAchive* tier = Configs::TAchives.Find(entry->key);
  if (!tier || tier->Next == 0) return;
  const TAchive* next = Configs::TAchives.Find(tier->Next);
  if (!next) return;
  entry->key = next->ID;
  entry->status = StatusAt(*next, entry->value);
  Store(*entry);
}

std::string AchiveData::GetLocalKey(int key) { return std::string(Constant::LOCAL_ACHIVE) + "_" + std::to_string(key); }

LocalData AchiveData::ConvertLocalData(std::string_view str) {
  if (str == kNothingStored) return {};
  const auto numbers = StoredText::ParseInts(str, kStoredNumbers);
  if (!numbers) return {};
  // The numbers are taken by position, so this order and the one in Store have to change together.
  return {(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

void AchiveData::SetLocalData(int type, int value, int id, int status) {
  const LocalData entry{type, value, id, status};
  achives[std::to_string(type)] = entry;
  Store(entry);
}

void AchiveData::Store(const LocalData& entry) {
  platform::KeyValueStore::Current().SetString(
      GetLocalKey(entry.type), StoredText::JoinInts(std::array<int, 4>{entry.type, entry.value, entry.key, entry.status}));
}

// The stored entry of `type`; a text that is damaged, or names another kind, reads as "nil".
LocalData AchiveData::GetLocalData(int type) const {
  const std::string key = GetLocalKey(type);
  const std::string text = platform::KeyValueStore::Current().GetString(key, kNothingStored);
  if (text == kNothingStored) return {};
  const LocalData entry = ConvertLocalData(text);
  // A zero type has two causes, and the second parse tells them apart: four readable integers
  // beginning with 0 count as an empty record and return without a report, while unreadable text
  // goes on to be reported.
  if (entry.type == 0 && StoredText::ParseInts(text, kStoredNumbers)) return {};
  if (BelongsTo(entry, type)) return entry;
  StoredText::ReportDamaged(key, text, kNothingStored);
  return {};
}

// Callers edit the entry in place through this pointer and then call Store themselves. Inserting
// other kinds does not invalidate it, as std::map does not move its elements.
LocalData* AchiveData::Find(int type) {
  auto it = achives.find(std::to_string(type));
  return it == achives.end() ? nullptr : &it->second;
}
