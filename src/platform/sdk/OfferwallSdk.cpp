// The empty desktop offerwall.
#include "platform/sdk/OfferwallSdk.h"

#include <spdlog/spdlog.h>

namespace sdk {

// Keeps one listener and answers it synchronously: subscribing reports that nothing is available
// and showing reports a failure, both before the call returns.
void OfferwallSdk::Init(const std::string& appKey, const std::string& adUnit) {
  m_appKey = appKey;
  m_initialised = true;
  spdlog::info("offerwall (desktop) initialised for the ad unit \"{}\"", adUnit);
}

void OfferwallSdk::Subscribe(OfferwallListener listener) {
  m_listener = std::move(listener);
  ++m_subscriptions;
  if (m_listener.available) m_listener.available(false);
}

void OfferwallSdk::ShowOfferwall() {
  if (m_listener.showFailed) m_listener.showFailed(kNoOffers);
}

}  // namespace sdk
