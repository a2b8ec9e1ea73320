// The stand-ins' frame tick.
#include "monetisation/SdkPump.h"

#include "platform/sdk/DesktopSdks.h"

void SdkPump::Update(ui::Seconds frameTime) { sdk::DesktopSdks::Tick(frameTime.value); }
