// The options every run understands.
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

void AppOptions::AddTo(CLI::App& cli) {
  cli.add_option("--data-dir", dataDir, "Folder of the saved progress (default: $XDG_DATA_HOME/numbrook)");
  cli.add_option("--assets", assetsDir, "Folder of the game's assets (default: found beside the binary)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--seed", seed, "Fixed seed for every random draw, for repeatable runs");
  cli.add_flag("--headless", headless, "Run without a window or sound device");
  cli.add_option("--frames", frames, "Stop after this many frames (0: run until quit)")->check(CLI::NonNegativeNumber);
  cli.add_flag("-v,--verbose", verbose, "Log debug lines too");
}
