// A marker that quiets the view kit's background music while its view lives (a video, a pop-up).
#pragma once

#include "platform/ui/Component.h"

class MuteBackgroundMusic : public ui::Component {
 protected:
  // Fades the music out on its first frame and back in when its view is destroyed.
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_fadedOut = false;
};
