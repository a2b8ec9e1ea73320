// The screens the app can open at start (--scene NAME): the splash that hands over to the
// main menu (the default), the menu alone ("menu"), each game on its own ("game1"), the
// showcase of the renderer and the dialogs, and the measuring scene of bench_render ("bench").
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {
class View;
}

class Scenes {
 public:
  using Builder = std::function<void(ui::View& root)>;
  static constexpr const char* kDefault = "splash";

  // Registers the scenes of every subsystem; called once by the app before it starts.
  static void RegisterAll();
  static void Register(std::string name, Builder build);
  // Builds a scene under the canvas root; false for a name nobody registered.
  static bool Build(const std::string& name, ui::View& root);
  static std::vector<std::string> Names();
};
