// The screen that opens Game 1 straight away, until the main menu and the game list exist:
// the Game 1 view with the host pieces they will bring (prop overlay, diamonds panel).
#pragma once

namespace ui {
class View;
}

class Game1Scene {
 public:
  static constexpr const char* kGameTemplate = "Prefabs/G001";

  // Builds the scene under `root` (the canvas root).
  static void Build(ui::View& root);
};
