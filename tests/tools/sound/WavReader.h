// A small WAV reader of the sound tests' own: RIFF chunks, the format chunk and 16-bit samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace soundtest {

struct WavFile {
  uint16_t format = 0;  // 1 is PCM
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
  std::vector<int16_t> samples;

  double Seconds() const { return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Fills `wav` from the bytes of a 16-bit PCM file; false with the reason in `error` otherwise.
bool ParseWav(std::span<const uint8_t> bytes, WavFile& wav, std::string& error);

// The bytes of a file; empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);

}  // namespace soundtest
