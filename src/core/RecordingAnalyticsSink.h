// An analytics sink that keeps every event in memory, for tests and the debug overlay.
#pragma once

#include <string>
#include <vector>

#include "core/AnalyticsSink.h"

class RecordingAnalyticsSink final : public AnalyticsSink {
 public:
  struct Event {
    std::string name;
    Values values;
    bool operator==(const Event&) const = default;
  };

  void Send(std::string_view eventName, const Values& values) override {
    events.push_back({std::string(eventName), values});
  }

  std::vector<Event> events;
};
