// The analytics events of Game 1's screens ("play--1", "end-game", ...), by name.
//
// They go to the installed analytics sink (the attribution layer's, once it is there).
// A test or a later layer may put its own receiver in between.
#pragma once

#include <functional>
#include <string_view>

class G1Analytics {
 public:
  using Receiver = std::function<void(std::string_view eventName)>;

  static void SendEvent(std::string_view eventName);
  // Replaces where the events go; an empty receiver goes back to the analytics sink.
  // Undone between tests.
  static void SetReceiver(Receiver receiver);
};
