// The shipped sound table against the clips the build synthesised for it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/JsonRecords.h"
#include "platform/Resources.h"
#include "soundsynth/Catalogue.h"
#include "tools/sound/WavReader.h"

namespace fs = std::filesystem;

namespace {

// Compares the game's sound table with two things the build relies on: the synthesiser's recipes
// and the WAV files rendered from them. The SoundTable tests read only the rows and recipes. The
// GeneratedSounds tests go through LoadClips, which finds each row's file, parses it and hands
// back the samples, and then measure length, level, edges and the music's loop seam. Levels are
// compared either as raw sample values or as decibels below full scale, 32768.
struct SoundRow {
  std::string ID;
  int Type = 0;
  std::string Path;
};
// A field absent from the JSON keeps its default, so a row without a Type gets 0, which is neither
// an effect nor music.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SoundRow, ID, Type, Path)

constexpr int kEffect = 1;
constexpr int kMusic = 2;

std::vector<SoundRow> SoundTable() {
  return platform::ReadRecordArray<SoundRow>("Config/Sound", platform::Resources::LoadText("Config/Sound"));
}

fs::path GeneratedClip(const SoundRow& row) {
  return fs::path(NUMBROOK_BINARY_DIR) / "generated-assets" / (row.Path + ".wav");
}

// Turns a fraction of full scale into a sample value: 0.001 gives about 32.8, so a sample of 32
// passes that limit and 33 does not.
double FullScale(double level) { return level * 32768.0; }

// Largest magnitude in the half-open range from..to; an empty range gives 0.
double PeakOf(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

// A sample of 16384 gives about -6 dB and 32768 gives 0. Silence gives minus infinity, which fails
// a lower limit.
double Db(double sampleValue) { return 20.0 * std::log10(sampleValue / 32768.0); }

// Loaded, checked clips of the table, for the tests that look at the sound itself.
struct LoadedClip {
  SoundRow row;
  soundtest::WavFile wav;
};

// Uses EXPECT because gtest's fatal ASSERT macros need a void function. A missing or broken clip
// is thus reported while the rest still load. Clips without samples are left out, so callers may
// read the first sample and divide by the count.
std::vector<LoadedClip> LoadClips() {
  std::vector<LoadedClip> clips;
  for (const SoundRow& row : SoundTable()) {
    LoadedClip clip{row, {}};
    std::string error;
    const std::vector<uint8_t> bytes = soundtest::ReadBytes(GeneratedClip(row));
    EXPECT_FALSE(bytes.empty()) << row.ID << ": no clip at " << GeneratedClip(row);
    EXPECT_TRUE(soundtest::ParseWav(bytes, clip.wav, error)) << row.ID << ": " << error;
    if (!clip.wav.samples.empty()) clips.push_back(std::move(clip));
  }
  return clips;
}

TEST(SoundTable, HasAnEffectRowForEverySoundTheGamePlays) {
  const std::vector<SoundRow> table = SoundTable();
  const std::vector<std::string> played{
      "sound_eff_button", "sound_eff_popup",     "sound_eff_click_1",     "sound_eff_click_2",
      "sound_eff_clear_1", "sound_eff_clear_2",  "sound_eff_item_star",   "sound_eff_item_hammer",
      "sound_eff_newNum",  "sound_eff_victory",  "sound_eff_star_2",      "sound_eff_coin",
      "sound_eff_levelUp", "sound_eff_achive",   "sound_eff_task"};
  for (const std::string& name : played) {
    const auto row = std::find_if(table.begin(), table.end(), [&](const SoundRow& r) { return r.ID == name; });
    // Fatal, since the next check dereferences the iterator.
    ASSERT_NE(row, table.end()) << "no row for " << name;
    EXPECT_EQ(row->Type, kEffect) << name;
  }
  EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const SoundRow& r) { return r.Type == kMusic; }), 1)
      << "exactly one background tune";
}

