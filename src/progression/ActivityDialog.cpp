// The login day's reward dialog.
#include "progression/ActivityDialog.h"

#include "core/Configs.h"
#include "core/Language.h"
#include "platform/ui/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "platform/ui/View.h"
#include "progression/OwnDialog.h"

void ActivityDialog::Load(int day) {
  if (const TActivity* a = Configs::TActivitys.Find(day)) {
    if (m_txt_awards) m_txt_awards->value = "+" + std::to_string(a->Item);
    const size_t index = static_cast<size_t>(day - 1);
    if (m_txt_day && day >= 1 && index < m_languages.size()) m_txt_day->value = Language::GetText(m_languages[index]);
  }
  if (!m_img_circle || ui::Motion::Reduced()) return;
  ui::View& ring = m_img_circle->Owner();
  ring.DOKill();
  // The ring's picture is symmetric under a half turn, so each restarted pass carries on seamlessly.
  ring.DORotate(ring.Rotation() - kTurnDegrees, kTurnSeconds).SetEase(ui::Ease::Linear).SetLoops(ui::kEndless, ui::LoopType::Restart);
}

void ActivityDialog::OnClickButton() { OwnDialog::Close(Owner()); }
