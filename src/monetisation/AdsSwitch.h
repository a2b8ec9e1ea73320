// Whether banners and interstitials run: on unless the command line (--no-ads), the
// setting "ads.bannersAndInterstitials" or the player's stored choice turns them off.
// Rewarded videos always run: they pay rewards the player asks for.
#pragma once

class AdsSwitch {
 public:
  // The player's choice, 1 for a quiet game (no banner, no interstitial); default 0.
  static constexpr const char* kQuietKey = "LocalData_QuietAds";

  static bool BannersAndInterstitials();
  static void SetCommandLineOff(bool off);
  static void SetQuiet(bool quiet);
};
