// Resources by the game's extension-less paths ("Config/Player" -> assets/Config/Player.json).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A resource that is missing or unreadable: a packaging fault, named by its path.
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Resources {
 public:
  // The assets folder: `explicitDir` when given, else "assets" beside the executable,
  // else the source tree's assets folder this build was made from.
  static std::filesystem::path FindAssetsDir(const std::filesystem::path& explicitDir = {});
  static void SetRoot(const std::filesystem::path& assetsDir);
  static const std::filesystem::path& Root();
  // The folder of assets made at build time (the synthesised sounds), searched after
  // the assets folder; by default the build tree's generated-assets folder.
  static void SetGeneratedRoot(const std::filesystem::path& dir);
  static const std::filesystem::path& GeneratedRoot();

  // The file of a resource path, trying each of `extensions` (".json" first for texts).
  static std::filesystem::path Locate(std::string_view path, std::initializer_list<std::string_view> extensions);
  // The text of a resource ("Config/Player" -> Config/Player.json or .txt). Throws ResourceError.
  static std::string LoadText(std::string_view path);
};

}  // namespace platform
