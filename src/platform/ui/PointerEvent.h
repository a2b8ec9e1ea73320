// What a pointer handler is told: where the pointer is, in design units and on screen.
#pragma once

#include <functional>

#include "platform/ui/Geometry.h"

namespace ui {

class View;

enum class PointerKind { Down, BeginDrag, Drag, EndDrag, Up, Click };

// What the pointer is: a mouse (it sits exactly where it points) or a finger on a touch
// screen (it hides what lies under it). Told by the window edge at the press.
enum class PointerSource { Mouse, Touch };
inline constexpr int kPointerKindCount = 6;

struct PointerEvent {
  PointerKind kind = PointerKind::Down;
  Vec2 position;        // design units in canvas space (y up, origin at the canvas centre)
  Vec2 screenPosition;  // window pixels (y down, origin at the top left)
  Vec2 pressPosition;   // design position of the press that began this gesture
  Vec2 delta;           // design units moved since the previous event of the gesture
  bool dragging = false;
  PointerSource source = PointerSource::Mouse;  // of the press that began this gesture
  View* target = nullptr;  // the view whose handler receives the event
  View* hit = nullptr;     // the topmost view under the pointer now (may be none)
};

using PointerHandler = std::function<void(const PointerEvent&)>;

}  // namespace ui
