// The instrument voices.
#include "soundsynth/Voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "soundsynth/Filters.h"

namespace soundsynth {
namespace {

// Partials above this would only add fizz (and fold back near the Nyquist limit).
constexpr double kHighestPartialHz = 14000.0;
// After this many decay times a struck partial is down by about 100 dB.
constexpr double kInaudibleAfterDecays = 2.5;

// Turns notes into sample buffers, mostly through Tone, which multiplies an oscillator by an
// envelope and a gain. Struck stacks Tones as fading partials for the bell-like and plucked
// voices, while the lead, pad and bass each sum two Tones and low-pass the result. Whoosh shapes
// filtered noise instead, and Sparkle scatters Chimes with a seeded generator. A `gate` argument
// leaves out the release, so those voices outlast it; a `seconds` argument covers the whole sound.
Samples Sum(const Samples& a, const Samples& b) {
  Samples out(std::max(a.size(), b.size()), 0.0);
  MixInto(out, a, 0.0);
  MixInto(out, b, 0.0);
  return out;
}

}  // namespace

Samples Tone(const ToneSpec& spec) {
  Samples out(SampleCount(spec.envelope.Length(spec.gate)), 0.0);
  Oscillator oscillator(spec.wave);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    // Vibrato scales the frequency, so a depth of 0.003 swings 440 Hz by about 1.3 Hz either way.
    const double vibrato =
        spec.vibratoDepth > 0.0 ? 1.0 + spec.vibratoDepth * std::sin(2.0 * std::numbers::pi * spec.vibratoRate * t)
                                : 1.0;
    out[i] = spec.gain * spec.envelope.LevelAt(t, spec.gate) * oscillator.Next(spec.pitch.At(t) * vibrato);
  }
  return out;
}

Samples Struck(double frequency, double seconds, std::span<const Partial> partials, double attack, double gain) {
  Samples out(SampleCount(seconds), 0.0);
  double totalLevel = 0.0;
  for (const Partial& p : partials) totalLevel += p.level;
  // The levels are divided by this total below, so an empty or all-zero list returns silence here
  // instead of dividing by zero.
  if (totalLevel <= 0.0) return out;
  // Capped at a quarter of the note, so even a very short one keeps its gate open for three
  // quarters of its length.
  const double release = std::min(0.03, 0.25 * seconds);
  for (const Partial& p : partials) {
    // A skipped partial still counts in totalLevel, so a high note gets duller without its
    // fundamental getting louder. For a Chime at C7, 2093 Hz, the 8.93 partial would lie near 18.7
    // kHz and is dropped, while the 5.40 one at 11.3 kHz stays.
    if (frequency * p.ratio > kHighestPartialHz) continue;
    ToneSpec spec;
    spec.pitch = Sweep::Constant(frequency * p.ratio);
    // Decay scales with the note's length. In a 0.36 s Bell the 5.43 partial decays in about 0.05
    // s, so its gate closes at 0.129 s instead of 0.33 s.
    spec.envelope = {attack, p.decay * seconds, 0.0, release};
    // A quickly fading partial stops once it is far below one step of 16-bit sound.
    spec.gate = std::min(seconds - release, attack + kInaudibleAfterDecays * spec.envelope.decay);
    spec.gain = gain * p.level / totalLevel;
    MixInto(out, Tone(spec), 0.0);
  }
  return out;
}

Samples Bell(double frequency, double seconds, double gain) {
  // A slightly detuned twin of the fundamental gives a slow, gentle beating.
  static constexpr std::array<Partial, 6> kPartials{{
      {1.0, 1.0, 1.0}, {1.0025, 0.35, 0.9}, {2.0, 0.4, 0.55}, {3.0, 0.16, 0.35}, {4.17, 0.09, 0.22},
      {5.43, 0.04, 0.14}}};
  return Struck(frequency, seconds, kPartials, 0.003, gain);
}

Samples Chime(double frequency, double seconds, double gain) {
  static constexpr std::array<Partial, 4> kPartials{
      {{1.0, 1.0, 1.0}, {2.76, 0.3, 0.45}, {5.40, 0.12, 0.25}, {8.93, 0.04, 0.12}}};
  return Struck(frequency, seconds, kPartials, 0.002, gain);
}

Samples Marimba(double frequency, double seconds, double gain) {
  static constexpr std::array<Partial, 3> kPartials{{{1.0, 1.0, 1.0}, {3.93, 0.3, 0.22}, {9.2, 0.06, 0.08}}};
  return Struck(frequency, seconds, kPartials, 0.002, gain);
}

Samples Pluck(double frequency, double seconds, double gain) {
  std::array<Partial, 8> partials{};
  for (size_t i = 0; i < partials.size(); ++i) {
    const double n = static_cast<double>(i + 1);
    // Higher harmonics are both weaker and shorter: the third starts at about 0.17 of the first's
    // level and has about 0.38 of its decay time.
    partials[i] = {n, 1.0 / std::pow(n, 1.6), 1.0 / (1.0 + 0.8 * (n - 1.0))};
  }
  return Struck(frequency, seconds, partials, 0.002, gain);
}

