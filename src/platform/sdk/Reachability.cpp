// Reachability from the settings.
#include "platform/sdk/Reachability.h"

#include "platform/Settings.h"
#include "platform/Singletons.h"

namespace sdk {

namespace {
// Holds an override that wins over the setting; while it is empty, IsOnline reads the setting on
// each call.
std::optional<bool> g_override;
}

bool Reachability::IsOnline() {
  if (g_override) return *g_override;
  return platform::Settings::GetBool("device.online", true);
}

void Reachability::SetOverride(std::optional<bool> online) {
  // Only going from empty to set registers a reset.
  if (online && !g_override) platform::Singletons::Register([] { g_override.reset(); });
  g_override = online;
}

}  // namespace sdk
