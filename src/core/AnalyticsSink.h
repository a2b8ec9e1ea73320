// Where the game's analytics events go: named events with a map of text values.
//
// The attribution layer installs its sink at start; until then (and in tests that install
// none) events are dropped. An installed sink is owned by whoever installed it.
#pragma once

#include <map>
#include <string>
#include <string_view>

class AnalyticsSink {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  virtual ~AnalyticsSink() = default;
  virtual void Send(std::string_view eventName, const Values& values) = 0;

  // An event with a name only (an empty value map).
  void SendEvent(std::string_view eventName) { Send(eventName, {}); }
  // An event with one value, filed under the event's own name: {eventName: eventValue}.
  void SendEvent(std::string_view eventName, std::string_view eventValue) {
    Send(eventName, Values{{std::string(eventName), std::string(eventValue)}});
  }

  // The installed sink, or one that drops everything.
  static AnalyticsSink& Current();
  // Installs a sink owned by the caller; nullptr goes back to dropping. Undone between tests.
  static void Install(AnalyticsSink* sink);
};
