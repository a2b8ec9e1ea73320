// Marks a view as a screen or dialog for keyboard focus: the focus navigator moves only
// between the buttons of the topmost active scope (the last one in drawing order).
#pragma once

#include "platform/ui/Component.h"

namespace ui {

class FocusScope : public Component {};

}  // namespace ui
