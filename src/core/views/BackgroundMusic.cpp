// The single background-music holder: start, volume, fades and the hand-over when it goes.
#include "core/views/BackgroundMusic.h"

#include "core/AudioManager.h"
#include "core/Configs.h"
#include "core/views/SoundFlags.h"
#include "platform/audio/AudioDevice.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"

// Claims s_instance for the first holder to wake, and lets that one alone start the device's music
// and stop it when destroyed. After the start, direct changes and fade steps both pass through
// ApplyVolume(), which keeps m_volume and the device equal. SetVolume() and Fade() first kill the
// running tween, so an old fade cannot overwrite the new volume.
void BackgroundMusic::Awake() {
  if (s_instance && s_instance != this) {
    m_duplicate = true;
    Owner().Destroy();
    return;
  }
  s_instance = this;
  SoundFlags::EnsureStored();
}

void BackgroundMusic::Start() {
  if (m_duplicate) return;
  platform::AudioDevice& device = platform::AudioDevice::Current();
  device.SetGlobalVolume(SoundFlags::Volume(SoundFlags::IsOn(SoundChannel::Sound)));
  m_volume = SoundFlags::Volume(SoundFlags::IsOn(SoundChannel::Music));
  const std::string path = ClipPath();
  if (!path.empty()) device.PlayMusic(path, true, m_volume);
}

std::string BackgroundMusic::ClipPath() const {
  if (!clip.empty()) return clip;
  const TSound* row = Configs::TSounds.Find(AudioManager::kBgMusicName);
  return row ? row->Path : std::string();
}

void BackgroundMusic::OnDestroy() {
  // A duplicate comes through here as well when its view goes; without this check it would stop
  // the living holder's music.
  if (s_instance != this) return;
  s_instance = nullptr;
  platform::AudioDevice::Current().StopMusic();
}

void BackgroundMusic::SetVolume(float volume) {
  Owner().DOKill();
  ApplyVolume(volume);
}

void BackgroundMusic::FadeIn() {
  if (SoundFlags::IsOn(SoundChannel::Music)) Fade(0.0f, 1.0f);
}

void BackgroundMusic::FadeOut() {
  if (SoundFlags::IsOn(SoundChannel::Music)) Fade(1.0f, 0.0f);
}

void BackgroundMusic::Fade(float from, float to) {
  Owner().DOKill();
  ApplyVolume(from);
  // The tween starts from m_volume, which the line above has just set to the fade's first value.
  ui::To([this] { return m_volume; }, [this](float volume) { ApplyVolume(volume); }, to, kFadeSeconds)
      .SetEase(ui::Ease::Linear)
      .SetTarget(Owner());
}

void BackgroundMusic::ApplyVolume(float volume) {
  m_volume = volume;
  platform::AudioDevice::Current().SetMusicVolume(volume);
}
