// Game 1's intro page: opened by the menu instead of Game 1 the first time; it marks the
// intro as seen, asks the menu for Game 1 and removes itself.
#pragma once

#include "platform/ui/Component.h"

class G1BoardManager : public ui::Component {
 protected:
  void Start() override;
};
