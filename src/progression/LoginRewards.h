// Offering the login rewards: the daily refresh's call into the dialogs.
//
// The dialogs fill OpenDialogHandle with the opening of the login-reward page
// ("Prefabs/activity", back key ignored); until then the offer only decides.
#pragma once

#include "core/EventSlot.h"

class LoginRewards {
 public:
  static inline EventSlot<> OpenDialogHandle{SlotLifetime::Process};

  // Nothing for a player still on the installation date; otherwise opens the dialog when
  // a day's reward waits to be claimed.
  static void Show();
};
