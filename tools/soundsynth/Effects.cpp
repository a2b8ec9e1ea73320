// The effect recipes: short mixes of the voices, in a soft casual-puzzle palette.
#include "soundsynth/Effects.h"

#include <initializer_list>

#include "soundsynth/Filters.h"
#include "soundsynth/Oscillators.h"
#include "soundsynth/Voices.h"

namespace soundsynth {
namespace {

// Builds each effect by laying voices into a silent buffer and passing the mix through
// FinishEffect. Times are in seconds, and pitches are mostly MIDI notes that N turns into hertz.
// The gains set only the balance between layers, because the final scaling fixes the overall peak.
// The noise and sparkle layers take fixed seeds, so a recipe draws the same random values on each
// run.
constexpr double kFadeInSeconds = 0.003;
constexpr double kFadeOutSeconds = 0.015;

double N(double midiNote) { return NoteFrequency(midiNote); }

// Notes of one voice struck one after another, `step` seconds apart.
template <typename Voice>
void Arpeggio(Samples& mix, Voice voice, std::initializer_list<double> notes, double start, double step,
              double noteSeconds, double gain) {
  // Only the onset moves by `step`; each note keeps its full length, so notes overlap when
  // `noteSeconds` is longer. MergeRise strikes at 0, 0.07, 0.14 and 0.21 s and lets each bell ring
  // for 0.42 s.
  double at = start;
  for (double note : notes) {
    MixInto(mix, voice(N(note), noteSeconds, gain), at);
    at += step;
  }
}

}  // namespace

// The order matters. The DC blocker alters the samples at the edges, so the fades must follow it
// to leave them at zero, and both steps can change the peak, so scaling comes last.
Samples FinishEffect(Samples samples) {
  BlockDc(samples);
  FadeEdges(samples, kFadeInSeconds, kFadeOutSeconds);
  ScaleToPeak(samples, DbToLinear(kEffectPeakDb));
  return samples;
}

Samples ButtonTap() {
  Samples mix = Silence(0.12);
  MixInto(mix, Pop(N(86), N(81), 0.09), 0.0);   // D6 settling to A5
  MixInto(mix, Marimba(N(81), 0.1, 0.35), 0.0);
  return FinishEffect(std::move(mix));
}

Samples PopupOpen() {
  Samples mix = Silence(0.42);
  MixInto(mix, Whoosh(450.0, 2400.0, 0.24, 0x5eed01, 0.45), 0.0);
  // The whoosh is loudest at 0.12 s, halfway through its 0.24 s, so the pop enters while it is
  // dying away.
  MixInto(mix, Pop(N(67), N(79), 0.11), 0.16);   // G4 up to G5
  MixInto(mix, Bell(N(84), 0.24, 0.25), 0.19);   // C6 shine on top
  return FinishEffect(std::move(mix));
}

Samples CellTap() {
  Samples mix = Silence(0.18);
  MixInto(mix, Marimba(N(76), 0.17), 0.0);         // E5
  MixInto(mix, Pop(N(88), N(83), 0.04, 0.2), 0.0);  // a touch of attack
  return FinishEffect(std::move(mix));
}

Samples LinePiece() {
  Samples mix = Silence(0.1);
  MixInto(mix, Pop(N(81), N(90), 0.085), 0.0);  // A5 rising to F#6
  return FinishEffect(std::move(mix));
}

Samples MergeRise() {
  Samples mix = Silence(0.72);
  MixInto(mix, Pop(N(60), N(79), 0.2, 0.35), 0.0);
  Arpeggio(mix, Bell, {72, 76, 79, 84}, 0.0, 0.07, 0.42, 0.7);  // C5 E5 G5 C6
  MixInto(mix, Sparkle(0.42, 6, 0x5eed02, 0.18), 0.26);
  return FinishEffect(std::move(mix));
}

Samples BubbleMerge() {
  Samples mix = Silence(0.6);
  MixInto(mix, Pop(N(68), N(85), 0.09), 0.0);
  Arpeggio(mix, Chime, {79, 86}, 0.06, 0.08, 0.44, 0.6);  // G5 D6
  MixInto(mix, Sparkle(0.3, 4, 0x5eed03, 0.12), 0.2);
  return FinishEffect(std::move(mix));
}

Samples StarProp() {
  Samples mix = Silence(0.9);
  Arpeggio(mix, Chime, {84, 86, 88, 91, 93, 96}, 0.0, 0.05, 0.5, 0.55);  // C6 to C7
  MixInto(mix, Whoosh(800.0, 3500.0, 0.35, 0x5eed04, 0.15), 0.0);
  MixInto(mix, Sparkle(0.55, 9, 0x5eed05, 0.2), 0.3);
  return FinishEffect(std::move(mix));
}

Samples HammerProp() {
  Samples mix = Silence(0.4);
  MixInto(mix, Pop(180.0, 70.0, 0.22), 0.0);
  MixInto(mix, Marimba(N(67), 0.16, 0.45), 0.0);  // G4 knock
  // Filtered on its own before mixing, so the 1500 Hz cut dulls the noise burst and leaves the
  // knock and the low pop as they are.
  Samples thud = Whoosh(900.0, 300.0, 0.06, 0x5eed06, 0.3);
  Lowpass(thud, 1500.0);
  MixInto(mix, thud, 0.0);
  return FinishEffect(std::move(mix));
}

Samples NewNumber() {
  Samples mix = Silence(0.95);
  MixInto(mix, Bell(N(79), 0.36, 0.7), 0.0);  // G5, then the C6 E6 G6 chord
  for (double note : {84.0, 88.0, 91.0}) MixInto(mix, Bell(N(note), 0.8, 0.45), 0.13);
  MixInto(mix, Sparkle(0.5, 7, 0x5eed07, 0.15), 0.35);
  return FinishEffect(std::move(mix));
}

Samples Victory() {
  Samples mix = Silence(1.5);
  const double step = 0.13;
  double at = 0.0;
  for (double note : {72.0, 76.0, 79.0}) {  // C5 E5 G5 ...
    MixInto(mix, SoftLead(N(note), 0.1, 0.5), at);
    MixInto(mix, Bell(N(note), 0.35, 0.45), at);
    at += step;
  }
  // Three steps have brought `at` to 0.39 s. The pads last longest from here, 0.5 s of gate plus
  // 0.5 s of release, and end at 1.39 s, inside the 1.5 s buffer.
  MixInto(mix, SoftLead(N(84), 0.7, 0.55), at);  // ... landing on C6 over a C major chord
  for (double note : {72.0, 76.0, 79.0, 84.0}) MixInto(mix, Bell(N(note), 0.95, 0.3), at);
  for (double note : {60.0, 64.0, 67.0}) MixInto(mix, PadNote(N(note), 0.5, 0.22), at);
  MixInto(mix, Sparkle(0.7, 10, 0x5eed08, 0.14), at + 0.2);
  return FinishEffect(std::move(mix));
}

Samples StarTwinkle() {
  Samples dry = Silence(1.2);
  Arpeggio(dry, Chime, {84, 88, 91, 96}, 0.0, 0.09, 0.55, 0.6);  // C6 E6 G6 C7
  MixInto(dry, Sparkle(0.6, 6, 0x5eed09, 0.14), 0.3);
  FeedbackEcho echo(0.11, 0.35);
  Samples mix = dry;
  // The echo is fed the dry sample, because Process(s) runs before the sum is stored. The first
  // repeat comes 0.11 s later at 0.35 of the dry level, the next at 0.35 * 0.35, about 0.12.
  for (double& s : mix) s += 0.35 * echo.Process(s);
  Lowpass(mix, 6000.0);
  return FinishEffect(std::move(mix));
}

Samples CoinSparkle() {
  Samples mix = Silence(0.5);
  // With no sustain, the gate decides how much of the 0.25 s decay is heard. The first note closes
  // at 0.07 s, still at about 29% of its level, and its release ends at 0.1 s, just overlapping
  // the second note; the longer gate lets that one fade almost completely.
  const auto coinNote = [](double frequency, double gate) {
    ToneSpec spec;
    spec.wave = Waveform::SoftSquare;
    spec.pitch = Sweep::Constant(frequency);
    spec.envelope = {0.003, 0.25, 0.0, 0.03};
    spec.gate = gate;
    spec.gain = 0.5;
    Samples tone = Tone(spec);
    Lowpass(tone, 4500.0);
    return tone;
  };
  MixInto(mix, coinNote(N(83), 0.07), 0.0);    // B5
  MixInto(mix, coinNote(N(88), 0.36), 0.075);  // E6
  MixInto(mix, Bell(N(88), 0.38, 0.35), 0.075);
  MixInto(mix, Sparkle(0.32, 5, 0x5eed0a, 0.12), 0.15);
  return FinishEffect(std::move(mix));
}

Samples LevelUp() {
  Samples mix = Silence(1.45);
  const double step = 0.1;
  double at = 0.0;
  for (double note : {67.0, 72.0, 76.0, 79.0}) {  // G4 C5 E5 G5 ...
    MixInto(mix, SoftLead(N(note), 0.08, 0.5), at);
    MixInto(mix, Chime(N(note + 12), 0.25, 0.25), at);
    at += step;
  }
  // Four steps end at 0.4 s, and this holds the chord back to 0.42 s. Its 0.95 s bells then finish
  // at 1.37 s, inside the 1.45 s buffer.
  at += 0.02;
  for (double note : {72.0, 76.0, 84.0}) MixInto(mix, SoftLead(N(note), 0.55, 0.35), at);  // ... a C major chord
  for (double note : {84.0, 88.0, 91.0, 96.0}) MixInto(mix, Bell(N(note), 0.95, 0.25), at);
  MixInto(mix, Sparkle(0.8, 12, 0x5eed0b, 0.16), at + 0.1);
  return FinishEffect(std::move(mix));
}

Samples AchievementChime() {
  Samples mix = Silence(1.25);
  Arpeggio(mix, Bell, {77, 81, 84, 88}, 0.0, 0.08, 0.95, 0.5);  // F5 A5 C6 E6
  // F4 A4 C5, an octave below the first three bells. The pads need 0.35 s to swell, so they reach
  // full level only after the last bell is struck at 0.24 s.
  for (double note : {65.0, 69.0, 72.0}) MixInto(mix, PadNote(N(note), 0.6, 0.18), 0.0);
  MixInto(mix, Sparkle(0.7, 9, 0x5eed0c, 0.14), 0.35);
  return FinishEffect(std::move(mix));
}

Samples TaskChime() {
  Samples mix = Silence(0.72);
  Arpeggio(mix, Chime, {81, 86}, 0.0, 0.12, 0.58, 0.6);  // A5 D6
  MixInto(mix, Bell(N(74), 0.5, 0.2), 0.12);  // D5 underneath for warmth
  return FinishEffect(std::move(mix));
}

}  // namespace soundsynth
