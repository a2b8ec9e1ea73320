// The daily task store: reading the task list, reporting progress, claiming, the daily wipe.
#include "progression/TaskData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GlobalEventHandle.h"
#include "core/StoredText.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "progression/DotManager.h"

namespace {

// Holds the tasks in a map and mirrors each one as four joined integers in the key-value store.
// Read fills the map from the store and enters a fresh record where nothing usable is stored. Add
// and Finish edit the map entries in place and write them back: Add moves a task from FINISHING to
// FINISHED at its target, Finish moves it on to RECEIVED, and Reset starts over. Ids outside the
// map are ignored, so Read has to run before progress can count.
constexpr const char* kNothingStored = "nil";
constexpr size_t kStoredNumbers = 4;
// Marks a real task record; type 0 is left to mean an absent one, which is what Read tests.
constexpr int kTaskType = -1;

bool IsStatus(int status) {
  return status == TaskData::TASK_STATUS_FINISHING || status == TaskData::TASK_STATUS_FINISHED ||
         status == TaskData::TASK_STATUS_RECEIVED;
}

// Progress stops at the ends of int instead of wrapping round.
int SaturatingAdd(int a, int b) {
  // Added in 64 bits the sum cannot overflow: with 32-bit int, 2147483647 + 1 is clamped back to
  // 2147483647.
  const int64_t sum = int64_t{a} + int64_t{b};
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Every task ID of the table once, ascending.
std::vector<int> TaskIds() {
  std::vector<int> ids;
  for (const auto& [key, row] : Configs::TTasks) {
    if (std::find(ids.begin(), ids.end(), row.ID) == ids.end()) ids.push_back(row.ID);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

TaskData& TaskData::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<TaskData>();
    platform::Singletons::Register([] { m_instance.reset(); });
  }
  return *m_instance;
}

void TaskData::Initialize() { GetInstance().Read(); }

void TaskData::Read() {
  for (int id : TaskIds()) {
    const LocalData stored = GetLocalData(id);
    if (stored.type == 0) {
      SetLocalData(kTaskType, 0, id, TASK_STATUS_FINISHING);
      continue;
    }
    tasks[std::to_string(id)] = stored;
  }
}

LocalData TaskData::Get(int type) const {
  auto it = tasks.find(std::to_string(type));
  return it == tasks.end() ? LocalData{} : it->second;
}

bool TaskData::isFinised(int type) const { return Get(type).status == TASK_STATUS_FINISHED; }

void TaskData::Add(int type, int value, bool isMerge) {
  LocalData* entry = Find(type);
  if (!entry) return;
  entry->value = isMerge ? SaturatingAdd(entry->value, value) : value;
  Store(*entry);
  GlobalEventHandle::EmitRefreshTaskHandle(type);

  // Later progress still changes the value of a finished or claimed task but never its status.
  if (entry->status != TASK_STATUS_FINISHING) return;
  const TTask* task = Configs::TTasks.Find(entry->key);
  // With a target of 3, a value of 2 plus a merged 1 gives 3 and the task becomes claimable.
  if (task && entry->value >= task->Value) entry->status = TASK_STATUS_FINISHED;
  Store(*entry);
  DotManager::GetInstance().CheckTask();
  GlobalEventHandle::EmitRefreshTaskHandle(type);
}

bool TaskData::Finish(int type) {
  LocalData* entry = Find(type);
  if (!entry || entry->status != TASK_STATUS_FINISHED) return false;
  const TTask* task = Configs::TTasks.Find(entry->key);
  // An Add without isMerge can lower the value of a finished task, so the target is checked again
  // before the claim.
  if (!task || entry->value < task->Value) return false;
  entry->status = TASK_STATUS_RECEIVED;
  Store(*entry);
  DotManager::GetInstance().CheckTask();
  return true;
}

void TaskData::Reset() {
  // This ends every pointer handed out by Find; Read then rebuilds the map from the fresh records.
  tasks.clear();
  for (const auto& [key, row] : Configs::TTasks) Store({kTaskType, 0, row.ID, TASK_STATUS_FINISHING});
  Read();
}

std::string TaskData::GetLocalKey(int key) { return std::string(Constant::LOCAL_TASK) + "_" + std::to_string(key); }

LocalData TaskData::ConvertLocalData(std::string_view str) {
  if (str == kNothingStored) return {};
  const auto numbers = StoredText::ParseInts(str, kStoredNumbers);
  if (!numbers) return {};
  return {(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

void TaskData::SetLocalData(int type, int value, int id, int status) {
  const LocalData entry{type, value, id, status};
  tasks[std::to_string(id)] = entry;
  Store(entry);
}

void TaskData::Store(const LocalData& entry) {
  platform::KeyValueStore::Current().SetString(
      GetLocalKey(entry.key), StoredText::JoinInts(std::array<int, 4>{entry.type, entry.value, entry.key, entry.status}));
}

// The stored entry of task `id`; a text that is damaged, or is not this task's, reads as "nil".
LocalData TaskData::GetLocalData(int id) const {
  const std::string key = GetLocalKey(id);
  const std::string text = platform::KeyValueStore::Current().GetString(key, kNothingStored);
  if (text == kNothingStored) return {};
  const LocalData entry = ConvertLocalData(text);
  if (entry.type == kTaskType && entry.key == id && IsStatus(entry.status)) return entry;
  // Unreadable text also converts to type 0, so the second parse tells it apart from four real
  // integers starting with 0. Those count as absent without a damage report.
  if (entry.type == 0 && StoredText::ParseInts(text, kStoredNumbers)) return {};
  StoredText::ReportDamaged(key, text, kNothingStored);
  return {};
}

LocalData* TaskData::Find(int id) {
  auto it = tasks.find(std::to_string(id));
  return it == tasks.end() ? nullptr : &it->second;
}
