// The stand-ins' clock: notifications due after a delay, delivered by the frame tick.
#pragma once

#include <functional>
#include <vector>

namespace sdk {

class SdkTimeline {
 public:
  // Runs `call` on the first tick at least `seconds` after now. A call made during a tick
  // waits for a later tick, so even a zero delay answers one frame later, as a service would.
  void After(double seconds, std::function<void()> call);
  // Advances the clock and runs what has come due, earliest first.
  void Tick(double seconds);
  double Now() const { return m_now; }
  size_t Pending() const { return m_calls.size(); }
  void Clear() { m_calls.clear(); }

 private:
  struct Call {
    double due;
    long order;
    bool ready;  // made before the tick that runs it began
    std::function<void()> call;
  };
  std::vector<Call> m_calls;
  double m_now = 0;
  long m_order = 0;
};

}  // namespace sdk
