// The sound output: one-shot effects and looping music by clip resource path.
// The game talks to the installed device; without one (tests, no sound card) it is silent.
#pragma once

#include <string>
#include <vector>

namespace platform {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void PlayEffect(const std::string& clipPath, float volume) = 0;
  virtual void PlayMusic(const std::string& clipPath, bool loop, float volume) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual bool IsMusicPlaying() const = 0;
  // Scales the effects, 0 to 1; the music keeps its own volume.
  virtual void SetGlobalVolume(float volume) = 0;

  static AudioDevice& Current();
  static void Install(AudioDevice* device);
};

// Plays nothing and remembers what it was asked to play, for tests and silent runs.
class SilentAudio final : public AudioDevice {
 public:
  void PlayEffect(const std::string& clipPath, float) override { effects.push_back(clipPath); }
  void PlayMusic(const std::string& clipPath, bool, float) override { music = clipPath; }
  void StopMusic() override { music.clear(); }
  void SetMusicVolume(float) override {}
  bool IsMusicPlaying() const override { return !music.empty(); }
  void SetGlobalVolume(float volume) override { globalVolume = volume; }

  std::vector<std::string> effects;
  std::string music;
  float globalVolume = 1.0f;
};

}  // namespace platform
