// The partner SDK's classes as the desktop has them: none. Looking one up gives nothing,
// so the game takes its "missing" path.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sdk {

class PartnerSdk {
 public:
  // The entry class's static "Init(slotId)", when the class exists.
  static std::optional<std::function<std::string(const std::string& slotId)>> FindEntryClass();
  // The wrapper's static "initialize(slotId)", when its class exists.
  static std::optional<std::function<void(const std::string& slotId)>> CreateWrapper();
};

}  // namespace sdk
