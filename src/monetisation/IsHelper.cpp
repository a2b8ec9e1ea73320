// Offerwall set-up and notifications.
#include "monetisation/IsHelper.h"

#include <spdlog/spdlog.h>

#include "platform/Settings.h"
#include "platform/sdk/DesktopSdks.h"
#include "shell/ToastManager.h"

// Sets up the offerwall from the settings and turns its notifications into log lines and toasts.
// Each method goes to the one SDK object in DesktopSdks, so the component keeps no state of its
// own.
void IsHelper::Start() {
  sdk::OfferwallSdk& offerwall = sdk::DesktopSdks::Get().offerwall;
  offerwall.Init(platform::Settings::GetString("offerwall.appKey"), kAdUnit);
  offerwall.SetClientSideCallbacks(true);
}

void IsHelper::OnEnable() {
  sdk::OfferwallListener listener;
  // A credit is just logged; no balance changes here.
  listener.credited = [](int credits, int totalCredits) {
    spdlog::info("offerwall credited {} (total {})", credits, totalCredits);
  };
  listener.showFailed = [](const std::string& error) {
    spdlog::info("offerwall: {}", error);
    ToastManager::Show(kNoOffersText, true);
  };
  sdk::DesktopSdks::Get().offerwall.Subscribe(std::move(listener));
}

void IsHelper::OnApplicationPause(bool paused) { sdk::DesktopSdks::Get().offerwall.OnPause(paused); }

void IsHelper::OpenOfferwall() { sdk::DesktopSdks::Get().offerwall.ShowOfferwall(); }
