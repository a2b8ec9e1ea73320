// The login-reward offer of the daily refresh.
#include "progression/LoginRewards.h"

#include "core/GM.h"
#include "progression/LoginData.h"

void LoginRewards::Show() {
  if (GM::GetInstance().IsNewUser()) return;
  if (LoginData::GetInstance().HasClaimableDay()) OpenDialogHandle.Invoke();
}
