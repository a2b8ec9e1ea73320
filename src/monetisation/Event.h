// Named in-app events to the install-attribution SDK (the ad layer, the cash layer and
// the profile's mode switch report through it).
#pragma once

#include <string>

class Event {
 public:
  // The event with an empty value map.
  static void SendEvent(const std::string& eventName);
  // The event with the one-entry map {eventName: eventvalue}.
  static void SendEvent(const std::string& eventName, const std::string& eventvalue);
};
