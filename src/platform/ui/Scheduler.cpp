// The timer list: counting down, firing in due order, ticks and resuming routines.
#include "platform/ui/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Guarded.h"
#include "platform/ui/View.h"

namespace ui {

// Holds timers, ticks and routines as entries in one list and runs them in passes. New entries
// wait in m_pending until BeginFrame moves them over, so callbacks can add freely while a pass
// holds references into m_entries. Cancelling only marks an entry dead; Sweep removes it when no
// pass is running. The scheduler owns the coroutine frames of its routines, so whatever is left is
// destroyed here.
Scheduler::~Scheduler() {
  for (Entry& entry : m_entries) Drop(entry);
  for (Entry& entry : m_pending) Drop(entry);
}

TimerId Scheduler::Add(Entry entry, View* owner) {
  entry.id = m_nextId++;
  if (owner) {
    entry.hasOwner = true;
    entry.owner = owner->Ref();
  }
  // A delay therefore starts counting only after the next BeginFrame.
  m_pending.push_back(std::move(entry));
  return m_pending.back().id;
}

namespace {

Scheduler::Entry Timer(Scheduler::Kind kind, double delay, std::function<void()> call) {
  Scheduler::Entry entry;
  entry.kind = kind;
  entry.remaining = delay;
  entry.call = std::move(call);
  return entry;
}

Scheduler::Entry Tick(Scheduler::Kind kind, std::function<void(Seconds)> tick) {
  Scheduler::Entry entry;
  entry.kind = kind;
  entry.tick = std::move(tick);
  return entry;
}

Scheduler::Entry RoutineEntry(Routine& routine) {
  Scheduler::Entry entry;
  entry.kind = Scheduler::Kind::Routine;
  // Release takes the handle away from the Routine, whose destructor would otherwise destroy the
  // frame. The routine has already run to its first wait, so the promise holds that delay.
  entry.routine = routine.Release();
  entry.remaining = entry.routine.promise().wait;
  return entry;
}

}  // namespace

TimerId Scheduler::Invoke(View& owner, Seconds delay, std::function<void()> call) {
  return Add(Timer(Kind::Delayed, delay.value, std::move(call)), &owner);
}

TimerId Scheduler::Invoke(Seconds delay, std::function<void()> call) {
  return Add(Timer(Kind::Delayed, delay.value, std::move(call)), nullptr);
}

TimerId Scheduler::InvokeRepeating(View& owner, Seconds delay, Seconds interval, std::function<void()> call) {
  Entry entry = Timer(Kind::Repeating, delay.value, std::move(call));
  entry.interval = interval.value;
  return Add(std::move(entry), &owner);
}

TimerId Scheduler::EveryFrame(View& owner, std::function<void(Seconds)> tick) {
  return Add(Tick(Kind::FrameTick, std::move(tick)), &owner);
}

TimerId Scheduler::EveryFixedStep(View& owner, std::function<void(Seconds)> tick) {
  return Add(Tick(Kind::FixedTick, std::move(tick)), &owner);
}

TimerId Scheduler::StartRoutine(View& owner, Routine routine) {
  // A routine that finished without waiting has nothing to resume, so it is not queued and the
  // result is 0.
  if (routine.Done()) return 0;
  return Add(RoutineEntry(routine), &owner);
}

TimerId Scheduler::StartRoutine(Routine routine) {
  if (routine.Done()) return 0;
  return Add(RoutineEntry(routine), nullptr);
}

void Scheduler::Cancel(TimerId id) {
  for (auto* list : {&m_entries, &m_pending}) {
    for (Entry& entry : *list) {
      if (entry.id == id) entry.dead = true;
    }
  }
  // Does nothing during a pass, so a routine that cancels itself is not destroyed while it is
  // still running.
  Sweep();
}

void Scheduler::Cancel(const View& owner) {
  for (auto* list : {&m_entries, &m_pending}) {
    for (Entry& entry : *list) {
      if (entry.hasOwner && entry.owner.Get() == &owner) entry.dead = true;
    }
  }
  Sweep();
}

bool Scheduler::IsPending(TimerId id) const {
  for (const auto* list : {&m_entries, &m_pending}) {
    for (const Entry& entry : *list) {
      if (entry.id == id) return !entry.dead && (!entry.hasOwner || entry.owner.Live());
    }
  }
  return false;
}

size_t Scheduler::Count() const {
  size_t count = 0;
  for (const auto* list : {&m_entries, &m_pending}) {
    count += static_cast<size_t>(std::count_if(list->begin(), list->end(), [](const Entry& e) {
      return !e.dead && (!e.hasOwner || e.owner.Live());
    }));
  }
  return count;
}

double Scheduler::SecondsUntilDue() const {
  // Stays infinite when no timer or routine is waiting; ticks are not counted. An overdue entry
  // counts as 0, not as a negative time.
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto* list : {&m_entries, &m_pending}) {
    for (const Entry& e : *list) {
      if (e.dead || (e.hasOwner && !e.owner.Live()) || e.kind == Kind::FrameTick || e.kind == Kind::FixedTick) continue;
      soonest = std::min(soonest, std::max(e.remaining, 0.0));
    }
  }
  return soonest;
}

