// The older ad path to the Android library's ad classes, through the bridge. Each show
// stores its two callbacks in the receiver (JavaInvokeCShape) that the other side calls.
#pragma once

#include <functional>

class AdsUtil {
 public:
  using Callback = std::function<void()>;

  static void showInsertAds(Callback finishCallback, Callback cancelCallback);
  static bool isInsertAdsLoaded();
  static void LoadInsertAds();
  static void showRewardAds(Callback finishCallback, Callback cancelCallback);
  static bool isRewardAdsLoaded();
  static void LoadRewardAds();
  static void showInsertISAds(Callback finishCallback, Callback cancelCallback);
  static bool isInsertISAdsLoaded();
  static void showRewardISAds(Callback finishCallback, Callback cancelCallback);
  static bool isRewardISAdsLoaded();
};
