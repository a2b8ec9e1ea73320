// The options every run understands.
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

void AppOptions::AddTo(CLI::App& cli) {
  cli.add_option("--data-dir", dataDir, "Folder of the saved progress (default: $XDG_DATA_HOME/numbrook)");
  cli.add_option("--assets", assetsDir, "Folder of the game's assets (default: found beside the binary)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--seed", seed, "Fixed seed for every random draw, for repeatable runs");
  cli.add_flag("--headless", headless, "Run without a window or sound, at a fixed 1/60 s step");
  cli.add_option("--frames", frames, "Stop after this many frames (0: run until quit)")->check(CLI::NonNegativeNumber);
  cli.add_option("--script", script, "Play timed input from this file (see docs/scripting.md)")->check(CLI::ExistingFile);
  cli.add_option("--screenshot", screenshot, "Write a PNG of the canvas when the run ends");
  cli.add_option("--screenshot-every", screenshotEvery,
                 "With --screenshot: write one every N frames, numbered (name-000060.png)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--scene", scene, "The screen to open (showcase, ...)");
  cli.add_flag("-v,--verbose", verbose, "Log debug lines too");
}
