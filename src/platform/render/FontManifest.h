// Which font files stand behind a font resource ("font/font_common"): an ordered
// fallback chain, read from assets/font/fonts.json.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace render {

class FontManifest {
 public:
  // Reads the manifest; a chain whose files are all missing is a packaging fault (throws
  // platform::ResourceError naming the font).
  static FontManifest Load();

  // The fallback chain of a font resource; the default font's chain for an unknown name.
  const std::vector<std::filesystem::path>& Chain(const std::string& fontPath) const;
  static constexpr const char* kDefaultFont = "font/font_common";
  static constexpr const char* kIconFont = "font/icons";

 private:
  std::map<std::string, std::vector<std::filesystem::path>> m_chains;
};

}  // namespace render
