// The Android library's classes as the desktop plays them: "FacebookHelper" and
// "IronsourceHelper" show the ad simulator for their show calls, report their video as
// loaded and their interstitial as not, and share nothing.
#pragma once

namespace sdk {
class AndroidBridge;
}

class DesktopBridgeClasses {
 public:
  // Registers the classes once per bridge.
  static void RegisterInto(sdk::AndroidBridge& bridge);
};
