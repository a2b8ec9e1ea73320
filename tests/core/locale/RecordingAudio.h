// An audio device for the tests that remembers every call, installed for one test's lifetime.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace localetest {

class RecordingAudio final : public platform::AudioDevice {
 public:
  struct Effect {
    std::string clip;
    float volume = 0;
  };

  RecordingAudio() { Install(this); }
  ~RecordingAudio() override { Install(nullptr); }
  RecordingAudio(const RecordingAudio&) = delete;
  RecordingAudio& operator=(const RecordingAudio&) = delete;

  void PlayEffect(const std::string& clipPath, float volume) override { effects.push_back({clipPath, volume}); }
  void PlayMusic(const std::string& clipPath, bool loop, float volume) override {
    music = clipPath;
    musicLoops = loop;
    musicVolume = volume;
    ++musicStarts;
  }
  void StopMusic() override {
    music.clear();
    ++musicStops;
  }
  void SetMusicVolume(float volume) override { musicVolume = volume; }
  bool IsMusicPlaying() const override { return !music.empty(); }
  void SetGlobalVolume(float volume) override { globalVolume = volume; }

  std::vector<Effect> effects;
  std::string music;  // the clip playing; empty when stopped
  bool musicLoops = false;
  float musicVolume = -1;
  float globalVolume = -1;  // -1 until set
  int musicStarts = 0;
  int musicStops = 0;
};

}  // namespace localetest
