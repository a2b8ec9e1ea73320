// The checks read the environment and the scene registry only: nothing is locked or opened.
#include "app/StartChecks.h"

#include <cstdlib>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/AppOptions.h"
#include "app/Scenes.h"

namespace {

// Turns the start options into nullopt, meaning go on, or the text that says why not. UnknownScene
// compares with Scenes::Names(), so the scenes must be registered before it is called, or any
// non-empty name is refused.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset, so "DISPLAY=" does not pass for a display.
  return value && *value;
}

}  // namespace

std::optional<std::string> StartChecks::MissingDisplay(const AppOptions& options) {
  if (options.headless || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER")) return std::nullopt;
  return std::string(
      "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
      "to run without one: numbrook --headless --frames 600 --screenshot shot.png");
}

std::optional<std::string> StartChecks::UnknownScene(const AppOptions& options) {
  if (options.scene.empty()) return std::nullopt;
  const std::vector<std::string> names = Scenes::Names();
  for (const std::string& name : names) {
    if (name == options.scene) return std::nullopt;
  }
  return fmt::format("--scene: no scene named \"{}\"; the scenes are: {}", options.scene, fmt::join(names, ", "));
}
