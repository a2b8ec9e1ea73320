// Draws a view tree: for each active view in tree order, its image, then its text, then
// its children, so a later sibling is drawn over an earlier one.
#pragma once

#include "platform/render/DrawTypes.h"

namespace ui {
class View;
}

namespace render {

class ViewRenderer {
 public:
  static void Draw(const ui::View& root, Renderer& out);
};

}  // namespace render
