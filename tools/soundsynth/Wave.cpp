// Buffer helpers and the WAV encoder of the sound synthesiser.
#include "soundsynth/Wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace soundsynth {

// Zero and negative lengths give 0, so a negative value never reaches the unsigned cast; 0.1 s
// gives 4410 samples.
size_t SampleCount(double seconds) {
  if (seconds <= 0.0) return 0;
  return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

double TimeOf(size_t index) { return static_cast<double>(index) / kSampleRate; }

Samples Silence(double seconds) { return Samples(SampleCount(seconds), 0.0); }

// A negative `atSeconds` becomes offset 0, so `src` then starts at the head of `dst` with nothing
// trimmed.
void MixInto(Samples& dst, const Samples& src, double atSeconds, double gain) {
  MixIntoAtSample(dst, src, SampleCount(atSeconds), gain);
}

void MixIntoAtSample(Samples& dst, const Samples& src, size_t offset, double gain) {
  // Must come before the subtraction below, which is unsigned and would wrap for an offset past
  // the end.
  if (offset >= dst.size()) return;
  const size_t count = std::min(src.size(), dst.size() - offset);
  for (size_t i = 0; i < count; ++i) dst[offset + i] += gain * src[i];
}

double Peak(const Samples& samples) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// Amplitude ratio, not power: 20 dB is a factor of 10, and -20 dB is 0.1.
double DbToLinear(double db) { return std::pow(10.0, db / 20.0); }

void ScaleToPeak(Samples& samples, double peak) {
  const double current = Peak(samples);
  if (current <= 0.0) return;
  const double factor = peak / current;
  for (double& s : samples) s *= factor;
}

void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
  const size_t total = samples.size();
  // Rises from 0 at step 0 towards 1 without reaching it; a length of 4 gives 0, 0.146, 0.5,
  // 0.854.
  const auto rampGain = [](size_t step, size_t length) {
    const double x = static_cast<double>(step) / static_cast<double>(length);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
  };
  // At least one sample is faded, so even a zero-length fade zeroes the edge; the cap at `total`
  // keeps short and empty buffers in bounds. Where the two fades overlap, their gains multiply.
  const size_t fadeIn = std::min(total, std::max<size_t>(1, SampleCount(fadeInSeconds)));
  for (size_t i = 0; i < fadeIn; ++i) samples[i] *= rampGain(i, fadeIn);
  const size_t fadeOut = std::min(total, std::max<size_t>(1, SampleCount(fadeOutSeconds)));
  for (size_t i = 0; i < fadeOut; ++i) samples[total - 1 - i] *= rampGain(i, fadeOut);
}

int16_t Quantise(double sample) {
  // Clamped while still a double, because converting an out-of-range value to int16_t is
  // undefined. Full scale maps to 32767 and -1 to -32767.
  const double scaled = std::round(sample * 32767.0);
  return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

std::vector<uint8_t> EncodeWav(const Samples& samples) {
  constexpr uint16_t kChannels = 1;
  constexpr uint16_t kBitsPerSample = 16;
  constexpr uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * kBlockAlign);

  std::vector<uint8_t> bytes;
  bytes.reserve(44 + dataBytes);
  // RIFF numbers are little-endian; shifting out the low byte first gives that order on any host.
  const auto put16 = [&bytes](uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  const auto put32 = [&put16](uint32_t v) {
    put16(static_cast<uint16_t>(v & 0xFFFF));
    put16(static_cast<uint16_t>(v >> 16));
  };
  const auto putTag = [&bytes](std::string_view tag) {
    for (char c : tag) bytes.push_back(static_cast<uint8_t>(c));
  };

  putTag("RIFF");
  // Counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for the data
  // chunk's header, plus the samples.
  put32(36 + dataBytes);
  putTag("WAVE");
  putTag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(kChannels);
  put32(kSampleRate);
  put32(kSampleRate * kBlockAlign);
  put16(kBlockAlign);
  put16(kBitsPerSample);
  putTag("data");
  put32(dataBytes);
  // The unsigned cast keeps the two's complement bits: -1 is written as FF FF.
  for (double s : samples) put16(static_cast<uint16_t>(Quantise(s)));
  return bytes;
}

}  // namespace soundsynth
