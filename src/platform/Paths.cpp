// XDG base folders with their documented fallbacks under $HOME.
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace platform {
namespace {

fs::path Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::temp_directory_path();
}

// An XDG variable counts only when it holds an absolute path.
fs::path XdgDir(const char* variable, const fs::path& fallback) {
  if (const char* value = std::getenv(variable); value && *value == '/') return fs::path(value) / "numbrook";
  return Home() / fallback / "numbrook";
}

}  // namespace

Paths Paths::ForUser(const fs::path& dataDirOverride) {
  Paths paths;
  paths.dataDir = dataDirOverride.empty() ? XdgDir("XDG_DATA_HOME", ".local/share") : fs::absolute(dataDirOverride);
  paths.configDir = XdgDir("XDG_CONFIG_HOME", ".config");
  paths.stateDir = XdgDir("XDG_STATE_HOME", ".local/state");
  return paths;
}

}  // namespace platform
