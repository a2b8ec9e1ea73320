// Flipping a sound flag: the volume it stands for, the store and the look.
#include "core/views/SoundSwitch.h"

#include "core/views/BackgroundMusic.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/View.h"

// Turns a button click into a flipped flag. Awake stores missing flags and hooks the button, Start
// shows the stored state without animation, and OnClick sets the volume, stores the flag and shows
// it animated.
void SoundSwitch::Awake() {
  SoundFlags::EnsureStored();
  if (ui::Button* button = Owner().GetButton()) button->AddListener([this] { OnClick(); });
}

void SoundSwitch::Start() { Show(IsOn(), false); }

void SoundSwitch::OnClick() {
  const bool on = !IsOn();
  ApplyVolume(on);
  SoundFlags::Store(m_channel, on);
  Show(on, true);
}

// With no background-music holder, a music click still changes the flag and the look.
void SoundSwitch::ApplyVolume(bool on) const {
  const float volume = SoundFlags::Volume(on);
  if (m_channel == SoundChannel::Sound) {
    platform::AudioDevice::Current().SetGlobalVolume(volume);
  } else if (BackgroundMusic* music = BackgroundMusic::Instance()) {
    music->SetVolume(volume);
  }
}
