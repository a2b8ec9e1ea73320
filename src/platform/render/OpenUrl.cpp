// SDL_OpenURL behind a check of the address's scheme.
#include "platform/render/OpenUrl.h"

#include <SDL2/SDL.h>

#include <string>

#include <spdlog/spdlog.h>

namespace platform {
namespace {

bool HasOpenableScheme(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://", "mailto:"}) {
    if (url.substr(0, scheme.size()) == scheme && url.size() > scheme.size()) return true;
  }
  return false;
}

bool HasControlCharacters(std::string_view url) {
  for (char c : url) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative where char is
    // signed.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  }
  return false;
}

}  // namespace

bool OpenUrl(std::string_view url) {
  if (!HasOpenableScheme(url) || HasControlCharacters(url)) {
    spdlog::warn("not opening an address that is not http, https or mailto");
    return false;
  }
  // SDL needs a terminated string, which a view does not promise. A zero byte inside was refused
  // above, so the copy is not cut short.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    spdlog::warn("cannot open the address: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
