// SDL_mixer behind AudioDevice. The device opens on Open(), after the first frame is on
// screen: until then music is only remembered and effects are dropped. Without a device
// (or without the mixer library) it logs one line and stays silent.
#pragma once

#include <map>
#include <string>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

struct MixerLibrary;

class SdlAudio final : public AudioDevice {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Loads the mixer and opens the device; the music asked for before starts now. Once.
  void Open();
  bool HasDevice() const { return m_mixer != nullptr; }
  void PlayEffect(const std::string& clipPath, float volume) override;
  void PlayMusic(const std::string& clipPath, bool loop, float volume) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  bool IsMusicPlaying() const override;
  void SetGlobalVolume(float volume) override;

 private:
  Mix_Chunk* Chunk(const std::string& clipPath);
  void StartMusic();

  const MixerLibrary* m_mixer = nullptr;  // set while the device is open
  bool m_opened = false;
  float m_global = 1.0f;
  float m_musicVolume = 1.0f;
  std::map<std::string, Mix_Chunk*> m_chunks;
  Mix_Music* m_music = nullptr;
  std::string m_musicPath;  // the music asked for; empty when stopped
  std::string m_loadedPath;  // the music m_music holds
  bool m_musicLoops = true;
};

}  // namespace platform
