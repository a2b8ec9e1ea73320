// The one source of "now": the system clock in the game, a settable fake in tests.
#pragma once

#include <chrono>

namespace platform {

using TimePoint = std::chrono::system_clock::time_point;
using Seconds = std::chrono::duration<double>;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint Current() const = 0;

  // The process-wide "now", from the installed clock.
  static TimePoint Now();
  // Installs a clock owned by the caller; nullptr goes back to the system clock.
  static void Install(const Clock* clock);
};

class SystemClock final : public Clock {
 public:
  TimePoint Current() const override { return std::chrono::system_clock::now(); }
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(TimePoint start) : m_now(start) {}
  TimePoint Current() const override { return m_now; }
  void Set(TimePoint now) { m_now = now; }
  void Advance(Seconds by) { m_now += std::chrono::duration_cast<std::chrono::system_clock::duration>(by); }

 private:
  TimePoint m_now;
};

}  // namespace platform
