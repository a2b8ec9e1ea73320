// The older ad path's calls.
#include "monetisation/AdsUtil.h"

#include <string>
#include <utility>
#include <variant>

#include "monetisation/JavaInvokeCShape.h"
#include "monetisation/NativeBridge.h"

namespace {

// Forwards ad calls by name to two helper classes through NativeBridge. Show starts an ad with two
// callbacks, Loaded asks a yes-or-no question and Call sends a plain command; the public methods
// only choose the helper and method strings.
constexpr const char* kFacebook = "FacebookHelper";
constexpr const char* kIronsource = "IronsourceHelper";

void Show(const char* helper, const char* method, AdsUtil::Callback finish, AdsUtil::Callback cancel) {
  // The handlers first: the desktop side may answer before the call returns.
  JavaInvokeCShape& receiver = JavaInvokeCShape::m_instance();
  // Both helpers and both kinds of ad share this one pair of handlers, so a second show before the
  // first has answered replaces the first one's callbacks.
  receiver.OnAdsComplateHandle = std::move(finish);
  receiver.OnAdsCancelHandle = std::move(cancel);
  std::monostate none;
  NativeBridge::CallAndroiSDKdFunc(helper, method, none);
}

bool Loaded(const char* helper, const char* method) {
  // Starts as false, so a call that writes no result reads as not loaded.
  bool loaded = false;
  NativeBridge::CallAndroiSDKdFunc(helper, method, loaded);
  return loaded;
}

void Call(const char* helper, const char* method) {
  std::monostate none;
  NativeBridge::CallAndroiSDKdFunc(helper, method, none);
}

}  // namespace

void AdsUtil::showInsertAds(Callback f, Callback c) { Show(kFacebook, "showInsertAds", std::move(f), std::move(c)); }
bool AdsUtil::isInsertAdsLoaded() { return Loaded(kFacebook, "isInsertAdLoaded"); }
void AdsUtil::LoadInsertAds() { Call(kFacebook, "loadInsertAds"); }
void AdsUtil::showRewardAds(Callback f, Callback c) { Show(kFacebook, "showRewardVideoAds", std::move(f), std::move(c)); }
// The strings go to the bridge as they stand: "Vedio" here and "Video" in the show call are
// different names, and making them alike would change what is called.
bool AdsUtil::isRewardAdsLoaded() { return Loaded(kFacebook, "isRewardVedioAdLoaded"); }
void AdsUtil::LoadRewardAds() { Call(kFacebook, "loadRewardVedioAds"); }
void AdsUtil::showInsertISAds(Callback f, Callback c) { Show(kIronsource, "showInsertAds", std::move(f), std::move(c)); }
bool AdsUtil::isInsertISAdsLoaded() { return Loaded(kIronsource, "isInsertAdLoaded"); }
void AdsUtil::showRewardISAds(Callback f, Callback c) { Show(kIronsource, "showRewardVideoAds", std::move(f), std::move(c)); }
bool AdsUtil::isRewardISAdsLoaded() { return Loaded(kIronsource, "isRewardVedioAdLoaded"); }
