// The desktop's ad helper classes behind the bridge.
#include "monetisation/DesktopBridgeClasses.h"

#include <memory>
#include <string>

#include "monetisation/NativeBridge.h"
#include "platform/Singletons.h"
#include "platform/sdk/AndroidBridge.h"
#include "shell/Utils.h"

namespace {

// Gives the bridge one shared helper object that answers ad and share calls by method name.
// RegisterInto puts it behind two class names, and getInstance on either makes the object on first
// use. The show calls open the simulator through Utils and return an empty value, so a caller
// learns nothing about the ad's outcome from the result.
class DesktopAdHelper final : public sdk::BridgeObject {
 public:
  std::optional<sdk::BridgeValue> Call(const std::string& method, const sdk::BridgeArgs&) override {
    if (method == "showInsertAds" || method == "showRewardVideoAds") {
      Utils::ShowWinAds();
      return sdk::BridgeValue{};
    }
    if (method == "isInsertAdLoaded") return sdk::BridgeValue{false};
    if (method == "isRewardVedioAdLoaded") return sdk::BridgeValue{true};
    if (method == "loadInsertAds" || method == "loadRewardVedioAds") return sdk::BridgeValue{};
    if (method == "share") return sdk::BridgeValue{0};
    // An unknown method gives nullopt, which a caller can tell apart from the empty BridgeValue of
    // a call that was handled.
    return std::nullopt;
  }
};

DesktopAdHelper& Helper() {
  static std::unique_ptr<DesktopAdHelper> helper;
  if (!helper) {
    helper = std::make_unique<DesktopAdHelper>();
    platform::Singletons::Register([] { helper.reset(); });
  }
  return *helper;
}

}  // namespace

void DesktopBridgeClasses::RegisterInto(sdk::AndroidBridge& bridge) {
  const std::string package = NativeBridge::kLibraryPackage;
  for (const char* name : {"FacebookHelper", "IronsourceHelper"}) {
    if (bridge.Has(package + "." + name)) continue;
    sdk::BridgeClass cls;
    cls.staticMethods["getInstance"] = [] { return static_cast<sdk::BridgeObject*>(&Helper()); };
    bridge.Register(package + "." + name, std::move(cls));
  }
}
