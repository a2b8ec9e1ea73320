// The banner strip and the simulator dialog.
#include "monetisation/DesktopAdPresenter.h"

#include "monetisation/ADSimulator.h"
#include "monetisation/AdLayer.h"
#include "monetisation/InitializeAD.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"

// Presents ads as ordinary views: a banner that is reused when the layer already holds one, and a
// dialog for full-screen ads that answers through finished.
void DesktopAdPresenter::ShowBanner() {
  ui::View& layer = AdLayer::Get();
  ui::View* banner = layer.Find(kBannerName);
  if (!banner) banner = &ui::Template::Instantiate(kBannerTemplate, layer);
  banner->SetActive(true);
}

void DesktopAdPresenter::HideBanner() {
  // Searches the canvas directly because AdLayer::Get would create the layer just to hide nothing.
  if (ui::View* banner = ui::Canvas::Current().FindNamed(kBannerName)) banner->SetActive(false);
}

void DesktopAdPresenter::ShowFullScreen(sdk::AdKind kind, std::function<void(bool watched)> finished) {
  ui::View& dialog = DialogManager::GetInstance().Show(kSimulatorTemplate, true);
  ADSimulator* simulator = dialog.GetComponent<ADSimulator>();
  if (!simulator) {
    // With no simulator in the dialog nothing else would answer, so the caller is told at once
    // that the ad was not watched.
    finished(false);
    return;
  }
  if (kind == sdk::AdKind::Interstitial) {
    simulator->SetUp(ADSimulator::Mode::Interstitial, std::move(finished));
  } else {
    // The reward kind is read from InitializeAD::adtype at this moment, so it has to be set before
    // the ad is shown.
    simulator->SetUp(ADSimulator::Mode::RewardedVideo, std::move(finished), InitializeAD::adtype);
  }
}
