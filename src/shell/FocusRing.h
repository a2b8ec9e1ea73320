// The visible keyboard focus: a rounded ring drawn over the view the focus navigator has
// focused, above every screen and dialog; hidden while the pointer is in use.
#pragma once

#include "platform/ui/Component.h"

namespace ui {
class View;
}

class FocusRing : public ui::Component {
 public:
  static constexpr float kMargin = 10.0f;  // the ring stands this far outside the view

 protected:
  void Update(ui::Seconds frameTime) override;
};

// The keyboard focus of a scene: the navigator, made first so that it takes keys before
// the screens, and the ring above everything, as "focus" and "focus_ring" under `root`.
void AttachFocusLayer(ui::View& root);
