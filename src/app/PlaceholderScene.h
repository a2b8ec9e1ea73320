// The showcase screen: one of each sprite kind, the icon set, a text in every language, a
// button that plays a sound, and tiles that open every dialog and a toast, so the renderer
// and the dialogs can be seen and tried.
#pragma once

namespace ui {
class View;
}

class PlaceholderScene {
 public:
  static void Build(ui::View& root);
};
