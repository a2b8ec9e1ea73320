// A show-video button: sets the reward kind it is configured with and shows the video.
#pragma once

#include "core/ADType.h"
#include "platform/ui/Component.h"

class ShowRVAD : public ui::Component {
 public:
  int adtpye = static_cast<int>(ADType::COIN);  // an ADType: 0 COIN, 1 MONEY, 2 LIVE

  void ShowRV();
};
