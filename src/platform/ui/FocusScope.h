// Marks a view as a screen or dialog for keyboard focus: the focus navigator moves only
// between the buttons of the topmost active scope (the last one in drawing order). A
// screen that reads the keys itself (a game board with its own cursor) sets `navigate`
// false: while it is the top scope the navigator leaves every key to it.
#pragma once

#include "platform/ui/Component.h"

namespace ui {

class FocusScope : public Component {
 public:
  bool navigate = true;
};

}  // namespace ui
