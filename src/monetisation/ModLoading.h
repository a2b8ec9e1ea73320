// The cash layer's loading bar: shown when the layer first comes on screen, it fills over
// `loadTime` seconds and then hides itself. It does not hold up the game (taps pass).
#pragma once

#include "platform/ui/Component.h"

namespace ui {
class Image;
class View;
}

class ModLoading : public ui::Component {
 public:
  static constexpr float kDoneAt = 0.02f;  // seconds left when the bar counts as full

  ui::Image* load = nullptr;  // the bar, filled from 0 to 1
  ui::View* loadUI = nullptr;
  float loadTime = 1.2f;
  float loadTimeAll = 0.0f;

 protected:
  void Start() override;
  void Update(ui::Seconds frameTime) override;
};
