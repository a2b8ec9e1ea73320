// The two attention-dot checks over the achievement and task stores.
#include "progression/DotManager.h"

#include <array>

#include "core/Constant.h"
#include "platform/Singletons.h"
#include "progression/AchiveData.h"
#include "progression/TaskData.h"

namespace {

// Turns the claimable states of the achievement and task stores into two dots. Each check stops at
// the first claimable entry in its list, so a kind or task missing from these lists cannot light a
// dot. The flags hold the last announced state, and an event is raised only when one flips.
constexpr std::array<int, 6> kAchiveTypes = {Constant::CONSATNT_ACHIVE_TYPE_1, Constant::CONSATNT_ACHIVE_TYPE_2,
                                             Constant::CONSATNT_ACHIVE_TYPE_3, Constant::CONSATNT_ACHIVE_TYPE_4,
                                             Constant::CONSATNT_ACHIVE_TYPE_5, Constant::CONSATNT_ACHIVE_TYPE_6};
constexpr std::array<int, 5> kTaskIds = {100101, 100102, 100103, 100104, 100105};

}  // namespace

DotManager& DotManager::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<DotManager>();
    platform::Singletons::Register([] { m_instance.reset(); });
  }
  return *m_instance;
}

void DotManager::CheckAchiev() {
  const AchiveData& store = AchiveData::GetInstance();
  bool shown = false;
  for (int type : kAchiveTypes) {
    if (store.isFinised(type)) {
      shown = true;
      break;
    }
  }
  SetDot(m_achiveDot, shown, AchiveDotHandle);
}

void DotManager::CheckTask() {
  const TaskData& store = TaskData::GetInstance();
  bool shown = false;
  for (int id : kTaskIds) {
    if (store.isFinised(id)) {
      shown = true;
      break;
    }
  }
  SetDot(m_taskDot, shown, TaskDotHandle);
}

void DotManager::Check() {
  CheckAchiev();
  CheckTask();
}

void DotManager::SetDot(bool& dot, bool shown, const EventSlot<bool>& handle) {
  // With an entry claimable, the first check flips the flag and raises the event; a second check
  // returns here.
  if (dot == shown) return;
  // Set before the call, so a listener that reads the flag or starts another check already finds
  // the new state.
  dot = shown;
  handle.Invoke(shown);
}
