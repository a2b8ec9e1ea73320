// Where the game keeps its files: data (the store), settings and logs, after the XDG rules.
#pragma once

#include <filesystem>

namespace platform {

struct Paths {
  std::filesystem::path dataDir;    // $XDG_DATA_HOME/numbrook, or --data-dir
  std::filesystem::path configDir;  // $XDG_CONFIG_HOME/numbrook
  std::filesystem::path stateDir;   // $XDG_STATE_HOME/numbrook (logs)

  // The XDG folders of this user; `dataDirOverride` replaces the data folder when given.
  static Paths ForUser(const std::filesystem::path& dataDirOverride = {});
};

}  // namespace platform
