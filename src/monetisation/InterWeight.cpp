// The weighted interstitial counter.
#include "monetisation/InterWeight.h"

#include "monetisation/InitializeAD.h"
#include "platform/Singletons.h"

namespace {
// Keeps the counter for the whole process and clears it at singleton teardown. The registered flag
// is cleared with it, so the next AddCount registers the reset again.
int g_skipCount = 0;
bool g_registered = false;
}  // namespace

void InterWeight::AddCount() {
  if (!g_registered) {
    g_registered = true;
    platform::Singletons::Register([] {
      g_skipCount = 0;
      g_registered = false;
    });
  }
  g_skipCount += kWeight;
  if (g_skipCount >= kShowAt) {
    if (InitializeAD* ads = InitializeAD::instance()) ads->showInterstitialAd();
  }
}

int InterWeight::SkipCount() { return g_skipCount; }
