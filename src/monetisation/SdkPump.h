// Ticks the desktop stand-ins of the outside services once a frame.
#pragma once

#include "platform/ui/Component.h"

class SdkPump : public ui::Component {
 protected:
  void Update(ui::Seconds frameTime) override;
};