TEST(SoundTable, RowsAreUniqueExtensionlessAudioPathsWithARecipeOfTheirKind) {
  std::set<std::string> ids;
  for (const SoundRow& row : SoundTable()) {
    SCOPED_TRACE(row.ID);
    // insert reports false in second when the ID is already in the set.
    EXPECT_TRUE(ids.insert(row.ID).second) << "duplicate ID";
    EXPECT_TRUE(row.Path.starts_with("audio/"));
    // GeneratedClip appends .wav itself, so a path that carried it would be looked up as .wav.wav.
    EXPECT_EQ(fs::path(row.Path).extension(), "") << "paths are given without an extension";
    const soundsynth::ClipRecipe* recipe = soundsynth::FindRecipe(row.Path);
    ASSERT_NE(recipe, nullptr) << "the synthesiser has no recipe for " << row.Path;
    // The recipe's enum value must equal the number in the table's Type column.
    EXPECT_EQ(static_cast<int>(recipe->kind), row.Type);
  }
}

TEST(GeneratedSounds, EveryRowHasAWavOfSaneLengthAndLevel) {
  struct Limits {
    double minSeconds, maxSeconds, minPeakDb, maxPeakDb;
  };
  for (const LoadedClip& clip : LoadClips()) {
    SCOPED_TRACE(clip.row.ID);
    EXPECT_EQ(clip.wav.channels, 1);
    EXPECT_EQ(clip.wav.sampleRate, 44100u);
    // For effects, -4 to -2 dB means a peak between roughly 20,700 and 26,000; music may be much
    // quieter, down to about 8,200.
    const Limits limits = clip.row.Type == kMusic ? Limits{16.0, 30.0, -12.0, -3.0} : Limits{0.05, 1.5, -4.0, -2.0};
    EXPECT_GE(clip.wav.Seconds(), limits.minSeconds);
    EXPECT_LE(clip.wav.Seconds(), limits.maxSeconds);
    const double peakDb = Db(PeakOf(clip.wav.samples, 0, clip.wav.samples.size()));
    EXPECT_GE(peakDb, limits.minPeakDb);
    EXPECT_LE(peakDb, limits.maxPeakDb);
    // A double, because 30 seconds of loud samples can add up far beyond the range of an int.
    double sum = 0.0;
    for (int16_t s : clip.wav.samples) sum += s;
    EXPECT_LT(std::abs(sum / static_cast<double>(clip.wav.samples.size())), FullScale(0.005)) << "DC offset";
  }
}

TEST(GeneratedSounds, StartAndEndNearSilence) {
  // In samples: 44100 per second makes 44.1 to the millisecond.
  const size_t millisecond = 44;
  for (const LoadedClip& clip : LoadClips()) {
    SCOPED_TRACE(clip.row.ID);
    const std::vector<int16_t>& s = clip.wav.samples;
    // Keeps the first and last windows apart, and keeps the unsigned subtraction below from
    // wrapping.
    ASSERT_GT(s.size(), 2 * millisecond);
    // Effects fade to zero itself; the tune's ends hold only the soft tails it loops through.
    const double edgeLimit = FullScale(clip.row.Type == kMusic ? 0.03 : 0.001);
    EXPECT_LE(std::abs(s.front()), edgeLimit);
    EXPECT_LE(std::abs(s.back()), edgeLimit);
    const double peak = PeakOf(s, 0, s.size());
    // Measured against the clip's own peak, so quiet and loud clips face the same test.
    EXPECT_LT(PeakOf(s, 0, millisecond), 0.15 * peak) << "no fade-in";
    EXPECT_LT(PeakOf(s, s.size() - millisecond, s.size()), 0.15 * peak) << "no fade-out";
  }
}

TEST(GeneratedSounds, MusicLoopEndJoinsItsStartWithoutAJump) {
  for (const LoadedClip& clip : LoadClips()) {
    if (clip.row.Type != kMusic) continue;
    SCOPED_TRACE(clip.row.ID);
    const std::vector<int16_t>& s = clip.wav.samples;
    const auto step = [&s](size_t from, size_t to) { return std::abs(static_cast<int>(s[to]) - s[from]); };
    // The seam is one more step of the waveform: no larger than the steps right around it.
    int nearbySteps = 0;
    // Takes the 15 steps at each end: 0 to 1 up to 14 to 15, and the same number back from the
    // last sample.
    for (size_t i = 0; i + 1 < 16; ++i) {
      nearbySteps = std::max({nearbySteps, step(i, i + 1), step(s.size() - 2 - i, s.size() - 1 - i)});
    }
    // Looping plays the first sample right after the last. If the largest nearby step is 40, the
    // seam may be up to 82; the added 2 leaves room for rounding where the wave is almost flat.
    EXPECT_LE(step(s.size() - 1, 0), 2 * nearbySteps + 2);
  }
}

}  // namespace
