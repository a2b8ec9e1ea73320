// The slide-in button of mode B at the right edge: a free video or, one time in four, a
// treasure box. It slides in and back out on the cash layer's timers.
#pragma once

#include "platform/Random.h"
#include "platform/ui/Component.h"

namespace ui {
class View;
}

class ModFreeVideoMove : public ui::Component {
 public:
  static constexpr float kInX = 250.0f;
  static constexpr float kOutX = 500.0f;
  static constexpr float kSlideSeconds = 1.0f;

  ui::View* free = nullptr;     // "btn_FreeVideo"
  ui::View* boxCoin = nullptr;  // "btn_CoinBox"

  void FreeVideoMove();
  void FreeVideoMoveBack();
  bool IsIn() const;

 protected:
  void Awake() override;

 private:
  platform::Random m_draws;
};
