// Every clip the synthesiser writes, by the resource path the sound table gives it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "soundsynth/Wave.h"

namespace soundsynth {

// The same numbers as the sound table's `Type` column.
enum class ClipKind { Effect = 1, Music = 2 };

struct ClipRecipe {
  std::string_view path;  // extension-less, under "audio/"
  ClipKind kind;
  Samples (*render)();
};

std::span<const ClipRecipe> Catalogue();
// The recipe for `path`, or nullptr when there is none.
const ClipRecipe* FindRecipe(std::string_view path);
// The clip as the bytes of its WAV file.
std::vector<uint8_t> RenderWav(const ClipRecipe& recipe);

}  // namespace soundsynth
