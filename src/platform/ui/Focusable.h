// Makes a view without a button reachable by keyboard focus, with its own answers to the
// keys while it has the focus (a carousel takes Left and Right, Enter starts its card).
#pragma once

#include <functional>

#include "platform/ui/Component.h"
#include "platform/ui/Key.h"

namespace ui {

class View;

class Focusable : public Component {
 public:
  // A key while focused; true when it was taken (the navigator then does nothing with it).
  std::function<bool(Key)> onKey;
  // Enter or Space while focused, when onKey did not take it.
  std::function<void()> onPress;
  // The scope's first focus when nothing is focused yet.
  bool preferred = false;
  // What a focus ring should surround instead of the view itself (a carousel's centred card).
  View* ringTarget = nullptr;
};

}  // namespace ui
