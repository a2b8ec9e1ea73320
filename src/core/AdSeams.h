// Where screens ask the advertising layer for a rewarded video or count towards an
// interstitial, without linking it: the layer installs its handlers when it starts.
// Until one is installed a video completes at once and the count does nothing, so every
// screen works (and tests run) without the layer.
#pragma once

#include <functional>

#include "core/ADType.h"

class AdSeams {
 public:
  // Called once with true when the video ran to its reward, false when it was closed
  // early or could not be shown.
  using VideoDone = std::function<void(bool completed)>;
  using VideoHandler = std::function<void(ADType type, VideoDone done)>;

  // Shows a rewarded video of kind `type`; `done` runs once, on the main thread.
  static void ShowRewardedVideo(ADType type, VideoDone done);
  // Adds weight to the interstitial counter (the level-up dialog, the save-money decline).
  static void AddInterstitialWeight();

  static void SetVideoHandler(VideoHandler handler);
  static void SetInterstitialHandler(std::function<void()> handler);
};
