// One toast: a background and a text that wait 0.5 s, fade out over 2 s, then go.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Image;
class Text;
}

class Toast : public ui::Component {
 public:
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kFadeSeconds = 2.0f;

  // Template fields.
  ui::Image* image = nullptr;
  ui::Text* text = nullptr;

  // Shows `str` in the current font and starts the fade; `callback` runs when it is over.
  void InitToast(const std::string& str, std::function<void()> callback);
  // Shows it fully again and starts its hold and fade over (the same text asked for again).
  void Restart();
  void FadeOut(std::function<void()> callback);
  void Move(float speed, ui::Vec2 targetPos);
  // The height one toast takes in the stack.
  float Height() const;

 private:
  std::function<void()> m_done;  // the callback of InitToast, for a restart
  float m_imageAlpha = 1;         // the opacities it starts from
  float m_textAlpha = 1;
};
