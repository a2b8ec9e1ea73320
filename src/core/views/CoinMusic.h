// A view's coin sound: plays its clip once each time CoinMusicPlay() is called (bound with the view).
#pragma once

#include <string>

#include "platform/ui/Component.h"

class CoinMusic : public ui::Component {
 public:
  std::string clip;  // resource path of the clip; empty: the sound table's "sound_eff_coin"

  void CoinMusicPlay();
};
