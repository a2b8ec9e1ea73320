// The screen that opens the Game 3 level selection straight away (`--scene game3`): the
// page, the board view it starts, and the host pieces the main menu will bring.
#pragma once

namespace ui {
class View;
}

class Game3Scene {
 public:
  // Builds the scene under `root` (the canvas root).
  static void Build(ui::View& root);
};
