// Playing the coin clip.
#include "core/views/CoinMusic.h"

#include "core/Configs.h"
#include "platform/audio/AudioDevice.h"

namespace {

// Plays the component's own clip at full volume, or the sound table's path when none is set;
// without a table row nothing plays.
constexpr const char* kCoinSound = "sound_eff_coin";

}  // namespace

void CoinMusic::CoinMusicPlay() {
  std::string path = clip;
  if (path.empty()) {
    const TSound* row = Configs::TSounds.Find(kCoinSound);
    if (!row) return;
    path = row->Path;
  }
  platform::AudioDevice::Current().PlayEffect(path, 1.0f);
}
