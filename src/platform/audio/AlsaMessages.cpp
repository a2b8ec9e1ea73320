// ALSA's error handler set through the library loaded at run time (the game does not link it).
#include "platform/audio/AlsaMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include <spdlog/spdlog.h>

namespace platform {
namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

extern "C" void AlsaMessageToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  spdlog::debug("ALSA {}:{} ({}) {} (error {})", file ? file : "?", line, function ? function : "?", text, err);
}

}  // namespace

void AlsaMessages::SendToLog() {
  static bool done = false;
  if (done) return;
  done = true;
  // Kept loaded for the whole run: SDL loads the same library and the handler must stay.
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&AlsaMessageToLog);
}

}  // namespace platform
