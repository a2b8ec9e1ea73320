// Opening the mixer, caching clips and playing them.
#include "platform/audio/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/Resources.h"

namespace platform {
namespace {

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    spdlog::warn("no audio device ({}); playing silently", SDL_GetError());
    return;
  }
  Mix_AllocateChannels(16);
  m_open = true;
}

SdlAudio::~SdlAudio() {
  if (!m_open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (m_music) Mix_FreeMusic(m_music);
  for (auto& [path, chunk] : m_chunks) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clipPath) {
  auto it = m_chunks.find(clipPath);
  if (it != m_chunks.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  try {
    const auto file = Resources::Locate(clipPath, {".wav", ".ogg"});
    chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) spdlog::warn("audio: cannot decode {}: {}", file.string(), Mix_GetError());
  } catch (const ResourceError& e) {
    spdlog::warn("audio: {}", e.what());
  }
  m_chunks[clipPath] = chunk;
  return chunk;
}

void SdlAudio::PlayEffect(const std::string& clipPath, float volume) {
  if (!m_open) return;
  if (Mix_Chunk* chunk = Chunk(clipPath)) {
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume * m_global));
  }
}

void SdlAudio::PlayMusic(const std::string& clipPath, bool loop, float volume) {
  if (!m_open) return;
  m_musicVolume = volume;
  if (clipPath != m_musicPath) {
    Mix_HaltMusic();
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicPath = clipPath;
    try {
      const auto file = Resources::Locate(clipPath, {".ogg", ".wav"});
      m_music = Mix_LoadMUS(file.c_str());
      if (!m_music) spdlog::warn("audio: cannot decode {}: {}", file.string(), Mix_GetError());
    } catch (const ResourceError& e) {
      spdlog::warn("audio: {}", e.what());
    }
  }
  if (!m_music) return;
  Mix_VolumeMusic(MixVolume(m_musicVolume));
  if (!Mix_PlayingMusic()) Mix_PlayMusic(m_music, loop ? -1 : 1);
}

void SdlAudio::StopMusic() {
  if (m_open) Mix_HaltMusic();
}

void SdlAudio::SetMusicVolume(float volume) {
  m_musicVolume = volume;
  if (m_open) Mix_VolumeMusic(MixVolume(m_musicVolume));
}

bool SdlAudio::IsMusicPlaying() const { return m_open && Mix_PlayingMusic() != 0; }

void SdlAudio::SetGlobalVolume(float volume) { m_global = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace platform
