// Which font files stand behind a font resource ("font/font_common"): an ordered
// fallback chain, read from assets/font/fonts.json.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace render {

// One font of a chain: its file, the face of it when the file is a collection (a .ttc
// holds one face per region: Japanese, Simplified and Traditional Chinese draw some
// characters in shapes of their own), and whether it is drawn emboldened ("cjk:bold" in
// the manifest), for a face without a bold cut that stands beside a bold one.
struct FontFace {
  std::filesystem::path file;
  bool embolden = false;
  int face = 0;
};

class FontManifest {
 public:
  // Reads the manifest; a chain whose files are all missing is a packaging fault (throws
  // platform::ResourceError naming the font). A file is a list of candidate paths, or
  // {"paths": [...], "face": N} for face N of a collection.
  static FontManifest Load();
  // The same from the manifest's text; `where` names it in errors.
  static FontManifest Parse(const std::string& json, const std::string& where);

  // The fallback chain of a font resource; the default font's chain for an unknown name.
  const std::vector<FontFace>& Chain(const std::string& fontPath) const;
  static constexpr const char* kDefaultFont = "font/font_common";
  static constexpr const char* kIconFont = "font/icons";

 private:
  std::map<std::string, std::vector<FontFace>> m_chains;
};

}  // namespace render
