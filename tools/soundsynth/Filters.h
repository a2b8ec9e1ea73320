// Simple filters: one-pole low-pass, DC blocker, a state-variable filter and a feedback echo.
#pragma once

#include <cstddef>
#include <vector>

#include "soundsynth/Wave.h"

namespace soundsynth {

class OnePoleLowpass {
 public:
  explicit OnePoleLowpass(double cutoffHz);
  double Process(double x);

 private:
  double m_coefficient;
  double m_state = 0.0;
};

// Removes the constant offset a mix can pick up, leaving everything above ~20 Hz.
class DcBlocker {
 public:
  double Process(double x);

 private:
  double m_lastIn = 0.0;
  double m_lastOut = 0.0;
};

// A trapezoidal state-variable filter: stable while its cutoff moves every sample.
class StateVariableFilter {
 public:
  struct Output {
    double low;
    double band;
    double high;
  };
  explicit StateVariableFilter(double resonanceQ) : m_damping(1.0 / resonanceQ) {}
  Output Process(double x, double cutoffHz);

 private:
  double m_damping;
  double m_state1 = 0.0;
  double m_state2 = 0.0;
};

// Repeats what it is fed after `delaySeconds`, each repeat `feedback` times the one before.
class FeedbackEcho {
 public:
  FeedbackEcho(double delaySeconds, double feedback);
  // The echoes only (the input itself is not in the result).
  double Process(double x);

 private:
  std::vector<double> m_line;
  size_t m_position = 0;
  double m_feedback;
};

void Lowpass(Samples& samples, double cutoffHz);
void BlockDc(Samples& samples);

}  // namespace soundsynth
