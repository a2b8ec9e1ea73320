// Where the window was and how big, kept between runs in the config folder (window.json).
#pragma once

#include <filesystem>
#include <optional>

namespace render {

struct WindowGeometry {
  static constexpr const char* kFileName = "window.json";

  int x = 0, y = 0;           // the windowed position, in screen points
  int width = 0, height = 0;  // the windowed size, in points
  bool fullscreen = false;

  // Nothing for a missing file or one that does not hold a plausible size.
  static std::optional<WindowGeometry> Load(const std::filesystem::path& file);
  // Written to a temporary file and renamed into place; false (and a log line) when it cannot be.
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace render
