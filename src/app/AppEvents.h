// What the app tells the game about itself: pause and resume (focus lost or gained,
// minimised) and the quit that is about to happen.
#pragma once

#include "core/EventSlot.h"

struct AppEvents {
  // true when the app goes to the background, false when it comes back.
  static inline EventSlot<bool> OnApplicationPause{SlotLifetime::Process};
  static inline EventSlot<> OnApplicationQuit{SlotLifetime::Process};
};
