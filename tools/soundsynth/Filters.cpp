// The filter implementations.
#include "soundsynth/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {

// Implements filters that keep their history in members between Process calls, so each instance
// serves one signal, fed in order. Lowpass and BlockDc run a fresh filter over a buffer in place,
// so nothing carries over from one buffer to the next.
OnePoleLowpass::OnePoleLowpass(double cutoffHz)
    : m_coefficient(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate)) {}

double OnePoleLowpass::Process(double x) {
  m_state += m_coefficient * (x - m_state);
  return m_state;
}

double DcBlocker::Process(double x) {
  constexpr double kPole = 0.997;  // about 21 Hz at 44.1 kHz
  // A constant input cancels in x - m_lastIn, leaving only the old output, which shrinks by 0.997
  // each sample.
  m_lastOut = x - m_lastIn + kPole * m_lastOut;
  m_lastIn = x;
  return m_lastOut;
}

StateVariableFilter::Output StateVariableFilter::Process(double x, double cutoffHz) {
  // The tangent below grows without bound towards half the sample rate; the clamp keeps it finite
  // and positive.
  const double limited = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
  const double g = std::tan(std::numbers::pi * limited / kSampleRate);
  const double a1 = 1.0 / (1.0 + g * (g + m_damping));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - m_state2;
  const double v1 = a1 * m_state1 + a2 * v3;
  const double v2 = m_state2 + a2 * m_state1 + a3 * v3;
  m_state1 = 2.0 * v1 - m_state1;
  m_state2 = 2.0 * v2 - m_state2;
  return {v2, v1, x - m_damping * v1 - v2};
}

FeedbackEcho::FeedbackEcho(double delaySeconds, double feedback)
    : m_line(std::max<size_t>(1, SampleCount(delaySeconds)), 0.0), m_feedback(feedback) {}

double FeedbackEcho::Process(double x) {
  // Read before the slot is overwritten, so the echo is exactly one line length old.
  const double echo = m_line[m_position];
  m_line[m_position] = x + m_feedback * echo;
  m_position = (m_position + 1) % m_line.size();
  return echo;
}

void Lowpass(Samples& samples, double cutoffHz) {
  OnePoleLowpass filter(cutoffHz);
  for (double& s : samples) s = filter.Process(s);
}

void BlockDc(Samples& samples) {
  DcBlocker blocker;
  for (double& s : samples) s = blocker.Process(s);
}

}  // namespace soundsynth
