// The test WAV reader: walks the chunk list, checks every size against the file.
#include "tools/sound/WavReader.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace soundtest {
namespace {

// Decodes a WAV file held in memory. ParseWav checks the outer header, then steps from chunk to
// chunk, taking the format first and the samples after it, and passes over other chunks once their
// size is checked. The little-endian readers and TagIs do no bounds checks, so ParseWav must
// establish that the bytes exist before it calls them. Every refusal goes through Fail, and by
// then the output may be partly filled.
uint16_t Read16(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
  // Widened before the shift, since a 16-bit value would be promoted to a signed int and its top
  // bit shifted into the sign.
  return static_cast<uint32_t>(Read16(bytes, at)) | (static_cast<uint32_t>(Read16(bytes, at + 2)) << 16);
}

bool TagIs(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == tag;
}

bool Fail(std::string& error, std::string reason) {
  error = std::move(reason);
  return false;
}

}  // namespace

bool ParseWav(std::span<const uint8_t> bytes, WavFile& wav, std::string& error) {
  if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
    return Fail(error, "not a RIFF/WAVE file");
  }
  // The field counts what follows it, so it excludes the tag and itself, 8 bytes.
  if (Read32(bytes, 4) != bytes.size() - 8) return Fail(error, "RIFF size does not match the file size");

  bool haveFormat = false;
  bool haveData = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = Read32(bytes, at + 4);
    const size_t body = at + 8;
    // Compared by subtraction so that a huge size cannot wrap; the loop condition ensures that
    // body is within the file.
    if (size > bytes.size() - body) return Fail(error, "a chunk runs past the end of the file");
    if (TagIs(bytes, at, "fmt ")) {
      if (size < 16) return Fail(error, "format chunk too short");
      wav.format = Read16(bytes, body);
      wav.channels = Read16(bytes, body + 2);
      wav.sampleRate = Read32(bytes, body + 4);
      const uint32_t byteRate = Read32(bytes, body + 8);
      const uint16_t blockAlign = Read16(bytes, body + 12);
      wav.bitsPerSample = Read16(bytes, body + 14);
      if (wav.format != 1 || wav.bitsPerSample != 16) return Fail(error, "not 16-bit PCM");
      // Mono at 44100 Hz needs a block align of 2 and a byte rate of 88200.
      if (blockAlign != wav.channels * 2 || byteRate != wav.sampleRate * blockAlign) {
        return Fail(error, "block align or byte rate inconsistent with the format");
      }
      haveFormat = true;
    } else if (TagIs(bytes, at, "data")) {
      if (!haveFormat) return Fail(error, "data chunk before the format chunk");
      if (size % 2 != 0) return Fail(error, "odd data size for 16-bit samples");
      wav.samples.resize(size / 2);
      // The cast restores the sign: 0xFFFF becomes -1.
      for (size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = static_cast<int16_t>(Read16(bytes, body + 2 * i));
      haveData = true;
    }
    // A 5-byte chunk moves on by 6.
    at = body + size + (size % 2);  // chunks are padded to an even length
  }
  if (!haveFormat || !haveData) return Fail(error, "missing format or data chunk");
  return true;
}

// An empty file and one that cannot be opened give the same result.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace soundtest
