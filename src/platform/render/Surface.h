// An owned SDL surface, freed when its owner goes.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

namespace render {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace render
