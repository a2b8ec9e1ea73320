// The instruments: each renders one note that starts and ends at zero, ready to be mixed.
#pragma once

#include <cstdint>
#include <span>

#include "soundsynth/Envelope.h"
#include "soundsynth/Oscillators.h"
#include "soundsynth/Wave.h"

namespace soundsynth {

// One oscillator under an envelope: the building block of the simpler voices.
struct ToneSpec {
  Waveform wave = Waveform::Sine;
  Sweep pitch = Sweep::Constant(440.0);
  Adsr envelope;
  double gate = 0.1;           // seconds the note is held before its release
  double gain = 1.0;
  double vibratoDepth = 0.0;   // fraction of the frequency
  double vibratoRate = 5.0;    // Hz
};
Samples Tone(const ToneSpec& spec);

// A sine partial of a struck voice: frequency ratio, relative level, and decay as a
// fraction of the note's length.
struct Partial {
  double ratio;
  double level;
  double decay;
};
// A struck note built from decaying sine partials; the strongest possible sum is `gain`.
Samples Struck(double frequency, double seconds, std::span<const Partial> partials, double attack, double gain);

Samples Bell(double frequency, double seconds, double gain = 1.0);     // warm, nearly harmonic
Samples Chime(double frequency, double seconds, double gain = 1.0);    // glassy bar partials
Samples Marimba(double frequency, double seconds, double gain = 1.0);  // soft wooden knock
Samples Pluck(double frequency, double seconds, double gain = 1.0);    // string-like, mellow

// A round sine blip gliding from `fromHz` to `toHz`: bubbles, pops and drops.
Samples Pop(double fromHz, double toHz, double seconds, double gain = 1.0);
// Band-passed noise whose centre glides from `fromHz` to `toHz`, swelling in and out.
Samples Whoosh(double fromHz, double toHz, double seconds, uint64_t seed, double gain = 1.0);
// A scatter of tiny high chimes thinning out over `seconds`.
Samples Sparkle(double seconds, int count, uint64_t seed, double gain = 1.0);

// A soft horn-like lead of detuned triangles for fanfares.
Samples SoftLead(double frequency, double gate, double gain = 1.0);
// Slow, rounded sustained notes for chords under a tune.
Samples PadNote(double frequency, double gate, double gain = 1.0);
Samples Bass(double frequency, double gate, double gain = 1.0);

}  // namespace soundsynth
