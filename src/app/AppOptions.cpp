// The options every run understands.
#include "app/AppOptions.h"

#include <cstdio>
#include <limits>
#include <string>
#include <optional>
#include <utility>

#include <CLI/CLI.hpp>

namespace {

// "720x1280" as its width and height; nothing for another text or a size the window
// cannot take.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  // Zeros here never reach the range test unread: it runs only after both numbers were converted.
  int width = 0, height = 0;
  char rest = 0;
  // The trailing %c catches leftovers: "720x1280" converts two fields and passes, "720x1280p"
  // converts three and "720" only one, so both are refused.
  if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) != 2) return std::nullopt;
  if (width < 270 || height < 480 || width > 16384 || height > 16384) return std::nullopt;
  return std::pair{width, height};
}

// A whole number within a range, refused with the range in words.
CLI::Validator WholeNumber(long long least, long long most, const std::string& words) {
  // The lambda copies the limits and the words, because the parser calls it after this function
  // has returned.
  return CLI::Validator(
      [=](std::string& text) {
        long long value = 0;
        char rest = 0;
        // "60" converts one field; "1.5" stops at the point, which fills rest and makes two; an
        // empty text converts none. The count is tested first, so value is compared only once it
        // was read.
        if (std::sscanf(text.c_str(), "%lld%c", &value, &rest) != 1 || value < least || value > most) {
          return "expected " + words + ", not \"" + text + "\"";
        }
        // An empty string is how a CLI11 validator reports success; any other text is the error
        // shown.
        return std::string();
      },
      "N");
}

}  // namespace

// The parser keeps references to these members and the window-size callback keeps this, so the
// object must stay in place until parsing is over. An option that is not given leaves its member's
// default.
void AppOptions::AddTo(CLI::App& cli) {
  cli.add_option("--data-dir", dataDir, "Folder of the saved progress (default: $XDG_DATA_HOME/numbrook)");
  cli.add_option("--assets", assetsDir, "Folder of the game's assets (default: found beside the binary)")
      ->check(CLI::ExistingDirectory);
  // The field is unsigned, but the check reads a signed long long, hence the upper limit.
  cli.add_option("--seed", seed, "Fixed seed for every random draw, for repeatable runs")
      ->check(WholeNumber(0, std::numeric_limits<long long>::max(), "a whole number from 0 to 9223372036854775807"));
  cli.add_flag("--headless", headless, "Run without a window or sound, at a fixed 1/60 s step");
  cli.add_option("--frames", frames, "Stop after this many frames (0: run until quit)")->check(WholeNumber(0, std::numeric_limits<int>::max(), "a whole number of frames from 0 (run until quit) to 2147483647"));
  cli.add_option("--script", script, "Play timed input from this file (see docs/scripting.md)")->check(CLI::ExistingFile);
  cli.add_option("--screenshot", screenshot, "Write a PNG of the canvas when the run ends");
  // Zero is refused here, so a 0 in the field can only mean that the option was not given.
  cli.add_option("--screenshot-every", screenshotEvery,
                 "With --screenshot: write one every N frames, numbered (name-000060.png)")
      ->check(WholeNumber(1, std::numeric_limits<int>::max(), "a whole number of frames from 1 to 2147483647"));
  cli.add_flag("--draw-every-frame", drawEveryFrame,
               "Headless: rasterise every frame (benchmarks), not only the frames a screenshot reads");
  // The {false} is the value the flag stores when given; without the flag, rest stays true.
  cli.add_flag("--no-rest{false}", rest,
               "Draw every frame even when nothing changes, and never sleep waiting for input (for measuring)");
  cli.add_option("--scene", scene, "The screen to open (showcase, ...)");
  cli.add_option_function<std::string>(
         "--window-size",
         [this](const std::string& text) {
           // The result is used without a test because CLI11 runs the check below before this
           // callback, and that check refuses any text ParseWindowSize cannot read.
           const auto size = ParseWindowSize(text);
           windowWidth = size->first;
           windowHeight = size->second;
         },
         "The window's size in points, WxH (720x1280 shows the canvas at 1:1)")
      ->check(CLI::Validator(
          [](std::string& text) { return ParseWindowSize(text) ? std::string() : "expected WxH, from 270x480 to 16384x16384"; },
          "WxH"));
  cli.add_flag("--no-ads", noAds, "No banner and no interstitial (rewarded videos stay)");
  cli.add_option("--attribution", attribution, "The install attribution to simulate: organic, non-organic or fail")
      ->check(CLI::IsMember({"organic", "non-organic", "fail"}));
  cli.add_flag("-v,--verbose", verbose, "Log debug lines too");
}
