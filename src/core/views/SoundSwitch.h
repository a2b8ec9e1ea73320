// The common part of the view kit's sound and music switches: flip a stored flag and its volume.
//
// A switch listens to the button of its own view (so a template binds nothing for it).
// A click turns its flag over: the sound switch sets the global volume to 0 or 1, the
// music switch the background-music holder's volume; the flag is stored and the switch
// shows its new state.
#pragma once

#include "core/views/SoundFlags.h"
#include "platform/ui/Component.h"

class SoundSwitch : public ui::Component {
 public:
  SoundChannel Channel() const { return m_channel; }
  bool IsOn() const { return SoundFlags::IsOn(m_channel); }
  // Turns the flag over.
  void OnClick();

 protected:
  explicit SoundSwitch(SoundChannel channel) : m_channel(channel) {}

  void Awake() override;
  void Start() override;
  // Shows the state: at once, or with a short animation after a click.
  virtual void Show(bool on, bool animate) = 0;

 private:
  void ApplyVolume(bool on) const;

  SoundChannel m_channel;
};
