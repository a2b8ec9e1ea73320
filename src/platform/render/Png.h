// PNG files through libpng: surfaces written as 8-bit RGBA, whole or not at all, and read back.
#pragma once

#include <SDL2/SDL.h>

#include <filesystem>

#include "platform/render/Surface.h"

namespace render {

// Writes the surface as an 8-bit RGBA PNG (converted first when it has another format).
// The picture goes to a temporary file beside `file` that is then renamed over it, so a
// failed or interrupted write leaves the old file, or none, and never half a picture.
// False, with one log line naming the file and the reason, when it cannot be written; the
// folder is not created.
bool WritePng(const SDL_Surface& surface, const std::filesystem::path& file);

// The picture as an SDL_PIXELFORMAT_RGBA32 surface; nullptr, with one log line naming the
// file and the reason, for a missing, empty, damaged or implausibly large file.
SurfacePtr ReadPng(const std::filesystem::path& file);

}  // namespace render
