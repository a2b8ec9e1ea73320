// Device reachability: online unless the setting "device.online" says false (or a test
// says otherwise).
#pragma once

#include <optional>

namespace sdk {

class Reachability {
 public:
  // Reachable by carrier data or by the local network.
  static bool IsOnline();
  // Replaces the setting until cleared with nullopt (undone between tests).
  static void SetOverride(std::optional<bool> online);
};

}  // namespace sdk
