// A view lifted out of its place for a while, and the parent it goes back to.
#pragma once

#include "platform/ui/ViewRef.h"

namespace ui {
class View;
}

struct TransformControl {
  ui::View* parent = nullptr;
  ui::ViewRef self;
};
