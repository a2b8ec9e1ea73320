// The idle tip's two buttons.
#include "game1/G1Dialog.h"

#include "shell/DialogManager.h"

// Each button runs its handler, if one is set, before the dialog closes.
void G1Dialog::OnClickADS() {
  if (OnClickAdsHandle) OnClickAdsHandle();
  DialogManager::GetInstance().Close();
}

void G1Dialog::OnClickClose() {
  if (OnClickCloseHandle) OnClickCloseHandle();
  DialogManager::GetInstance().Close();
}
