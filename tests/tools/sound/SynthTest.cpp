// The synthesiser's building blocks and its determinism.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "soundsynth/Catalogue.h"
#include "soundsynth/Envelope.h"
#include "soundsynth/Wave.h"
#include "tools/sound/WavReader.h"

namespace fs = std::filesystem;

namespace {

// Tests the synthesiser from whole clips down to its parts: repeatable rendering, the WAV encoder,
// the envelope and the edge fades. The encoder is checked through the tests' own ParseWav, which
// is in turn fed damaged copies of an encoded file to show that it refuses them.
TEST(SoundSynth, RendersEveryClipByteForByteTheSameAsTheBuildDid) {
  for (const soundsynth::ClipRecipe& recipe : soundsynth::Catalogue()) {
    SCOPED_TRACE(std::string(recipe.path));
    const std::vector<uint8_t> first = soundsynth::RenderWav(recipe);
    // A second render in the same process would differ if the first left any state behind, such as
    // an advanced random generator.
    EXPECT_EQ(first, soundsynth::RenderWav(recipe));
    const fs::path built = fs::path(NUMBROOK_BINARY_DIR) / "generated-assets" / (std::string(recipe.path) + ".wav");
    EXPECT_EQ(first, soundtest::ReadBytes(built)) << "differs from " << built;
  }
}

TEST(SoundSynth, WavEncodingRoundsClampsAndReadsBack) {
  const soundsynth::Samples samples{0.0, 0.5, -0.5, 1.0, -1.0, 1.5, -1.5, 1.0 / 32767.0, 0.49 / 32767.0};
  const std::vector<uint8_t> bytes = soundsynth::EncodeWav(samples);
  // A 44-byte header and two bytes a sample: 62 bytes for these nine.
  EXPECT_EQ(bytes.size(), 44 + 2 * samples.size());
  soundtest::WavFile wav;
  std::string error;
  ASSERT_TRUE(soundtest::ParseWav(bytes, wav, error)) << error;
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.sampleRate, 44100u);
  // The scale is 32767, so 0.5 becomes 16383.5 and rounds away from zero to 16384. Clamping is
  // uneven: -1.0 gives -32767, but -1.5 goes on to -32768.
  EXPECT_EQ(wav.samples, (std::vector<int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32768, 1, 0}));
}

TEST(SoundSynth, WavReaderRejectsDamagedFiles) {
  const std::vector<uint8_t> good = soundsynth::EncodeWav(soundsynth::Samples(10, 0.25));
  // Cutting two samples off leaves the size in the header four bytes too large.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 4);
  std::vector<uint8_t> notWave = good;
  // Byte 8 is the first letter of the WAVE tag.
  notWave[8] = 'X';
  for (const std::vector<uint8_t>& bytes : {truncated, notWave, std::vector<uint8_t>{}}) {
    soundtest::WavFile wav;
    std::string error;
    EXPECT_FALSE(soundtest::ParseWav(bytes, wav, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(SoundSynth, EnvelopesStartAndEndAtZeroWithoutJumps) {
  struct Case {
    soundsynth::Adsr envelope;
    double gate;
  };
  const std::vector<Case> cases{
      {{0.005, 0.1, 0.0, 0.05}, 0.2},   // percussive
      {{0.3, 0.5, 0.7, 0.4}, 1.0},      // pad
      {{0.05, 0.2, 0.5, 0.02}, 0.01},   // released while still rising
      {{0.01, 0.0, 0.6, 0.03}, 0.2},    // no decay: rises straight to the sustain level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    const size_t count = soundsynth::SampleCount(c.envelope.Length(c.gate));
    EXPECT_EQ(c.envelope.LevelAt(0.0, c.gate), 0.0);
    EXPECT_EQ(c.envelope.LevelAt(c.envelope.Length(c.gate), c.gate), 0.0);
    // Starts from silence, so a jump on the very first sample counts as a step too.
    double previous = 0.0;
    double largestStep = 0.0;
    // Runs one index past the last sample, so the step down to the end is measured as well.
    for (size_t i = 0; i <= count; ++i) {
      const double level = c.envelope.LevelAt(soundsynth::TimeOf(i), c.gate);
      EXPECT_GE(level, 0.0);
      EXPECT_LE(level, 1.0);
      largestStep = std::max(largestStep, std::abs(level - previous));
      previous = level;
    }
    // For scale, a straight rise from 0 to 1 in 0.005 seconds moves about 0.0045 a sample at 44100
    // Hz.
    EXPECT_LT(largestStep, 0.01) << "a step this large is an audible click";
  }
}

TEST(SoundSynth, FadesLeaveExactZerosAtBothEndsEvenOnTinyBuffers) {
  // Sizes 1 and 5 are shorter than either fade, so the fades overlap; with size 1 the first and
  // last sample are the same one.
  for (size_t size : {size_t{1}, size_t{5}, size_t{44100}}) {
    SCOPED_TRACE(size);
    soundsynth::Samples samples(size, 0.8);
    soundsynth::FadeEdges(samples, 0.003, 0.015);
    EXPECT_EQ(samples.front(), 0.0);
    EXPECT_EQ(samples.back(), 0.0);
    if (size == 44100) {
      // The middle lies far outside both fades, which span about 132 and 662 samples here, and
      // must be left exactly as it was.
      EXPECT_EQ(samples[size / 2], 0.8);
    }
  }
}

}  // namespace
