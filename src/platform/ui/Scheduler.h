// Delayed calls, repeating calls, per-frame and fixed-step ticks and routines, all driven
// by the frame time the canvas gives. Each may be tied to an owner view: it ends silently
// when the owner is destroyed. Anything scheduled during a frame starts counting in the next.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/Routine.h"
#include "platform/ui/Time.h"
#include "platform/ui/ViewRef.h"

namespace ui {

class View;

using TimerId = uint64_t;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  TimerId Invoke(View& owner, Seconds delay, std::function<void()> call);
  TimerId Invoke(Seconds delay, std::function<void()> call);
  // After `delay`, then every `interval`, until cancelled.
  TimerId InvokeRepeating(View& owner, Seconds delay, Seconds interval, std::function<void()> call);
  // Every frame with the frame time, after the components' Update.
  TimerId EveryFrame(View& owner, std::function<void(Seconds)> tick);
  // Every fixed step (0.02 s) with the step, after the components' FixedUpdate.
  TimerId EveryFixedStep(View& owner, std::function<void(Seconds)> tick);
  TimerId StartRoutine(View& owner, Routine routine);
  TimerId StartRoutine(Routine routine);

  void Cancel(TimerId id);
  // Every call, tick and routine of this owner.
  void Cancel(const View& owner);
  bool IsPending(TimerId id) const;
  size_t Count() const;
  // For a loop that sleeps when nothing moves: seconds until the next delayed call,
  // repeating call or routine step is due (infinity when none), and whether something
  // asks for every frame.
  double SecondsUntilDue() const;
  bool HasFrameTicks() const;

  // The canvas's frame, in order: BeginFrame, fixed ticks, frame ticks, timers.
  void BeginFrame();
  void RunFixedTicks(Seconds step);
  void RunFrameTicks(Seconds frameTime);
  void RunTimers(Seconds frameTime);

  // The list's entries (public for the makers in the implementation file).
  enum class Kind { Delayed, Repeating, FrameTick, FixedTick, Routine };
  struct Entry {
    TimerId id = 0;
    Kind kind = Kind::Delayed;
    bool hasOwner = false;
    ViewRef owner;
    double remaining = 0;
    double interval = 0;
    std::function<void()> call;
    std::function<void(Seconds)> tick;
    Routine::Handle routine;
    bool dead = false;
    bool failedOnce = false;  // a tick stopped on a resource fault (logged once)
  };

 private:
  TimerId Add(Entry entry, View* owner);
  bool Runnable(Entry& entry);
  void Fire(Entry& entry);
  void RunTicks(Kind kind, Seconds time);
  void Sweep();
  static void Drop(Entry& entry);

  std::vector<Entry> m_entries;
  std::vector<Entry> m_pending;
  std::vector<size_t> m_due;  // kept between frames to spare an allocation
  TimerId m_nextId = 1;
  int m_running = 0;
};

}  // namespace ui
