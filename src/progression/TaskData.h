// The daily task store: one entry per task of the TTasks table, wiped every day.
//
// Every change is written through to the key-value store at once, raised as
// OnRefreshTaskHandle (where the Add rules say) and re-checks the task dot.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "progression/LocalData.h"

class TaskData {
 public:
  static constexpr int TASK_STATUS_FINISHING = -1;  // the target is still ahead today
  static constexpr int TASK_STATUS_FINISHED = -2;   // the target is reached; claimable
  static constexpr int TASK_STATUS_RECEIVED = -3;   // claimed today

  // Entries by the decimal text of the task ID ("100101", ...).
  std::map<std::string, LocalData> tasks;

  static TaskData& GetInstance();
  // Creates the store if needed and reads it against the TTasks table. Once, at start-up.
  static void Initialize();

  void Read();
  // A copy of the entry; the all-zero record for an id the store does not hold.
  LocalData Get(int type) const;
  bool isFinised(int type) const;
  // Progress: adds `value` to today's value when isMerge, else replaces it.
  void Add(int type, int value, bool isMerge);
  // Claims a reached task; false when nothing was due.
  bool Finish(int type);
  // The daily wipe: every task back to value 0, in progress.
  void Reset();

  // "LocalData_Task_{id}".
  static std::string GetLocalKey(int key);
  // "nil" and every text that is not four integers read as the all-zero record.
  static LocalData ConvertLocalData(std::string_view str);

 private:
  void SetLocalData(int type, int value, int id, int status);
  void Store(const LocalData& entry);
  LocalData GetLocalData(int id) const;
  LocalData* Find(int id);

  static inline std::unique_ptr<TaskData> m_instance;
};
