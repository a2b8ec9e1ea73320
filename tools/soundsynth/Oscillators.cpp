// Waveforms, sweeps and the noise source.
#include "soundsynth/Oscillators.h"

#include <cmath>
#include <numbers>

#include "soundsynth/Wave.h"

namespace soundsynth {

// Supplies the pitch, waveform and noise values that the voices draw one sample at a time. An
// Oscillator reads WaveValue at its own phase and then advances by the frequency it is given,
// which can come from Sweep::At.
double NoteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

double WaveValue(Waveform wave, double phase) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Waveform::Sine:
      return std::sin(2.0 * std::numbers::pi * p);
    case Waveform::Triangle:
      if (p < 0.25) return 4.0 * p;
      if (p < 0.75) return 2.0 - 4.0 * p;
      return 4.0 * p - 4.0;
    case Waveform::SoftSquare: {
      // A saturated sine: square-ish and hollow, with far less top end than a true square.
      constexpr double kDrive = 2.5;
      return std::tanh(kDrive * std::sin(2.0 * std::numbers::pi * p)) / std::tanh(kDrive);
    }
  }
  return 0.0;
}

double Sweep::At(double t) const {
  // Zero seconds would divide by zero, and the ratio needs positive ends. Halfway from 180 to 70
  // Hz the glide is at about 112 Hz, the geometric mean, not 125.
  if (seconds <= 0.0 || t >= seconds || from <= 0.0 || to <= 0.0) return to;
  return from * std::pow(to / from, t / seconds);
}

double Oscillator::Next(double frequency) {
  const double value = WaveValue(m_wave, m_phase);
  m_phase += frequency / kSampleRate;
  m_phase -= std::floor(m_phase);
  return value;
}

// A zero state would stay zero through every shift and xor, so seed 0 is replaced.
Noise::Noise(uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}

double Noise::Uniform01() {
  m_state ^= m_state >> 12;
  m_state ^= m_state << 25;
  m_state ^= m_state >> 27;
  const uint64_t bits = m_state * 0x2545F4914F6CDD1Dull;
  return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0);  // 53 bits / 2^53
}

}  // namespace soundsynth
