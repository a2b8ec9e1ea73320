// The background loop: C major, I-vi-IV-V twice, bells over plucked arpeggios, a pad and a bass.
//
// The score is rendered three times end to end and the middle period is kept. That period
// already holds the tails of the one before it, and the echo has long died away within one
// period, so its last sample leads into its first just as it would into the next period.
#include "soundsynth/Music.h"

#include <array>
#include <vector>

#include "soundsynth/Filters.h"
#include "soundsynth/Oscillators.h"
#include "soundsynth/Voices.h"

namespace soundsynth {
namespace {

constexpr double kBeatSeconds = 60.0 / kMusicBeatsPerMinute;
constexpr int kBeatsPerBar = 4;

enum class Instrument { Melody, Arpeggio, Pad, Bass };

struct NoteEvent {
  Instrument instrument;
  double beat;   // from the start of the loop
  double beats;  // how long the note is held
  int note;      // MIDI note number
};

struct Bar {
  std::array<int, 4> chord;  // chord tones around middle C; unused slots are 0
  int bass;
};

// C, Am, F, G, C, Am, Dm7, G.
constexpr std::array<Bar, kMusicBars> kBars{{
    {{60, 64, 67, 0}, 48},
    {{57, 60, 64, 0}, 45},
    {{57, 60, 65, 0}, 41},
    {{59, 62, 67, 0}, 43},
    {{60, 64, 67, 0}, 48},
    {{57, 60, 64, 0}, 45},
    {{57, 60, 62, 65}, 38},
    {{59, 62, 67, 0}, 43},
}};

struct MelodyNote {
  int bar;
  double beat;
  double beats;
  int note;
};

// The last bar ends on B4 and rests on its fourth beat, so the loop breathes before it comes round.
constexpr std::array<MelodyNote, 22> kMelody{{
    {0, 0, 2, 76}, {0, 2, 2, 79},
    {1, 0, 1, 81}, {1, 1, 1, 79}, {1, 2, 2, 76},
    {2, 0, 1, 77}, {2, 1, 1, 76}, {2, 2, 2, 74},
    {3, 0, 2, 74}, {3, 2, 1, 71}, {3, 3, 1, 74},
    {4, 0, 1, 76}, {4, 1, 1, 79}, {4, 2, 2, 84},
    {5, 0, 1, 81}, {5, 1, 1, 79}, {5, 2, 2, 76},
    {6, 0, 1, 77}, {6, 1, 1, 81}, {6, 2, 2, 79},
    {7, 0, 2, 74}, {7, 2, 1, 71},
}};

// Which chord tone each eighth note of a bar's arpeggio plays.
constexpr std::array<int, 8> kArpeggioPattern{0, 1, 2, 1, 0, 2, 1, 2};

int ChordTone(const Bar& bar, int index) {
  int count = 0;
  while (count < 4 && bar.chord[static_cast<size_t>(count)] != 0) ++count;
  return bar.chord[static_cast<size_t>(index % count)];
}

std::vector<NoteEvent> Score() {
  std::vector<NoteEvent> score;
  for (int b = 0; b < kMusicBars; ++b) {
    const Bar& bar = kBars[static_cast<size_t>(b)];
    const double barBeat = b * kBeatsPerBar;
    const bool lastBar = b == kMusicBars - 1;
    // The last bar thins out: its chord and bass let go early, the arpeggio stops at beat 3.
    const double padBeats = lastBar ? 2.5 : 3.6;
    for (int tone : bar.chord) {
      if (tone != 0) score.push_back({Instrument::Pad, barBeat, padBeats, tone});
    }
    score.push_back({Instrument::Bass, barBeat, lastBar ? 2.0 : 1.8, bar.bass});
    if (!lastBar) score.push_back({Instrument::Bass, barBeat + 2.0, 1.8, bar.bass});
    const int eighths = lastBar ? 6 : 8;
    for (int e = 0; e < eighths; ++e) {
      const int tone = ChordTone(bar, kArpeggioPattern[static_cast<size_t>(e)]);
      score.push_back({Instrument::Arpeggio, barBeat + 0.5 * e, 0.5, tone + 12 * (e == 4 ? 1 : 0)});
    }
  }
  for (const MelodyNote& m : kMelody) {
    score.push_back({Instrument::Melody, m.bar * kBeatsPerBar + m.beat, m.beats, m.note});
  }
  return score;
}

Samples RenderNote(const NoteEvent& event) {
  const double frequency = NoteFrequency(event.note);
  const double held = event.beats * kBeatSeconds;
  switch (event.instrument) {
    case Instrument::Melody:
      return Bell(frequency, held + 0.4, 0.42);
    case Instrument::Arpeggio:
      return Pluck(frequency, 0.6, 0.16);
    case Instrument::Pad:
      return PadNote(frequency, held, 0.06);
    case Instrument::Bass:
      return Bass(frequency, held, 0.28);
  }
  return {};
}

bool SendsToEcho(Instrument instrument) {
  return instrument == Instrument::Melody || instrument == Instrument::Arpeggio;
}

}  // namespace

Samples BackgroundLoop() {
  constexpr size_t kPeriods = 3;
  constexpr double kTailSeconds = 4.0;
  const size_t periodSamples = SampleCount(kMusicLoopSeconds);
  Samples dry = Silence(kPeriods * kMusicLoopSeconds + kTailSeconds);
  Samples send = dry;
  for (const NoteEvent& event : Score()) {
    const Samples note = RenderNote(event);
    Samples& bus = SendsToEcho(event.instrument) ? send : dry;
    // Whole periods apart to the sample, so every period is the same.
    const size_t onset = SampleCount(event.beat * kBeatSeconds);
    for (size_t period = 0; period < kPeriods; ++period) MixIntoAtSample(bus, note, onset + period * periodSamples);
  }

  FeedbackEcho echo(1.5 * kBeatSeconds, 0.3);  // a dotted-quarter echo
  OnePoleLowpass warmth(7000.0);
  DcBlocker dcBlocker;
  Samples mix(dry.size(), 0.0);
  for (size_t i = 0; i < mix.size(); ++i) {
    const double wet = 0.25 * echo.Process(send[i]);
    mix[i] = dcBlocker.Process(warmth.Process(dry[i] + send[i] + wet));
  }

  Samples loop(mix.begin() + static_cast<std::ptrdiff_t>(periodSamples),
               mix.begin() + static_cast<std::ptrdiff_t>(2 * periodSamples));
  ScaleToPeak(loop, DbToLinear(kMusicPeakDb));
  return loop;
}

}  // namespace soundsynth
