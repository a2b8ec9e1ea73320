// The login-reward page.
#include "progression/Activity.h"

#include <string>

#include "core/AdSeams.h"
#include "core/Configs.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/Language.h"
#include "core/views/LanguageComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRef.h"
#include "progression/ActivityDialog.h"
#include "progression/LoginData.h"
#include "progression/OwnDialog.h"
#include "shell/DialogManager.h"
#include "shell/Utils.h"

namespace {

// Shows the login days from the slots in LoginData and pays the waiting ones. InitUI redraws the
// days from those slots on start, on enable and whenever SignInChangedHandle fires, so a claim in
// one view also updates the others. A claim marks its slot, pays, and then raises that event; the
// video path pays a separate bonus and leaves the slots alone. The same component serves as page
// and as dialog, and asks OwnDialog which it is before it handles back or close.
constexpr int kWaiting = 1;
constexpr int kClaimed = 2;

void SetText(ui::View& obj, const char* path, const std::string& value) {
  if (ui::View* view = obj.Find(path); view && view->GetText()) view->GetText()->value = value;
}

// A caption shown through its language component, so a language switch keeps it right.
void SetCaption(ui::View& obj, const char* path, const std::string& key) {
  ui::View* view = obj.Find(path);
  if (!view) return;
  if (auto* language = view->GetComponent<LanguageComponent>()) {
    language->SetText(key);
  } else if (view->GetText()) {
    view->GetText()->value = Language::GetText(key);
  }
}

// Add and Remove both build their callback here, so that they name the same object and method.
Callback<> ClaimListener(Activity* page) { return Callback<>(page, &Activity::InitUI); }

}  // namespace

void Activity::Start() {
  // Raised before this view subscribes: views already listening redraw, while this one binds
  // itself in the next step.
  SignInChangedHandle.Invoke();
  InitUI();
  SignInChangedHandle.Add(ClaimListener(this));
  m_listening = true;
}

void Activity::OnDestroy() {
  // The event slot is static and outlives the view, so a listener left behind would be called on a
  // destroyed object. The flag covers a view destroyed before Start ran.
  if (m_listening) SignInChangedHandle.Remove(ClaimListener(this));
  m_listening = false;
}

void Activity::OnEnable() { InitUI(); }

// Shown as a page, the back key leads back to the menu; shown as a dialog it ignores the key.
void Activity::Update(ui::Seconds /*frameTime*/) {
  if (OwnDialog::IsDialog(Owner())) return;
  Utils::BackListener(Owner(), [this] { OnClickReturn(); });
}

void Activity::InitUI() {
  const LoginData::SignInData slots = LoginData::GetInstance().GetSignInData();
  // Stops at the shorter of the two lists; slot 0 is day 1.
  for (size_t d = 0; d < m_items.size() && d < slots.size(); ++d) {
    if (m_items[d]) ShowLogin(*m_items[d], 0, slots[d], static_cast<int>(d) + 1);
  }
}

void Activity::ShowLogin(ui::View& obj, int /*count*/, int status, int id) {
  const TActivity* a = Configs::TActivitys.Find(id);
  if (!a) return;
  SetText(obj, "img_icon/img_bg/txt_value", std::to_string(a->Item));
  SetCaption(obj, "txt_desc01", a->Desc);
  ui::View* finish = obj.Find("img_finish");
  // A status other than 0, 1 or 2 leaves the mark and the caption as they were, but the button is
  // still hidden below.
  if (status == kClaimed) {
    if (finish) finish->SetActive(true);
    SetCaption(obj, "button/txt", kClaimedCaption);
  } else if (status == 0 || status == kWaiting) {
    if (finish) finish->SetActive(false);
    SetCaption(obj, "button/txt", kClaimCaption);
  }
  // Only the waiting day can be pressed, so no day pays twice.
  if (ui::View* button = obj.Find("button"); button && button->GetButton()) {
    button->GetButton()->interactable = status == kWaiting;
  }
  if (ui::View* button = obj.Find("button")) button->SetActive(status == kWaiting);
}

int Activity::FirstWaitingDay() const {
  const LoginData::SignInData slots = LoginData::GetInstance().GetSignInData();
  // The lowest waiting day wins: slots beginning 2, 1, 1 give day 2.
  for (size_t d = 0; d < slots.size(); ++d) {
    if (slots[d] == kWaiting) return static_cast<int>(d) + 1;
  }
  return 0;
}

void Activity::OnClickButton(int id) {
  const TActivity* a = Configs::TActivitys.Find(id);
  if (!a) return;
  const LoginData::SignInData slots = LoginData::GetInstance().GetSignInData();
  // The range test has to come first, because slots[id - 1] would otherwise read outside the
  // slots.
  if (id < 1 || id > static_cast<int>(slots.size()) || slots[id - 1] != kWaiting) return;
  // Marked before paying, so a further press that arrives during the payment finds the day
  // claimed.
  LoginData::GetInstance().SetSignInData(id, kClaimed);
  GM::GetInstance().AddDiamond(a->Item, true);
  InitUI();
  SignInChangedHandle.Invoke();
  ShowAwards(id);
}

void Activity::OnClickNo() {
  const int day = FirstWaitingDay();
  // With no day waiting, the dialog stays open.
  if (day == 0) return;
  OnClickButton(day);
  OwnDialog::Close(Owner());
}

void Activity::OnClickVideo() {
  if (FirstWaitingDay() == 0) return;
  // The callback may run after this view is gone, so it captures a reference it can test instead
  // of this.
  ui::ViewRef self = Owner().Ref();
  AdSeams::ShowRewardedVideo(ADType::LIVE, [self](bool completed) {
    if (!completed) return;
    // Read again on completion, since the day may have been claimed while the video played. A
    // waiting slot counts only if the table has a row for its day. The bonus is paid even when the
    // page no longer exists; only the closing depends on it.
    const LoginData::SignInData slots = LoginData::GetInstance().GetSignInData();
    bool waiting = false;
    for (size_t d = 0; d < slots.size(); ++d) {
      if (slots[d] == kWaiting && Configs::TActivitys.Find(static_cast<int>(d) + 1)) waiting = true;
    }
    if (!waiting) return;
    GM::GetInstance().AddDiamond(kVideoBonus, true);
    if (ui::View* page = self.Live()) OwnDialog::Close(*page);
  });
}

// Its close button: shown as a page (no dialog of its own), it leads back to the menu.
void Activity::OnClick() {
  if (OwnDialog::IsDialog(Owner())) {
    OwnDialog::Close(Owner());
  } else {
    OnClickReturn();
  }
}

void Activity::ShowAwards(int day) {
  // Without a template the claim stands and no dialog opens.
  if (m_dialog.Empty() || !ui::Template::Exists(m_dialog.path)) return;
  std::unique_ptr<ui::View> view = ui::Template::Instantiate(m_dialog.path);
  ActivityDialog* dialog = view->GetComponent<ActivityDialog>();
  // Filled before the move below, which hands the view, and with it this component, to the dialog
  // manager.
  if (dialog) dialog->Load(day);
  DialogManager::GetInstance().show(std::move(view), false);
}

void Activity::OnClickReturn() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }
