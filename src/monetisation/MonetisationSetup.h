// Puts the monetisation controllers on a screen and connects the layer to the rest of
// the game: the ad seams, the analytics events, the command line.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ui {
class View;
}

class MonetisationSetup {
 public:
  static constexpr const char* kScriptsName = "PScripts";
  static constexpr const char* kMenuHolderName = "MainSceneHolder";  // where the splash puts the menu

  struct Options {
    bool noAds = false;                       // --no-ads: no banner, no interstitial
    std::optional<std::string> attribution;  // --attribution: organic, non-organic or fail
  };

  // Where outside addresses (store page, rating page, feedback mail) are opened; the app
  // sets it in a windowed run. Without one an address is only logged.
  static inline std::function<bool(const std::string& url)> OpenUrlHandle;

  // Once per run, before the first scene is built.
  static void Install(const Options& options);
  // The controllers on the object "PScripts" under `root` (made when the screen has none),
  // each added only when missing, and the ad layers. Every scene gets them.
  static void AttachControllers(ui::View& root);
  // Opens an outside address through OpenUrlHandle; false when none could be opened.
  static bool OpenUrl(const std::string& url);
};
