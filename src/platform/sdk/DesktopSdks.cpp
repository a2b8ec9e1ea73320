// The process's stand-ins.
#include "platform/sdk/DesktopSdks.h"

#include <memory>

#include "platform/Singletons.h"

namespace sdk {

// Builds the set on the first call, and afresh after a reset, so references kept across a reset
// dangle.
DesktopSdks& DesktopSdks::Get() {
  static std::unique_ptr<DesktopSdks> instance;
  if (!instance) {
    instance = std::make_unique<DesktopSdks>();
    // Sits inside the branch so each built instance registers its reset once, not on every call.
    platform::Singletons::Register([] { instance.reset(); });
  }
  return *instance;
}

}  // namespace sdk
