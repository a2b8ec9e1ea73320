// One open dialog on the stack: its dimming backdrop, the dialog view under it, and
// whether the back key must leave it open.
#pragma once

#include "platform/ui/ViewRef.h"

namespace ui {
class View;
}

struct DialogData {
  ui::ViewRef parent;  // the backdrop; the dialog view is its child
  ui::ViewRef child;   // the dialog view
  bool isIgnoreBack = false;
};
