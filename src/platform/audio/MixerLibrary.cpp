// Loading SDL_mixer with dlopen and looking up the functions the game calls.
#include "platform/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <optional>

#include <spdlog/spdlog.h>

namespace platform {
namespace {

// Opens the mixer library at run time and fills a table of function pointers from it. Load runs
// LoadOnce on the first call and hands out the same result afterwards, so callers get either a
// table with its looked-up functions all set or nullptr.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  // The pointer type is deduced from the field passed in, so the cast follows the declaration in
  // SDL_mixer's header.
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function) spdlog::warn("audio: {} has no {}", kLibrary, name);
  return function != nullptr;
}

std::optional<MixerLibrary> LoadOnce() {
  // Kept loaded for the life of the process: the mixer's thread runs its code until exit.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    spdlog::warn("audio: cannot load {}: {}", kLibrary, dlerror());
    return std::nullopt;
  }
  MixerLibrary mixer;
  // The chain stops at the first missing name, so only that one is logged.
  const bool complete = Find(library, "Mix_OpenAudio", mixer.OpenAudio) && Find(library, "Mix_CloseAudio", mixer.CloseAudio) &&
                        Find(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
                        Find(library, "Mix_LoadWAV", mixer.LoadWAV) && Find(library, "Mix_FreeChunk", mixer.FreeChunk) &&
                        Find(library, "Mix_PlayChannel", mixer.PlayChannel) &&
                        Find(library, "Mix_HaltChannel", mixer.HaltChannel) && Find(library, "Mix_Volume", mixer.Volume) &&
                        Find(library, "Mix_LoadMUS", mixer.LoadMUS) && Find(library, "Mix_FreeMusic", mixer.FreeMusic) &&
                        Find(library, "Mix_PlayMusic", mixer.PlayMusic) && Find(library, "Mix_HaltMusic", mixer.HaltMusic) &&
                        Find(library, "Mix_VolumeMusic", mixer.VolumeMusic) &&
                        Find(library, "Mix_PlayingMusic", mixer.PlayingMusic);
  if (!complete) return std::nullopt;
  return mixer;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load() {
  // A failure is kept too: later calls return nullptr without trying the library again. The static
  // lives until exit, so callers may keep the pointer.
  static const std::optional<MixerLibrary> mixer = LoadOnce();
  return mixer ? &*mixer : nullptr;
}

}  // namespace platform
