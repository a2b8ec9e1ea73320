// Oscillators: phase-accumulating waveforms, exponential frequency sweeps and seeded noise.
#pragma once

#include <cstdint>

namespace soundsynth {

enum class Waveform { Sine, Triangle, SoftSquare };

// Equal temperament with A4 (note 69) at 440 Hz.
double NoteFrequency(double midiNote);

// One period of a waveform, `phase` in cycles; every waveform is 0 at phase 0 and rising.
double WaveValue(Waveform wave, double phase);

// A frequency gliding exponentially from `from` to `to` over `seconds`, then holding `to`.
struct Sweep {
  double from = 440.0;
  double to = 440.0;
  double seconds = 0.0;

  static Sweep Constant(double frequency) { return {frequency, frequency, 0.0}; }
  double At(double t) const;
};

// The phase advances by each sample's own frequency, so a sweep never jumps.
class Oscillator {
 public:
  explicit Oscillator(Waveform wave) : m_wave(wave) {}
  // The sample at the current phase, then one step at `frequency`.
  double Next(double frequency);

 private:
  Waveform m_wave;
  double m_phase = 0.0;
};

// White noise from a xorshift64* generator: the same seed gives the same noise everywhere.
class Noise {
 public:
  explicit Noise(uint64_t seed);
  double Uniform01();
  // Uniform in [-1, 1).
  double Next() { return 2.0 * Uniform01() - 1.0; }

 private:
  uint64_t m_state;
};

}  // namespace soundsynth
