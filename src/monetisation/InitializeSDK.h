// Starts the partner SDK with the slot id from the settings ("partner.slotId") when its view starts.
#pragma once

#include <string>

#include "platform/ui/Component.h"

class InitializeSDK : public ui::Component {
 public:
  std::string slotID;

 protected:
  void Awake() override;
  void Start() override;
};
