// The knob of a switch slider.
#include "core/views/SoundSwitchSlider.h"

#include "platform/ui/Tween.h"

// Moves the knob to the place for the state, sliding slightly past it and back when animated.
void SoundSwitchSlider::Show(bool on, bool animate) {
  if (!m_knob) return;
  const ui::Vec2 place = on ? m_knobOn : m_knobOff;
  // Stops a slide still running from an earlier click, so that two moves do not compete for the
  // knob.
  m_knob->DOKill();
  if (animate) {
    m_knob->DOLocalMove(place, kSlideSeconds).SetEase(ui::Ease::OutBack);
  } else {
    m_knob->SetLocalPosition(place);
  }
}
