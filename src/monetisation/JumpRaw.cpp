// Starting the partner SDK, or taking its missing path.
#include "monetisation/JumpRaw.h"

#include <spdlog/spdlog.h>

#include "platform/sdk/PartnerSdk.h"

// Looks up both parts before calling either, so nothing is half started when one is missing. The
// entry's answer is logged and does not change the result.
bool JumpRaw::Init(const std::string& slotID) {
  auto entry = sdk::PartnerSdk::FindEntryClass();
  auto wrapper = sdk::PartnerSdk::CreateWrapper();
  if (!entry || !wrapper) {
    spdlog::info("Find JumpSDK Error.");
    return false;
  }
  const std::string answer = (*entry)(slotID);
  (*wrapper)(slotID);
  spdlog::info("partner SDK: {}", answer);
  return true;
}
