// Where the desktop's ads appear: the banner strip at the bottom of the canvas and the
// ad simulator dialog for interstitials and rewarded videos.
#pragma once

#include <functional>

#include "platform/sdk/AdSdk.h"

class DesktopAdPresenter final : public sdk::AdPresenter {
 public:
  static constexpr const char* kBannerTemplate = "Prefabs/AdBanner";
  static constexpr const char* kBannerName = "AdBanner";
  static constexpr const char* kSimulatorTemplate = "Prefabs/ADSimulator";

  void ShowBanner() override;
  void HideBanner() override;
  void ShowFullScreen(sdk::AdKind kind, std::function<void(bool watched)> finished) override;
};
