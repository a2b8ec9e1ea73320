// The installed analytics sink and the one that drops events.
#include "core/AnalyticsSink.h"

#include <spdlog/spdlog.h>

#include "platform/Singletons.h"

namespace {

// Routes events to the sink in g_sink; while that is null, Current() hands out a static sink that
// only logs the event's name.
class DroppingSink final : public AnalyticsSink {
 public:
  void Send(std::string_view eventName, const Values&) override { spdlog::debug("analytics event {} dropped", eventName); }
};

AnalyticsSink* g_sink = nullptr;

}  // namespace

AnalyticsSink& AnalyticsSink::Current() {
  static DroppingSink dropping;
  return g_sink ? *g_sink : dropping;
}

void AnalyticsSink::Install(AnalyticsSink* sink) {
  // Only a change from no sink to one registers the reset; swapping sinks adds none.
  if (sink && !g_sink) platform::Singletons::Register([] { g_sink = nullptr; });
  g_sink = sink;
}
