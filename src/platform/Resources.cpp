// The assets folder and text resources read from it.
#include "platform/Resources.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Finds the assets folder and reads text files from it by extension-less path. LoadText asks
// Locate for the file, and Locate searches Root and then GeneratedRoot, both kept as process-wide
// state without a lock. Root searches for the folder on first use unless SetRoot has named one.
fs::path g_root;
fs::path g_generatedRoot = NUMBROOK_GENERATED_ASSETS;

fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path{} : exe.parent_path();
}

// The Config subfolder marks an assets folder. An empty path is refused first, since it would
// otherwise test Config in the working directory.
bool IsAssetsDir(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir / "Config", ec);
}

// The file's bytes in one read into a buffer of the size it has; should it have grown
// since, the rest is appended. Nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  std::string text(ec ? 0 : static_cast<size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file that shrank after its size was taken gives fewer bytes, and the unused tail is cut: 10
  // expected and 8 read leaves 8.
  text.resize(static_cast<size_t>(in.gcount()));
  // Reading exactly the expected size does not reach end of file, so the stream is still good and
  // anything beyond is picked up. With an unknown size the first read takes 0 bytes and this step
  // reads the whole file.
  if (in.good()) {
    std::ostringstream rest;
    rest << in.rdbuf();
    text += rest.str();
  }
  if (in.bad()) return std::nullopt;
  return text;
}

}  // namespace

fs::path Resources::FindAssetsDir(const fs::path& explicitDir) {
  if (!explicitDir.empty()) {
    if (!IsAssetsDir(explicitDir)) throw ResourceError(fmt::format("no assets in {} (it has no Config folder)", explicitDir.string()));
    return fs::absolute(explicitDir);
  }
  const fs::path exeDir = ExecutableDir();
  for (const fs::path& candidate : {exeDir / "assets", exeDir / ".." / "share" / "numbrook" / "assets",
                                    fs::path(NUMBROOK_SOURCE_ASSETS)}) {
    if (IsAssetsDir(candidate)) return fs::weakly_canonical(candidate);
  }
  throw ResourceError("cannot find the assets folder; pass it with --assets");
}

void Resources::SetRoot(const fs::path& assetsDir) { g_root = assetsDir; }

const fs::path& Resources::Root() {
  // When the search throws, g_root stays empty and the next call searches again.
  if (g_root.empty()) g_root = FindAssetsDir();
  return g_root;
}

void Resources::SetGeneratedRoot(const fs::path& dir) { g_generatedRoot = dir; }

const fs::path& Resources::GeneratedRoot() { return g_generatedRoot; }

fs::path Resources::Locate(std::string_view path, std::initializer_list<std::string_view> extensions) {
  std::error_code ec;
  // The root is the outer loop, so a .txt in the assets folder wins over a .json in the generated
  // one.
  for (const fs::path& root : {Root(), GeneratedRoot()}) {
    if (root.empty()) continue;
    for (std::string_view ext : extensions) {
      fs::path file = root / fs::path(std::string(path) + std::string(ext));
      if (fs::is_regular_file(file, ec)) return file;
    }
  }
  throw ResourceError(fmt::format("missing resource \"{}\" (looked in {})", path, Root().string()));
}

std::string Resources::LoadText(std::string_view path) {
  const fs::path file = Locate(path, {".json", ".txt"});
  std::optional<std::string> text = ReadWholeFile(file);
  if (!text) throw ResourceError(fmt::format("cannot read resource \"{}\" ({})", path, file.string()));
  return std::move(*text);
}

}  // namespace platform
