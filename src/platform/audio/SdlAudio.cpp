// Opening the mixer, caching clips and playing them.
#include "platform/audio/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/Resources.h"
#include "platform/audio/AlsaMessages.h"
#include "platform/audio/MixerLibrary.h"

namespace platform {
namespace {

// Plays effects and one music track through the mixer's function table. Open sets m_mixer only
// once the device is open, and the other methods test it before they touch the mixer. Music
// requests are stored either way, so StartMusic can carry out the latest one when Open succeeds.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

void SdlAudio::Open() {
  if (m_opened) return;
  // Set before the attempt, so a failed Open is not repeated.
  m_opened = true;
  const MixerLibrary* mixer = MixerLibrary::Load();
  if (!mixer) {
    spdlog::warn("no audio mixer; playing silently");
    return;
  }
  AlsaMessages::SendToLog();  // without a sound card ALSA would fill the terminal
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    spdlog::warn("no audio device ({}); playing silently", SDL_GetError());
    // SDL's audio may have started even though the mixer could not open the device; it is shut
    // down only in that case.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer->AllocateChannels(16);
  m_mixer = mixer;
  if (!m_musicPath.empty()) StartMusic();
}

SdlAudio::~SdlAudio() {
  if (!m_mixer) return;
  // Playback stops before the clips are freed, and the clips are freed before the mixer closes.
  m_mixer->HaltChannel(-1);
  m_mixer->HaltMusic();
  if (m_music) m_mixer->FreeMusic(m_music);
  for (auto& [path, chunk] : m_chunks) {
    if (chunk) m_mixer->FreeChunk(chunk);
  }
  m_mixer->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& clipPath) {
  auto it = m_chunks.find(clipPath);
  if (it != m_chunks.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  try {
    const auto file = Resources::Locate(clipPath, {".wav", ".ogg"});
    chunk = m_mixer->LoadWAV(file.c_str());
    if (!chunk) spdlog::warn("audio: cannot decode {}: {}", file.string(), SDL_GetError());
  } catch (const ResourceError& e) {
    spdlog::warn("audio: {}", e.what());
  }
  // A failed load is cached as nullptr, so a missing clip is searched for and logged once, not on
  // each play.
  m_chunks[clipPath] = chunk;
  return chunk;
}

void SdlAudio::PlayEffect(const std::string& clipPath, float volume) {
  if (!m_mixer) return;
  if (Mix_Chunk* chunk = Chunk(clipPath)) {
    const int channel = m_mixer->PlayChannel(-1, chunk, 0);
    // The channel is known only after the start, and it keeps the volume of its last effect, so
    // the volume is set each time. A volume of 0.5 under a global 0.5 gives 0.25, or 32 of 128.
    if (channel >= 0) m_mixer->Volume(channel, MixVolume(volume * m_global));
  }
}

void SdlAudio::PlayMusic(const std::string& clipPath, bool loop, float volume) {
  m_musicVolume = volume;
  if (clipPath != m_musicPath && m_mixer) m_mixer->HaltMusic();
  m_musicPath = clipPath;
  m_musicLoops = loop;
  if (m_mixer) StartMusic();
}

// Loads the asked-for music when it changed and plays it unless it already plays.
void SdlAudio::StartMusic() {
  if (m_musicPath != m_loadedPath) {
    if (m_music) m_mixer->FreeMusic(m_music);
    m_music = nullptr;
    // Recorded before loading, so a track that fails is not tried again until another one has been
    // asked for.
    m_loadedPath = m_musicPath;
    try {
      const auto file = Resources::Locate(m_musicPath, {".ogg", ".wav"});
      m_music = m_mixer->LoadMUS(file.c_str());
      if (!m_music) spdlog::warn("audio: cannot decode {}: {}", file.string(), SDL_GetError());
    } catch (const ResourceError& e) {
      spdlog::warn("audio: {}", e.what());
    }
  }
  if (!m_music) return;
  m_mixer->VolumeMusic(MixVolume(m_musicVolume));
  // Asking for the track that already plays updates its volume without restarting it. -1 repeats
  // without end, 1 plays once.
  if (!m_mixer->PlayingMusic()) m_mixer->PlayMusic(m_music, m_musicLoops ? -1 : 1);
}

void SdlAudio::StopMusic() {
  // m_music stays loaded, so asking for the same track again starts it without decoding the file
  // anew.
  m_musicPath.clear();
  if (m_mixer) m_mixer->HaltMusic();
}

void SdlAudio::SetMusicVolume(float volume) {
  m_musicVolume = volume;
  if (m_mixer) m_mixer->VolumeMusic(MixVolume(m_musicVolume));
}

bool SdlAudio::IsMusicPlaying() const { return m_mixer && m_mixer->PlayingMusic() != 0; }

void SdlAudio::SetGlobalVolume(float volume) { m_global = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace platform
