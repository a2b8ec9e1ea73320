// The offerwall: set up when its view starts, subscribed whenever it becomes active, told
// of the app's pauses; OpenOfferwall() is bound to a button. The desktop has no offers,
// which the player is told with a toast.
#pragma once

#include "platform/ui/Component.h"

class IsHelper : public ui::Component {
 public:
  static constexpr const char* kAdUnit = "offerwall";
  static constexpr const char* kNoOffersText = "TXT_NO_80009";

  static void OpenOfferwall();
  void OnClickOpenOfferwall() { OpenOfferwall(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
};
