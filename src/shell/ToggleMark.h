// Shows a toggle's state: a mark that is visible while it is on, and the colour of its background.
#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Image;
class View;
}

class ToggleMark : public ui::Component {
 public:
  // Template fields.
  ui::View* graphic = nullptr;  // shown while on
  ui::Image* image = nullptr;   // tinted by the state (optional)
  ui::Color onColor = ui::Color::White();
  ui::Color offColor = ui::Color::White();

  // Brings the look in line with the toggle now.
  void Refresh();

 protected:
  void Start() override { Refresh(); }
  void Update(ui::Seconds /*frameTime*/) override { Refresh(); }
};
