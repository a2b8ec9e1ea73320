// No partner SDK on the desktop.
#include "platform/sdk/PartnerSdk.h"

namespace sdk {

std::optional<std::function<std::string(const std::string&)>> PartnerSdk::FindEntryClass() { return std::nullopt; }

std::optional<std::function<void(const std::string&)>> PartnerSdk::CreateWrapper() { return std::nullopt; }

}  // namespace sdk
