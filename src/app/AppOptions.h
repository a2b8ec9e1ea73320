// The command line of the numbrook binary.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

struct AppOptions {
  std::filesystem::path dataDir;    // empty: the XDG data folder
  std::filesystem::path assetsDir;  // empty: found beside the binary or in the source tree
  std::optional<uint64_t> seed;     // fixed random seed for repeatable runs
  bool headless = false;
  int frames = 0;                   // frames to run before exiting; 0: until the player quits
  bool verbose = false;
  std::filesystem::path script;     // timed input to play (docs/scripting.md)
  std::filesystem::path screenshot; // a PNG of the last frame (or every N frames)
  int screenshotEvery = 0;
  bool drawEveryFrame = false;      // headless: rasterise every frame, not only the ones read
  bool rest = true;                 // skip frames that look like the last one; sleep when nothing moves
  std::string scene;                // the screen to open; empty: the default
  int windowWidth = 0;              // the window's size in points; 0: fitted to the display
  int windowHeight = 0;
  bool noAds = false;               // no banner and no interstitial
  std::string attribution;          // the attribution answer to simulate; empty: the setting

  // Adds the options to a parser; later subsystems add theirs to the same parser.
  void AddTo(CLI::App& cli);
};
