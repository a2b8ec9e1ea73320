// The holder of the view kit's background music: one instance at a time, with its own volume and fades.
//
// The first holder plays its clip in a loop at the volume of "music_on" and sets the
// global volume to "sound_on"; a holder made while another lives destroys its own view.
// FadeIn and FadeOut move the music's volume linearly between 0 and 1 over one second,
// and only while "music_on" is on.
#pragma once

#include <string>

#include "platform/ui/Component.h"

class BackgroundMusic : public ui::Component {
 public:
  static constexpr double kFadeSeconds = 1.0;

  std::string clip;  // resource path of the music; empty: the sound table's "sound_bgm"

  // The living holder, or nullptr.
  static BackgroundMusic* Instance() { return s_instance; }

  float Volume() const { return m_volume; }
  // Sets the music's own volume at once (stopping a fade).
  void SetVolume(float volume);
  void FadeIn();
  void FadeOut();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string ClipPath() const;
  void Fade(float from, float to);
  void ApplyVolume(float volume);

  float m_volume = 1.0f;
  bool m_duplicate = false;

  static inline BackgroundMusic* s_instance = nullptr;
};
