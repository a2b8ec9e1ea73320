// The image of a view: a tinted sprite that fills the view's rectangle, optionally only
// in part (fill amount along a fill direction).
#pragma once

#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Time.h"

namespace ui {

class Tween;
class View;

enum class FillDirection { None, LeftToRight, RightToLeft, BottomToTop, TopToBottom, Radial };

class Image {
 public:
  explicit Image(View& owner) : m_owner(&owner) {}
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  View& Owner() const { return *m_owner; }

  std::string sprite;     // sprite name, drawn by the renderer; empty draws a plain rectangle
  Color color;            // tint, with alpha
  float fillAmount = 1;   // 0 to 1 of the rectangle drawn, along `fill`
  FillDirection fill = FillDirection::None;  // Radial: clockwise from the top

  Tween& DOFade(float alpha, Seconds duration);
  Tween& DOColor(Color to, Seconds duration);
  Tween& DOFillAmount(float to, Seconds duration);

 private:
  View* m_owner;
};

}  // namespace ui
