// The game's sound effects, one function per clip, each finished to a click-free -3 dBFS peak.
#pragma once

#include "soundsynth/Wave.h"

namespace soundsynth {

inline constexpr double kEffectPeakDb = -3.0;

// Removes any offset, fades both edges to exactly zero and sets the peak to kEffectPeakDb.
Samples FinishEffect(Samples samples);

Samples ButtonTap();      // a soft wooden tap
Samples PopupOpen();      // a gentle whoosh ending in a round pop
Samples CellTap();        // a short marimba knock
Samples LinePiece();      // a tiny rising water drop
Samples MergeRise();      // a quick rising bell arpeggio with sparkle
Samples BubbleMerge();    // a bubble pop followed by two rising chimes
Samples StarProp();       // a rising pentatonic run of chimes
Samples HammerProp();     // a soft low thunk with a wooden knock
Samples NewNumber();      // a "ta-da": a bell and a bright chord
Samples Victory();        // a short fanfare landing on a held chord
Samples StarTwinkle();    // high chimes with a little echo
Samples CoinSparkle();    // the two-note coin with shimmer
Samples LevelUp();        // a rising fanfare with a bright major chord
Samples AchievementChime();  // a warm arpeggiated major-seventh chord
Samples TaskChime();      // a friendly two-note ding-ding

}  // namespace soundsynth
