// The conversion request and the named events.
#include "monetisation/AttributionManager.h"

#include "monetisation/ConversionDataReceiver.h"
#include "platform/sdk/DesktopSdks.h"
#include "platform/ui/View.h"

// Passes named events and the conversion request to the desktop attribution SDK. Log is static and
// needs no instance; Start hands over four static ConversionDataReceiver handlers, so the answer
// does not depend on this view still being there.
void AttributionManager::Log(const std::string& eventName) {
  sdk::DesktopSdks::Get().attribution.SendEvent(eventName, {{eventName, eventName}});
}

void AttributionManager::Awake() { m_instance = this; }

void AttributionManager::Start() {
  sdk::ConversionListener listener;
  listener.success = &ConversionDataReceiver::onConversionDataSuccess;
  listener.failure = &ConversionDataReceiver::onConversionDataFail;
  listener.appOpen = &ConversionDataReceiver::onAppOpenAttribution;
  listener.appOpenFailure = &ConversionDataReceiver::onAppOpenAttributionFailure;
  sdk::DesktopSdks::Get().attribution.RequestConversionData(Owner().Name(), std::move(listener));
}

void AttributionManager::OnDestroy() {
  // Leaves the pointer alone when a later instance has replaced this one.
  if (m_instance == this) m_instance = nullptr;
}
