// A sound or music switch drawn as a slider: a knob that slides to its on or off place.
#pragma once

#include "core/views/SoundSwitch.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Time.h"
#include "platform/ui/View.h"

class SoundSwitchSlider : public SoundSwitch {
 public:
  static constexpr double kSlideSeconds = 0.2;

  ui::View* m_knob = nullptr;
  ui::Vec2 m_knobOn{40, 0};  // the knob's local position when on
  ui::Vec2 m_knobOff{-40, 0};

 protected:
  using SoundSwitch::SoundSwitch;
  void Show(bool on, bool animate) override;
};

// The slider of the effects (the global volume, flag "sound_on").
class SoundSlider final : public SoundSwitchSlider {
 public:
  SoundSlider() : SoundSwitchSlider(SoundChannel::Sound) {}
};

// The slider of the background music (the holder's volume, flag "music_on").
class MusicSlider final : public SoundSwitchSlider {
 public:
  MusicSlider() : SoundSwitchSlider(SoundChannel::Music) {}
};
