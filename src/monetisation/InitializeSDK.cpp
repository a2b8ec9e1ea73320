// The partner SDK's start.
#include "monetisation/InitializeSDK.h"

#include "monetisation/JumpRaw.h"
#include "platform/Settings.h"

// Awake keeps a slot id that is already set, and Start then hands it to JumpRaw.
void InitializeSDK::Awake() {
  if (slotID.empty()) slotID = platform::Settings::GetString("partner.slotId");
}

void InitializeSDK::Start() { JumpRaw::Init(slotID); }
