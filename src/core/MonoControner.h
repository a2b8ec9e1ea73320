// The per-frame driver that MonoMgr gives plain objects: its listeners and routines run once a frame.
#pragma once

#include <functional>
#include <vector>

#include "core/EventSlot.h"

class MonoControner {
 public:
  // A routine resumes once a frame until it returns false (it is finished).
  using Routine = std::function<bool()>;

  EventSlot<> updateEvent;

  // Runs the routine's first step now, as a started routine does, and keeps it while it wants more.
  void StartCoroutine(Routine routine);
  // One frame: every update listener in order, then every running routine.
  void Update();

  size_t RunningRoutines() const { return m_routines.size(); }

 private:
  std::vector<Routine> m_routines;
};
