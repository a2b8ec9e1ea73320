// The banner and interstitial switch.
#include "monetisation/AdsSwitch.h"

#include "platform/KeyValueStore.h"
#include "platform/Settings.h"
#include "platform/Singletons.h"

namespace {
// Combines three off switches for banners and interstitials: this process-wide flag, a setting
// that defaults to on, and a stored number that permits them only at 0.
bool g_commandLineOff = false;
}

bool AdsSwitch::BannersAndInterstitials() {
  if (g_commandLineOff) return false;
  if (!platform::Settings::GetBool("ads.bannersAndInterstitials", true)) return false;
  return platform::KeyValueStore::Current().GetInt(kQuietKey, 0) == 0;
}

void AdsSwitch::SetCommandLineOff(bool off) {
  // Repeated calls with true register the reset just once.
  if (off && !g_commandLineOff) platform::Singletons::Register([] { g_commandLineOff = false; });
  g_commandLineOff = off;
}

void AdsSwitch::SetQuiet(bool quiet) { platform::KeyValueStore::Current().SetInt(kQuietKey, quiet ? 1 : 0); }
