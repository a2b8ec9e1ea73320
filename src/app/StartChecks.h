// What stops a start before anything is opened: no display for a window, an unknown scene.
// Each gives the one line the player reads, or nothing when the start can go on.
#pragma once

#include <optional>
#include <string>

struct AppOptions;

class StartChecks {
 public:
  // A windowed start on a machine with neither an X nor a Wayland display (and no SDL
  // video driver chosen by hand): the window could not open.
  static std::optional<std::string> MissingDisplay(const AppOptions& options);
  // A --scene that no subsystem registered, with the names there are.
  static std::optional<std::string> UnknownScene(const AppOptions& options);
};