bool Scheduler::HasFrameTicks() const {
  for (const auto* list : {&m_entries, &m_pending}) {
    for (const Entry& e : *list) {
      if (!e.dead && (!e.hasOwner || e.owner.Live()) && (e.kind == Kind::FrameTick || e.kind == Kind::FixedTick)) return true;
    }
  }
  return false;
}

void Scheduler::BeginFrame() {
  Sweep();
  for (Entry& entry : m_pending) m_entries.push_back(std::move(entry));
  m_pending.clear();
}

bool Scheduler::Runnable(Entry& entry) {
  if (entry.dead) return false;
  // A lost owner marks the entry dead for good, and the next Sweep drops it.
  if (entry.hasOwner && !entry.owner.Live()) entry.dead = true;
  return !entry.dead;
}

void Scheduler::RunFixedTicks(Seconds step) { RunTicks(Kind::FixedTick, step); }

void Scheduler::RunFrameTicks(Seconds frameTime) { RunTicks(Kind::FrameTick, frameTime); }

// Ticks run while their owner is active in hierarchy, like an Update.
void Scheduler::RunTicks(Kind kind, Seconds time) {
  ++m_running;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    Entry& entry = m_entries[i];
    if (entry.kind != kind || !Runnable(entry)) continue;
    // Skipped but not dropped: the tick resumes when its owner is active again. Timers have no
    // such check and keep counting while their owner is inactive.
    if (entry.hasOwner && !entry.owner.Get()->ActiveInHierarchy()) continue;
    // A tick that fails on a resource logs once; it keeps its place for the next frames.
    if (!RunGuarded("a frame step", [&] { entry.tick(time); }, entry.failedOnce)) entry.failedOnce = true;
  }
  --m_running;
  Sweep();
}

// Counts every timer down, then fires the due ones in the order they fell due (earliest
// first, then the order they were made).
void Scheduler::RunTimers(Seconds frameTime) {
  ++m_running;
  std::vector<size_t>& due = m_due;
  due.clear();
  for (size_t i = 0; i < m_entries.size(); ++i) {
    Entry& entry = m_entries[i];
    if (entry.kind == Kind::FrameTick || entry.kind == Kind::FixedTick || !Runnable(entry)) continue;
    entry.remaining -= frameTime.value;
    // The tolerance lets a timer fire in this frame when rounding leaves a tiny remainder.
    if (entry.remaining <= kTimeEpsilon) due.push_back(i);
  }
  // The most overdue goes first: after a 0.1 s frame, timers that had 0.02 and 0.05 left stand at
  // -0.08 and -0.05 and fire in that order. Equal times keep list order.
  std::stable_sort(due.begin(), due.end(),
                   [this](size_t a, size_t b) { return m_entries[a].remaining < m_entries[b].remaining; });
  for (size_t index : due) {
    Entry& entry = m_entries[index];
    // Checked again because a callback fired earlier in this loop may have cancelled this entry or
    // destroyed its owner.
    if (Runnable(entry)) RunGuarded("a timer", [&] { Fire(entry); });
  }
  --m_running;
  Sweep();
}

void Scheduler::Fire(Entry& entry) {
  switch (entry.kind) {
    case Kind::Delayed: {
      // Marked before the call, so the callback no longer sees its own timer as pending, and a
      // resource fault cannot make it fire again.
      entry.dead = true;
      const std::function<void()> call = std::move(entry.call);
      call();
      break;
    }
    case Kind::Repeating:
      // Adding the interval carries the lateness over: at -0.03 with an interval of 1, the next
      // wait is 0.97. If the interval is shorter than the lateness, the result is raised to 0, so
      // missed firings are dropped instead of being made up in a burst.
      entry.remaining = std::max(entry.remaining + entry.interval, 0.0);
      entry.call();
      break;
    case Kind::Routine:
      entry.routine.resume();
      if (entry.routine.done()) entry.dead = true;
      else entry.remaining = entry.routine.promise().wait;
      break;
    case Kind::FrameTick:
    case Kind::FixedTick:
      break;
  }
}

void Scheduler::Sweep() {
  if (m_running > 0) return;
  for (auto* list : {&m_entries, &m_pending}) {
    for (Entry& entry : *list) {
      // Frames are destroyed before the erase, while the handles are still in the list.
      if (entry.dead) Drop(entry);
    }
    std::erase_if(*list, [](const Entry& entry) { return entry.dead; });
  }
}

void Scheduler::Drop(Entry& entry) {
  entry.dead = true;
  if (entry.routine) {
    entry.routine.destroy();
    // Cleared so that dropping the same entry twice destroys the frame only once.
    entry.routine = nullptr;
  }
}

}  // namespace ui
