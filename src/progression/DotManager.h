// The main menu's attention dots: whether the achievement and the task button show one.
//
// The checks run whether or not the menu exists yet; the menu's view reads the two flags
// when it starts and follows their change listeners from then on.
#pragma once

#include <memory>

#include "core/EventSlot.h"

class DotManager {
 public:
  // Raised with the new state when a dot goes on or off (not when a check keeps it).
  EventSlot<bool> AchiveDotHandle;
  EventSlot<bool> TaskDotHandle;

  static DotManager& GetInstance();

  // On as soon as one of the kinds 1 to 6 (in that order) is claimable, else off.
  void CheckAchiev();
  // On as soon as one of the tasks 100101 to 100105 (in that order) is claimable, else off.
  void CheckTask();
  void Check();

  bool IsAchiveDotShown() const { return m_achiveDot; }
  bool IsTaskDotShown() const { return m_taskDot; }

 private:
  static void SetDot(bool& dot, bool shown, const EventSlot<bool>& handle);

  bool m_achiveDot = false;
  bool m_taskDot = false;

  static inline std::unique_ptr<DotManager> m_instance;
};
