// A fixture for the progress stores: the shipped achievement and task tables, and a record
// of every refresh event with what the store held and what the dots showed at that moment.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/GlobalEventHandle.h"
#include "progression/AchiveData.h"
#include "progression/DotManager.h"
#include "progression/TaskData.h"
#include "support/TestSupport.h"

struct RefreshSeen {
  int id;
  std::string stored;  // the entry's stored text when the event was raised
  bool dot;            // the store's dot when the event was raised

  bool operator==(const RefreshSeen&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RefreshSeen& seen) {
  return out << "{" << seen.id << ", \"" << seen.stored << "\", " << (seen.dot ? "dot" : "no dot") << "}";
}

class ProgressFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Configs::LoadAchives();
    Configs::LoadTasks();
    GlobalEventHandle::OnRefreshAchiveHandle += Callback<int>(this, [this](int type) {
      achiveEvents.push_back(
          {type, Stored(AchiveData::GetLocalKey(type)), DotManager::GetInstance().IsAchiveDotShown()});
    });
    GlobalEventHandle::OnRefreshTaskHandle += Callback<int>(this, [this](int id) {
      taskEvents.push_back({id, Stored(TaskData::GetLocalKey(id)), DotManager::GetInstance().IsTaskDotShown()});
    });
  }

  static std::string Stored(const std::string& key) { return testsupport::Store().GetString(key, "nil"); }
  static std::string StoredAchive(int type) { return Stored(AchiveData::GetLocalKey(type)); }
  static std::string StoredTask(int id) { return Stored(TaskData::GetLocalKey(id)); }

  std::vector<RefreshSeen> achiveEvents;
  std::vector<RefreshSeen> taskEvents;
};
