// The screens the app can open at start (--scene NAME): until the main menu exists, Game 1
// (the default), the showcase of the renderer and the dialogs, and the measuring scene of
// bench_render ("bench").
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
  static constexpr const char* kDefault = "game1";

  // Registers the scenes of every subsystem; called once by the app before it starts.
  static void RegisterAll();
  static void Register(std::string name, Builder build);
  // Builds a scene under the canvas root; false for a name nobody registered.
  static bool Build(const std::string& name, ui::View& root);
  static std::vector<std::string> Names();
};
