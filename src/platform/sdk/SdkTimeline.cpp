// Delayed notifications of the stand-ins.
#include "platform/sdk/SdkTimeline.h"

#include <algorithm>
#include <utility>

namespace sdk {

// Queues calls by absolute due time, with a running number that settles ties in the order they
// were made.
void SdkTimeline::After(double seconds, std::function<void()> call) {
  m_calls.push_back({m_now + std::max(0.0, seconds), m_order++, false, std::move(call)});
}

void SdkTimeline::Tick(double seconds) {
  m_now += seconds;
  // Calls added while this tick runs stay unready.
  for (Call& c : m_calls) c.ready = true;
  for (;;) {
    auto due = m_calls.end();
    for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
      if (!it->ready || it->due > m_now + 1e-9) continue;
      if (due == m_calls.end() || it->due < due->due || (it->due == due->due && it->order < due->order)) due = it;
    }
    if (due == m_calls.end()) return;
    // Taken out first, because the call may use After, which can invalidate the iterator.
    std::function<void()> call = std::move(due->call);
    m_calls.erase(due);
    call();
  }
}

}  // namespace sdk
