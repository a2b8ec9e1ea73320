// The bridge registry the calls go to.
#include "monetisation/NativeBridge.h"

#include "monetisation/DesktopBridgeClasses.h"
#include "platform/sdk/DesktopSdks.h"

sdk::AndroidBridge& NativeBridge::Bridge() {
  sdk::AndroidBridge& bridge = sdk::DesktopSdks::Get().bridge;
  DesktopBridgeClasses::RegisterInto(bridge);
  return bridge;
}
