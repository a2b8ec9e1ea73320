// The skin purchase dialog.
#include "progression/SkinUnLock.h"

#include "core/GM.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "progression/OwnDialog.h"
#include "shell/ToastManager.h"

namespace {
// Sells one skin for diamonds: Load has to come first to set the skin and show its picture and
// price, then a purchase checks the balance, pays, marks the skin owned, tells the opener and
// closes the dialog.
constexpr int kOwned = 0;
}  // namespace

int SkinUnLock::Price() const {
  const size_t index = static_cast<size_t>(m_skinID - 1);
  return m_skinID >= 1 && index < prices.size() ? prices[index] : 0;
}

void SkinUnLock::Load(int skinID) {
  m_skinID = skinID;
  const size_t index = static_cast<size_t>(skinID - 1);
  if (m_skinIcon && skinID >= 1 && index < m_skins.size()) m_skinIcon->sprite = m_skins[index];
  if (m_skinPrice && skinID >= 1 && index < prices.size()) m_skinPrice->value = std::to_string(prices[index]);
}

void SkinUnLock::OnClickBuy() {
  GM& gm = GM::GetInstance();
  const int price = Price();
  // Leaves the dialog open when diamonds are short, with nothing spent or unlocked.
  if (!gm.isFullGEM(price)) {
    ToastManager::Show(kToastTooFewDiamonds, true);
    return;
  }
  gm.ConsumeGEM(price);
  gm.SetSkinData(m_skinID, kOwned);
  // Runs after the skin is stored as owned, so the opener can select it, and before Close, while
  // this dialog still holds the callback.
  if (OnUnlockSuccess) OnUnlockSuccess(m_skinID);
  OwnDialog::Close(Owner());
}

void SkinUnLock::OnClickClose() { OwnDialog::Close(Owner()); }
