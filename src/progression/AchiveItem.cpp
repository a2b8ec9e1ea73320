// An achievement row: binding its tier and claiming it.
#include "progression/AchiveItem.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Configs.h"
#include "core/GM.h"
#include "core/Language.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/AchiveData.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"

// Binds a row to the current tier of its kind and handles the claim button. The store decides
// whether a claim succeeds; the row then pays the tier it had read beforehand and redraws from the
// store's new state.
int AchiveItem::IconNumber(int tierId, int icons) {
  // With 5 icons, id 1203 shows icon 3, id 1207 is clamped to 5 and id 1200 is raised to 1.
  const int n = tierId % 100;
  return std::clamp(n, 1, std::max(icons, 1));
}

float AchiveItem::Fill(int value, int target) {
  if (target <= 0) return value >= target ? 1.0f : 0.0f;
  // The casts keep the fraction: 3 of 4 fills 0.75, where int division would give 0.
  return std::clamp(static_cast<float>(value) / static_cast<float>(target), 0.0f, 1.0f);
}

void AchiveItem::OnEnable() { BindDataToUI(); }

void AchiveItem::BindDataToUI() {
  const LocalData e = AchiveData::GetInstance().Get(type);
  const TAchive* t = Configs::TAchives.Find(e.key);
  if (!t) return;
  if (img_progress) img_progress->fillAmount = Fill(e.value, t->Value);
  if (txt_title) txt_title->value = Language::GetText(t->Title);
  if (txt_desc) txt_desc->value = Language::GetText(t->Desc);
  if (txt_src) txt_src->value = std::to_string(e.value) + "/" + std::to_string(t->Value);
  if (txt_awards) txt_awards->value = std::to_string(t->Item);
  if (img_icon && !sprites.empty()) img_icon->sprite = sprites[IconNumber(t->ID, static_cast<int>(sprites.size())) - 1];
}

void AchiveItem::OnClickButton() {
  const LocalData e = AchiveData::GetInstance().Get(type);
  if (e.status == AchiveData::ACHIVE_STATUS_FINISHING) {
    ToastManager::Show(kToastUnfinished, true);
    return;
  }
  if (e.status == AchiveData::ACHIVE_STATUS_RECEIVED) {
    ToastManager::Show(kToastAllClaimed, true);
    return;
  }
  if (!AchiveData::GetInstance().Finish(type)) return;
  // The copy was taken before Finish moved the record on, so its key still names the claimed tier
  // and not the next one.
  if (const TAchive* t = Configs::TAchives.Find(e.key)) {
    GM::GetInstance().AddDiamond(t->Item, true);
    Utils::ShowVideoConfirm(t->Item, kConfirmText, ConfirmType::VIDEO2);
  }
  BindDataToUI();
  AudioManager::GetInstance().PlayEffect(kClaimSound);
}
