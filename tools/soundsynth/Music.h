// The background tune: a calm loop that joins its own start without a seam.
#pragma once

#include "soundsynth/Wave.h"

namespace soundsynth {

inline constexpr double kMusicBeatsPerMinute = 80.0;
inline constexpr int kMusicBars = 8;
inline constexpr double kMusicLoopSeconds = kMusicBars * 4 * 60.0 / kMusicBeatsPerMinute;  // 24 s
inline constexpr double kMusicPeakDb = -6.0;

// One period of the tune as it sounds in steady play: the tails of its last bar ring on
// into its first, so played in a loop it never jumps.
Samples BackgroundLoop();

}  // namespace soundsynth
