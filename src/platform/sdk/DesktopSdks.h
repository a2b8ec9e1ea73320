// The process's stand-ins, on one timeline that the frame loop ticks. Dropped between tests.
#pragma once

#include "platform/sdk/AdSdk.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/OfferwallSdk.h"
#include "platform/sdk/SdkTimeline.h"

namespace sdk {

class DesktopSdks {
 public:
  static DesktopSdks& Get();
  // Delivers the notifications that have come due; once a frame.
  static void Tick(double seconds) { Get().timeline.Tick(seconds); }

  SdkTimeline timeline;
  AdSdk ads{timeline};
  AttributionSdk attribution{timeline};
  OfferwallSdk offerwall;
  AndroidBridge bridge;
};

}  // namespace sdk
