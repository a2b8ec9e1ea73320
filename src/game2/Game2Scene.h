// The screen that opens Game 2 straight away, until the main menu and the game list exist:
// the Game 2 view with the host pieces they will bring (the prop overlay).
#pragma once

namespace ui {
class View;
}

class Game2Scene {
 public:
  static constexpr const char* kGameTemplate = "Prefabs/G002";

  // Builds the scene under `root` (the canvas root).
  static void Build(ui::View& root);
};
