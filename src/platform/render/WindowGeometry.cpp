// window.json: {"x": 40, "y": 60, "width": 540, "height": 960, "fullscreen": false}.
#include "platform/render/WindowGeometry.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace render {
namespace {

// The limit for place and size in both directions; one number beyond it makes Load give nothing.
constexpr int kLargest = 16384;
constexpr std::uintmax_t kLargestFile = 4096;

}  // namespace

std::optional<WindowGeometry> WindowGeometry::Load(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // A missing file sets ec and ends here without a log line, as on a first run. A file over the
  // limit is refused before it is read.
  if (ec || size > kLargestFile) return std::nullopt;
  std::ifstream in(file);
  // The false turns exceptions off: broken text gives a discarded value, which is not an object
  // and so fails the next test.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) {
    spdlog::info("{} is not a window's geometry; the window opens at its default size", file.string());
    return std::nullopt;
  }
  // Accepts whole numbers only, so 540.5 or "540" in quotes counts as missing. The range is tested
  // on the long long, before the cast to int could cut it.
  auto number = [&](const char* key) -> std::optional<int> {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<long long>();
    if (value < -kLargest || value > kLargest) return std::nullopt;
    return static_cast<int>(value);
  };
  const auto x = number("x"), y = number("y"), width = number("width"), height = number("height");
  // All four numbers are required. A negative x or y is allowed, as a display may lie left of or
  // above the main one.
  if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  WindowGeometry g;
  g.x = *x;
  g.y = *y;
  g.width = *width;
  g.height = *height;
  const auto full = json.find("fullscreen");
  // Unlike the numbers this is optional: missing or not a boolean, it means windowed.
  g.fullscreen = full != json.end() && full->is_boolean() && full->get<bool>();
  return g;
}

bool WindowGeometry::Save(const std::filesystem::path& file) const {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Next to the real file, so the rename stays within one file system and a reader finds the old
  // or the new text, not half of one.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    // The stream lives in its own block so that it is closed, and its text handed over, before the
    // rename.
    std::ofstream out(partial, std::ios::trunc);
    out << nlohmann::json{{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump()
        << "\n";
    if (!out) {
      spdlog::warn("cannot write the window's geometry to {}", partial.string());
      std::filesystem::remove(partial, ec);
      return false;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    spdlog::warn("cannot write the window's geometry to {}: {}", file.string(), ec.message());
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace render
