// Reading the font manifest and finding its files on this machine.
#include "platform/render/FontManifest.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/Resources.h"

namespace fs = std::filesystem;

namespace render {
namespace {

// The first candidate that exists, else the same file name anywhere under /usr/share/fonts.
fs::path FindFile(const std::vector<std::string>& candidates) {
  std::error_code ec;
  for (const auto& c : candidates) {
    // The error code overload makes an unreadable path count as absent instead of throwing.
    if (fs::is_regular_file(c, ec)) return c;
  }
  // Runs only after every exact path has failed, so a later candidate's exact path wins over a
  // file that merely shares an earlier candidate's name.
  for (const auto& c : candidates) {
    const std::string name = fs::path(c).filename().string();
    // A missing font folder or an error during the walk sets ec and ends the search for this name;
    // the next candidate starts a new walk.
    for (auto it = fs::recursive_directory_iterator("/usr/share/fonts", ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->path().filename() == name) return it->path();
    }
  }
  return {};
}

struct FileEntry {
  std::vector<std::string> candidates;
  int face = 0;
};

// A file of the manifest: its candidate paths, alone or with the face of a collection.
FileEntry ReadFileEntry(const std::string& id, const nlohmann::json& entry, const std::string& where) {
  FileEntry file;
  // An object without "paths" yields null here, which the array check below rejects.
  const nlohmann::json& paths = entry.is_object() ? entry.value("paths", nlohmann::json()) : entry;
  const nlohmann::json face = entry.is_object() ? entry.value("face", nlohmann::json(0)) : nlohmann::json(0);
  const bool pathsRead = paths.is_array() && std::all_of(paths.begin(), paths.end(), [](const auto& p) { return p.is_string(); });
  // The integer test comes first because get would throw on another type; the range test makes the
  // narrowing to int below lossless. An empty path list passes and later counts as a file not
  // found.
  if (!pathsRead || !face.is_number_integer() || face.get<long long>() < 0 || face.get<long long>() > 0xffff) {
    throw platform::ResourceError(
        fmt::format("font manifest {}: the file \"{}\" is not a list of paths nor {{\"paths\": [...], \"face\": N}}", where, id));
  }
  file.candidates = paths.get<std::vector<std::string>>();
  file.face = face.get<int>();
  return file;
}

}  // namespace

FontManifest FontManifest::Load() {
  const fs::path file = platform::Resources::Locate("font/fonts", {".json"});
  // If the file cannot be opened the text stays empty, and Parse reports that as a manifest that
  // does not parse.
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(text, file.string());
}

FontManifest FontManifest::Parse(const std::string& json, const std::string& where) {
  nlohmann::json manifest;
  try {
    manifest = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    throw platform::ResourceError(fmt::format("font manifest {} does not parse: {}", where, e.what()));
  }
  const nlohmann::json fileList = manifest.value("files", nlohmann::json::object());
  const nlohmann::json fontList = manifest.value("fonts", nlohmann::json::object());
  struct FoundFile {
    fs::path path;
    int face = 0;
  };
  std::map<std::string, FoundFile> files;
  for (const auto& [id, entry] : fileList.items()) {
    const FileEntry file = ReadFileEntry(id, entry, where);
    fs::path found = FindFile(file.candidates);
    // One missing file only shortens the chains that name it; it becomes an error below if a chain
    // is left with no face at all.
    if (found.empty()) spdlog::warn("font \"{}\" not found on this machine", id);
    files[id] = {found, file.face};
  }
  FontManifest result;
  for (const auto& [fontPath, chain] : fontList.items()) {
    auto& faces = result.m_chains[fontPath];
    for (const std::string& entry : chain.get<std::vector<std::string>>()) {
      // "cjk:bold" splits at 3 into id "cjk" with embolden set; plain "cjk" has no colon, so
      // substr takes the whole entry.
      const size_t colon = entry.find(':');
      const std::string id = entry.substr(0, colon);
      const bool embolden = colon != std::string::npos && entry.substr(colon + 1) == "bold";
      // An id absent from "files" gets an empty path here and is skipped like a missing file.
      const FoundFile& file = files[id];
      if (!file.path.empty()) faces.push_back({file.path, embolden, file.face});
    }
    if (faces.empty()) throw platform::ResourceError(fmt::format("no font file found for \"{}\"", fontPath));
  }
  // Chain falls back on this entry through at(), which would throw without it.
  if (!result.m_chains.count(kDefaultFont)) throw platform::ResourceError("the font manifest has no font/font_common");
  return result;
}

// The reference points into this manifest and must not outlive it.
const std::vector<FontFace>& FontManifest::Chain(const std::string& fontPath) const {
  auto it = m_chains.find(fontPath);
  return it != m_chains.end() ? it->second : m_chains.at(kDefaultFont);
}

}  // namespace render
