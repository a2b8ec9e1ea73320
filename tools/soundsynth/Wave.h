// Mono sample buffers at 44.1 kHz: timing, mixing, levels, edge fades and 16-bit WAV encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundsynth {

inline constexpr int kSampleRate = 44100;

// Samples in [-1, 1]; 1 is full scale.
using Samples = std::vector<double>;

size_t SampleCount(double seconds);
double TimeOf(size_t index);
Samples Silence(double seconds);

// Adds `src` times `gain` into `dst` from `atSeconds` on; what falls past the end of `dst` is dropped.
void MixInto(Samples& dst, const Samples& src, double atSeconds, double gain = 1.0);
// The same from sample `offset` on, for timings that must land on the very same sample.
void MixIntoAtSample(Samples& dst, const Samples& src, size_t offset, double gain = 1.0);

double Peak(const Samples& samples);
double DbToLinear(double db);
// Scales the buffer so that its largest magnitude is `peak` (a silent buffer stays silent).
void ScaleToPeak(Samples& samples, double peak);

// Raised-cosine fades: the first and the last sample become exactly zero.
void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);

// The sample as a signed 16-bit value, rounded to nearest and clamped.
int16_t Quantise(double sample);
// A complete RIFF/WAVE file: PCM, one channel, 44.1 kHz, 16 bits.
std::vector<uint8_t> EncodeWav(const Samples& samples);

}  // namespace soundsynth