Samples Pop(double fromHz, double toHz, double seconds, double gain) {
  ToneSpec spec;
  // The glide takes the first 60% of the sound and the rest holds `toHz` while it fades: a 0.09 s
  // pop arrives after 0.054 s.
  spec.pitch = {fromHz, toHz, 0.6 * seconds};
  spec.envelope = {0.003, 0.8 * seconds, 0.0, std::min(0.02, 0.3 * seconds)};
  spec.gate = seconds - spec.envelope.release;
  spec.gain = gain;
  return Tone(spec);
}

Samples Whoosh(double fromHz, double toHz, double seconds, uint64_t seed, double gain) {
  Samples out(SampleCount(seconds), 0.0);
  Noise noise(seed);
  StateVariableFilter filter(0.9);
  OnePoleLowpass soften(5000.0);
  const Sweep centre{fromHz, toHz, seconds};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(i);
    // Zero at the start, one at the halfway point and back towards zero at the end, so the noise
    // needs no separate envelope.
    const double swell = std::pow(std::sin(std::numbers::pi * t / seconds), 2.0);
    out[i] = swell * soften.Process(filter.Process(noise.Next(), centre.At(t)).band);
  }
  // The filters change the noise's level, so `gain` is applied as the peak of the finished buffer.
  ScaleToPeak(out, gain);
  return out;
}

Samples Sparkle(double seconds, int count, uint64_t seed, double gain) {
  // High pentatonic notes: C7 D7 E7 G7 A7.
  static constexpr std::array<double, 5> kNotes{96.0, 98.0, 100.0, 103.0, 105.0};
  constexpr double kPingSeconds = 0.14;
  Samples out(SampleCount(seconds), 0.0);
  Noise random(seed);
  const double span = std::max(0.0, seconds - kPingSeconds);
  for (int i = 0; i < count; ++i) {
    const double progress = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    // The power crowds the pings towards the start, and the random factor pulls each up to 15%
    // earlier. With 6 pings in 0.42 s the span is 0.28 s, and the third lands between about 0.066
    // and 0.078 s.
    const double at = span * std::pow(progress, 1.4) * (0.85 + 0.15 * random.Uniform01());
    // Each ping draws its time, note and level in this order; changing the order or number of
    // draws changes what every seed sounds like.
    const auto pick = static_cast<size_t>(random.Uniform01() * static_cast<double>(kNotes.size()));
    const double level = gain * (1.0 - 0.6 * progress) * (0.6 + 0.4 * random.Uniform01());
    MixInto(out, Chime(NoteFrequency(kNotes[std::min(pick, kNotes.size() - 1)]), kPingSeconds), at, level);
  }
  Lowpass(out, 7000.0);  // keeps the glitter sweet rather than piercing
  return out;
}

Samples SoftLead(double frequency, double gate, double gain) {
  ToneSpec spec;
  spec.wave = Waveform::Triangle;
  spec.envelope = {0.012, 0.25, 0.65, 0.12};
  spec.gate = gate;
  spec.gain = 0.5 * gain;
  spec.vibratoDepth = 0.003;
  spec.vibratoRate = 5.5;
  // The two tones sit equally far above and below the note. At 440 Hz they are about 2 Hz apart
  // and beat at that rate, and their different vibrato rates keep the movement from repeating
  // evenly.
  spec.pitch = Sweep::Constant(frequency * 1.0023);
  const Samples upper = Tone(spec);
  spec.pitch = Sweep::Constant(frequency / 1.0023);
  spec.vibratoRate = 5.1;
  Samples lead = Sum(upper, Tone(spec));
  Lowpass(lead, 3200.0);
  return lead;
}

Samples PadNote(double frequency, double gate, double gain) {
  ToneSpec spec;
  spec.envelope = {0.35, 0.8, 0.75, 0.5};
  spec.gate = gate;
  spec.gain = 0.6 * gain;
  spec.pitch = Sweep::Constant(frequency * 1.002);
  const Samples sine = Tone(spec);
  // Envelope and gate carry over from the sine; only wave, gain and pitch change. The 0.6 and 0.4
  // shares add up to `gain`.
  spec.wave = Waveform::Triangle;
  spec.gain = 0.4 * gain;
  spec.pitch = Sweep::Constant(frequency / 1.002);
  Samples pad = Sum(sine, Tone(spec));
  Lowpass(pad, 1800.0);
  return pad;
}

Samples Bass(double frequency, double gate, double gain) {
  ToneSpec spec;
  spec.envelope = {0.02, 0.6, 0.55, 0.25};
  spec.gate = gate;
  spec.gain = 0.75 * gain;
  spec.pitch = Sweep::Constant(frequency);
  const Samples body = Tone(spec);
  spec.wave = Waveform::Triangle;
  spec.gain = 0.25 * gain;
  // An octave above the body, at a quarter of the gain.
  spec.pitch = Sweep::Constant(2.0 * frequency);
  Samples bass = Sum(body, Tone(spec));
  Lowpass(bass, 900.0);
  return bass;
}

}  // namespace soundsynth
