// The confirmation dialog's layouts, texts and buttons.
#include "shell/Confirm.h"

#include <charconv>

#include "core/AdSeams.h"
#include "core/GM.h"
#include "core/Language.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"

namespace {

// Shows the buttons that fit the dialog's type and runs the stored action for the answer given.
// The value text is also the reward: OnClickOk reads the number back from it and adds that many
// diamonds. The video button joins the same path once its video is completed.
void ShowIf(ui::View* view, bool shown) {
  if (view) view->SetActive(shown);
}

// The whole number a text shows; 0 when it shows none.
int NumberIn(const ui::Text* text) {
  if (!text) return 0;
  int value = 0;
  const std::string& s = text->value;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text has to be digits, with at most a leading minus: "50" gives 50, while "50x" and
  // an empty text give 0.
  return error == std::errc() && end == s.data() + s.size() ? value : 0;
}

}  // namespace

void Confirm::Awake() { ShowButtons(); }

void Confirm::Start() { ShowButtons(); }

void Confirm::SetType(ConfirmType type) {
  m_type = type;
  ShowButtons();
}

void Confirm::ShowButtons() {
  const bool video = m_type == ConfirmType::VIDEO;
  const bool okOnly = m_type == ConfirmType::OK;
  ShowIf(m_btn_confirm, okOnly);
  // VIDEO2 is not tested for, so it gets the same ok and cancel pair as OkAndCancel.
  ShowIf(m_btn_ok, !okOnly && !video);
  ShowIf(m_btn_vedio, video);
  ShowIf(m_btn_cancel, !okOnly);
}

void Confirm::SetText(const std::string& txt, bool isID) {
  if (!m_txt_content) return;
  m_txt_content->value = isID ? Language::GetText(txt) : txt;
  m_txt_content->font = Language::GetFont();
}

void Confirm::SetValue(int value) {
  if (m_txt_value) m_txt_value->value = std::to_string(value);
}

void Confirm::SetCallFunc(std::function<void()> okCallFunc, std::function<void()> cancelCallFunc) {
  m_onClickOkHandle = std::move(okCallFunc);
  m_onClickCancelHandle = std::move(cancelCallFunc);
}

void Confirm::OnClickOk() {
  // The action may outlive this component: the dialog is destroyed by the close.
  std::function<void()> action = m_onClickOkHandle;
  const int diamonds = NumberIn(m_txt_value);
  if (diamonds > 0) GM::GetInstance().AddDiamond(diamonds, true);
  // Closing comes before the action, so a dialog opened by the action is not the one taken away.
  DialogManager::GetInstance().Close();
  if (action) action();
}

void Confirm::OnClickVideo() {
  ui::ViewRef self = Owner().Ref();
  AdSeams::ShowRewardedVideo(ADType::LIVE, [this, self](bool completed) {
    // The video can end after the dialog is gone, so the view is checked before any member is
    // used.
    if (completed && self.Live()) OnClickOk();
  });
}

void Confirm::OnClickCancel() {
  std::function<void()> action = m_onClickCancelHandle;
  DialogManager::GetInstance().Close();
  if (action) action();
}
