// A sound or music switch drawn as a button whose picture shows the state.
#pragma once

#include <string>

#include "core/views/SoundSwitch.h"
#include "platform/ui/Image.h"

class SoundSwitchButton : public SoundSwitch {
 public:
  ui::Image* m_image = nullptr;  // the picture to swap; unset: the image of its own view
  std::string m_spriteOn;
  std::string m_spriteOff;

 protected:
  using SoundSwitch::SoundSwitch;
  void Awake() override;
  void Show(bool on, bool animate) override;
};

// The switch of the effects (the global volume, flag "sound_on").
class SoundButton final : public SoundSwitchButton {
 public:
  SoundButton() : SoundSwitchButton(SoundChannel::Sound) {}
};

// The switch of the background music (the holder's volume, flag "music_on").
class MusicButton final : public SoundSwitchButton {
 public:
  MusicButton() : SoundSwitchButton(SoundChannel::Music) {}
};
