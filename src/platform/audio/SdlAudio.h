// SDL_mixer behind AudioDevice. Without a device it logs one line and stays silent.
#pragma once

#include <map>
#include <string>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlAudio final : public AudioDevice {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool HasDevice() const { return m_open; }
  void PlayEffect(const std::string& clipPath, float volume) override;
  void PlayMusic(const std::string& clipPath, bool loop, float volume) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  bool IsMusicPlaying() const override;
  void SetGlobalVolume(float volume) override;

 private:
  Mix_Chunk* Chunk(const std::string& clipPath);

  bool m_open = false;
  float m_global = 1.0f;
  float m_musicVolume = 1.0f;
  std::map<std::string, Mix_Chunk*> m_chunks;
  Mix_Music* m_music = nullptr;
  std::string m_musicPath;
};

}  // namespace platform
