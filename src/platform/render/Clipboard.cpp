// SDL's clipboard calls behind the platform's text clipboard.
#include "platform/render/Clipboard.h"

#include <SDL2/SDL.h>

#include <spdlog/spdlog.h>

namespace platform {

bool SetClipboardText(std::string_view text) {
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    spdlog::warn("cannot copy to the clipboard: {}", SDL_GetError());
    return false;
  }
  return true;
}

std::string ClipboardText() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace platform
