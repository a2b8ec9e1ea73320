// SDL_mixer, loaded when the sound is opened rather than with the program: its decoders
// (a MIDI synthesiser, module players, FLAC, MP3, Opus) bring some thirty libraries that
// the loader would otherwise map and relocate before the first frame.
#pragma once

#include <SDL2/SDL_mixer.h>

namespace platform {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;

  // The library, loaded once per process; nullptr (logged) when it is not installed or
  // lacks one of the functions.
  static const MixerLibrary* Load();
};

}  // namespace platform
