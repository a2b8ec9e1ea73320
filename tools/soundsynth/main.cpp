// numbrook-soundsynth: writes the game's sound clips as WAV files.
//
//   numbrook-soundsynth --out DIR [PATH...]   writes DIR/PATH.wav for each PATH (all clips when none)
//   numbrook-soundsynth --list                prints every path it can write
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "soundsynth/Catalogue.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: numbrook-soundsynth --out DIR [PATH...] | --list\n");
  return 2;
}

// Writes beside the target first, so a half-written clip never has the final name.
bool WriteFileAtomically(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return false;
  const fs::path partial = fs::path(file).concat(".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(partial, file, ec);
  return !ec;
}

int WriteClips(const fs::path& outDir, std::vector<std::string_view> paths) {
  if (paths.empty()) {
    for (const soundsynth::ClipRecipe& recipe : soundsynth::Catalogue()) paths.push_back(recipe.path);
  }
  for (std::string_view path : paths) {
    const soundsynth::ClipRecipe* recipe = soundsynth::FindRecipe(path);
    if (!recipe) {
      std::fprintf(stderr, "numbrook-soundsynth: no recipe for \"%.*s\"\n", static_cast<int>(path.size()),
                   path.data());
      return 1;
    }
    const fs::path file = outDir / fs::path(std::string(path) + ".wav");
    if (!WriteFileAtomically(file, soundsynth::RenderWav(*recipe))) {
      std::fprintf(stderr, "numbrook-soundsynth: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--list") {
    for (const soundsynth::ClipRecipe& recipe : soundsynth::Catalogue()) {
      std::printf("%.*s\n", static_cast<int>(recipe.path.size()), recipe.path.data());
    }
    return 0;
  }
  if (args.size() < 2 || args[0] != "--out") return Usage();
  return WriteClips(fs::path(std::string(args[1])), {args.begin() + 2, args.end()});
}
