// Fading the background music out for the marker's lifetime.
#include "core/views/MuteBackgroundMusic.h"

#include "core/views/BackgroundMusic.h"

void MuteBackgroundMusic::Start() {
  if (BackgroundMusic* music = BackgroundMusic::Instance()) {
    music->FadeOut();
    m_fadedOut = true;
  }
}

void MuteBackgroundMusic::OnDestroy() {
  if (!m_fadedOut) return;
  m_fadedOut = false;
  if (BackgroundMusic* music = BackgroundMusic::Instance()) music->FadeIn();
}
