// The screen shown until the games' screens exist: one of each sprite kind, the icon set,
// a text in every language and a button that plays a sound, so the renderer can be seen.
#pragma once

namespace ui {
class View;
}

class PlaceholderScene {
 public:
  static void Build(ui::View& root);
};
