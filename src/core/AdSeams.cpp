// The two seams and their stand-ins for a run without the advertising layer.
#include "core/AdSeams.h"

#include <utility>

#include "platform/Singletons.h"

namespace {

// Keeps two replaceable callbacks in one static and forwards each request to its callback, or
// falls back when that is empty.
struct Handlers {
  AdSeams::VideoHandler video;
  std::function<void()> interstitial;
};

Handlers& Installed() {
  static Handlers handlers;
  static bool registered = false;
  if (!registered) {
    registered = true;
    platform::Singletons::Register([] {
      // The flag is cleared last: were it already false, this Installed() call would register
      // another reset in the middle of this one.
      Installed() = Handlers{};
      registered = false;
    });
  }
  return handlers;
}

}  // namespace

void AdSeams::ShowRewardedVideo(ADType type, VideoDone done) {
  // Calling an empty std::function throws, so a missing callback becomes a no-op.
  if (!done) done = [](bool) {};
  if (Installed().video) {
    Installed().video(type, std::move(done));
    return;
  }
  done(true);
}

void AdSeams::AddInterstitialWeight() {
  if (Installed().interstitial) Installed().interstitial();
}

void AdSeams::SetVideoHandler(VideoHandler handler) { Installed().video = std::move(handler); }

void AdSeams::SetInterstitialHandler(std::function<void()> handler) { Installed().interstitial = std::move(handler); }
