// Asks the attribution SDK for the install's origin when its view starts, and sends the
// game's named events with their one-entry value map.
#pragma once

#include <string>

#include "platform/ui/Component.h"

class AttributionManager : public ui::Component {
 public:
  static AttributionManager* instance() { return m_instance; }

  // eventName with the map {eventName: eventName}.
  static void Log(const std::string& eventName);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline AttributionManager* m_instance = nullptr;
};
