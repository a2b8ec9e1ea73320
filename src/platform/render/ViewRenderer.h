// Draws a view tree: for each active view in tree order, its image, then its text, then
// its children, so a later sibling is drawn over an earlier one. A pressable view under the
// mouse is drawn lighter, one held down darker, with everything inside it.
#pragma once

#include "platform/render/DrawTypes.h"

namespace ui {
class View;
}

namespace render {

// The pointer's looks: the view the mouse is over and the one held down (either may be null).
struct PointerLook {
  const ui::View* hovered = nullptr;
  const ui::View* pressed = nullptr;
};

class ViewRenderer {
 public:
  static constexpr float kHoverLighten = 0.16f;  // share of the way to white
  static constexpr float kPressedDarken = 0.78f;  // colour kept when held down
  static constexpr float kFaceOpacity = 0.14f;   // share of the way to opaque, the face only

  static void Draw(const ui::View& root, Renderer& out, PointerLook look = {});
};

}  // namespace render
