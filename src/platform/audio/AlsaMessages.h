// ALSA's own complaints (no sound card, no configuration) go to the log instead of the
// player's terminal.
#pragma once

namespace platform {

class AlsaMessages {
 public:
  // Routes ALSA's error messages to the log at debug level, when ALSA is on the machine.
  // Called before SDL opens the sound; SDL's ALSA back end shares the library's state.
  static void SendToLog();
};

}  // namespace platform
