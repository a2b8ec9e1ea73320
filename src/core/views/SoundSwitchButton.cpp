// The picture of a switch button.
#include "core/views/SoundSwitchButton.h"

#include "platform/ui/View.h"

void SoundSwitchButton::Awake() {
  if (!m_image) m_image = Owner().GetImage();
  SoundSwitch::Awake();
}

void SoundSwitchButton::Show(bool on, bool /*animate*/) {
  if (m_image) m_image->sprite = on ? m_spriteOn : m_spriteOff;
}
