// Seams, events and controllers of the monetisation layer.
#include "monetisation/MonetisationSetup.h"

#include <spdlog/spdlog.h>

#include "core/AdSeams.h"
#include "core/AnalyticsSink.h"
#include "game1/G1Analytics.h"
#include "monetisation/AF.h"
#include "monetisation/AdLayer.h"
#include "monetisation/AdsSwitch.h"
#include "monetisation/AttributionManager.h"
#include "monetisation/InitializeAD.h"
#include "monetisation/InitializeSDK.h"
#include "monetisation/InterWeight.h"
#include "monetisation/IsHelper.h"
#include "monetisation/LoadAD.h"
#include "monetisation/ModADDgem.h"
#include "monetisation/SaveMoneyAndCoin.h"
#include "monetisation/SdkPump.h"
#include "platform/sdk/DesktopSdks.h"
#include "platform/ui/View.h"

namespace {

// Joins the monetisation layer to the game in two stages. Installing sets process-wide handlers
// through which game code reaches analytics, rewarded videos and interstitials; attaching then
// puts the controllers on a scene's scripts object. The handlers look up their targets when
// called, so they can be set before any controller exists. Attaching can be repeated, since a
// component already present is not added again.
template <typename T>
void AddOnce(ui::View& scripts) {
  if (!scripts.GetComponent<T>()) scripts.AddComponent<T>();
}

void ConnectSdks() {
  sdk::AttributionSdk& attribution = sdk::DesktopSdks::Get().attribution;
  attribution.SetEventWriter([](const std::string& name, const sdk::AttributionSdk::Values& values) {
    AnalyticsSink::Values sent(values.begin(), values.end());
    // The current sink is fetched for each event, so replacing it later needs no new writer.
    AnalyticsSink::Current().Send(name, sent);
  });
}

}  // namespace

void MonetisationSetup::Install(const Options& options) {
  AdsSwitch::SetCommandLineOff(options.noAds);
  ConnectSdks();
  sdk::DesktopSdks::Get().attribution.SetConversionOverride(options.attribution);
  G1Analytics::SetReceiver([](std::string_view name) { AttributionManager::Log(std::string(name)); });
  AdSeams::SetVideoHandler([](ADType type, AdSeams::VideoDone done) {
    if (InitializeAD* ads = InitializeAD::instance()) {
      ads->ShowVideoFor(type, std::move(done));
    } else {
      // With no ad controller the request is answered at once, so the caller is not left waiting
      // for its callback.
      done(true);
    }
  });
  AdSeams::SetInterstitialHandler([] { InterWeight::AddCount(); });
}

void MonetisationSetup::AttachControllers(ui::View& root) {
  ui::View* scripts = root.FindInDescendants(kScriptsName);
  // With the splash the menu comes later, and its "PScripts" carries the controllers.
  const bool menuToCome = !scripts && root.Find(kMenuHolderName);
  if (!scripts && !menuToCome) {
    scripts = &root.AddChild(kScriptsName);
    scripts->SetSize({0, 0});
  }
  if (scripts) {
    AddOnce<SdkPump>(*scripts);
    AddOnce<AttributionManager>(*scripts);
    AddOnce<AF>(*scripts);
    AddOnce<LoadAD>(*scripts);
    AddOnce<InitializeAD>(*scripts);
    AddOnce<IsHelper>(*scripts);
    AddOnce<InitializeSDK>(*scripts);
    AddOnce<ModADDgem>(*scripts);
    AddOnce<SaveMoneyAndCoin>(*scripts);
  }
  // The rate-us prompt is made when it is due (InitializeAD).
  AdLayer::Get();
  AdLayer::TipsParent();
}

bool MonetisationSetup::OpenUrl(const std::string& url) {
  // Without a handler the result is false; otherwise the handler's own result is passed on.
  if (!OpenUrlHandle) {
    spdlog::info("an outside address would open here (no browser in this run)");
    return false;
  }
  return OpenUrlHandle(url);
}
