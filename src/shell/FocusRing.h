// The visible keyboard focus: a rounded ring drawn over the view the focus navigator has
// focused, above every screen and dialog; hidden while the pointer is in use.
#pragma once

#include "platform/ui/Component.h"

class FocusRing : public ui::Component {
 public:
  static constexpr float kMargin = 10.0f;  // the ring stands this far outside the view

 protected:
  void Update(ui::Seconds frameTime) override;
};
