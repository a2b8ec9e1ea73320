// The installed clock behind Clock::Now().
#include "platform/Clock.h"

namespace platform {
namespace {
const SystemClock g_systemClock;
const Clock* g_clock = &g_systemClock;
}  // namespace

TimePoint Clock::Now() { return g_clock->Current(); }

void Clock::Install(const Clock* clock) { g_clock = clock ? clock : &g_systemClock; }

}  // namespace platform
