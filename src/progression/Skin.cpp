// The skin page.
#include "progression/Skin.h"

#include "core/AdSeams.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/views/LanguageComponent.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRef.h"
#include "progression/SkinUnLock.h"
#include "shell/DialogManager.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"

namespace {

// Draws the skin list from the profile held by GM and turns taps into changes of that profile.
// InitUI reads the states and the current skin afresh each time and hands each item to ShowState,
// so the page keeps no copy that could go stale. A locked skin goes through the purchase dialog
// or, for kTrialSkin, a rewarded video. Both end in callbacks that may outlive the page, so they
// change the profile first and reach the page only through a ViewRef. Skin ids count from 1, the
// vectors from 0.
constexpr int kOwned = 0;
constexpr int kLocked = 1;
constexpr int kTrial = 2;
// The state labels under each skin: owned, selected, locked, trial.
constexpr const char* kStateOwned = "TXT_NO_79016";
constexpr const char* kStateSelected = "TXT_NO_79017";
constexpr const char* kStateLocked = "TXT_NO_79018";
constexpr const char* kStateTrial = "TXT_NO_79019";

// Add and Remove each build a new Callback, so Remove depends on the same page and method
// identifying the one that was added.
Callback<> SkinListener(Skin* page) { return Callback<>(page, &Skin::InitUI); }

// Steps back by calendar days, not by spans of 24 hours, so the local time of day is kept. The day
// may drop below 1 (day 2 less 3 gives -1), and MakeLocal is relied on to carry that into the
// previous month.
platform::TimePoint DaysBefore(platform::TimePoint t, int days) {
  platform::LocalDateTime local = platform::ToLocal(t);
  local.day -= days;
  return platform::MakeLocal(local);
}

}  // namespace

void Skin::OnEnable() { InitUI(); }

// The page redraws when the skin changes elsewhere too (a trial ending at the daily refresh).
void Skin::Start() {
  GlobalEventHandle::DoTransiformSkin.Add(SkinListener(this));
  m_listening = true;
}

void Skin::OnDestroy() {
  // A page destroyed before Start ran has added no listener, so there is none to remove.
  if (m_listening) GlobalEventHandle::DoTransiformSkin.Remove(SkinListener(this));
  m_listening = false;
}

void Skin::Update(ui::Seconds /*frameTime*/) { Utils::BackListener(Owner(), [this] { OnClickReturn(); }); }

void Skin::InitUI() {
  const std::vector<int> skins = GM::GetInstance().GetSkinData();
  const int current = GM::GetInstance().GetLocalSkinID();
  // Stops at the shorter list; views beyond the stored skins keep the look their template gave
  // them.
  for (size_t i = 0; i < m_items.size() && i < skins.size(); ++i) {
    if (m_items[i]) ShowState(*m_items[i], skins[i], current == static_cast<int>(i) + 1);
  }
  if (m_btn_video) {
    const size_t trial = static_cast<size_t>(kTrialSkin - 1);
    // Hidden once the skin is owned or on trial, so a second trial cannot be started from here.
    m_btn_video->SetActive(trial < skins.size() && skins[trial] == kLocked);
  }
}

void Skin::ShowState(ui::View& item, int state, bool selected) {
  // A state other than the three known ones keeps these defaults: picture 0 and the owned label.
  size_t picture = 0;
  const char* label = kStateOwned;
  if (state == kLocked) {
    picture = 2, label = kStateLocked;
  } else if (state == kOwned || state == kTrial) {
    // Owned and trial skins share their pictures; only the label tells them apart, and once
    // selected not even that.
    picture = selected ? 1 : 0;
    label = selected ? kStateSelected : (state == kTrial ? kStateTrial : kStateOwned);
  }
  ui::View* status = item.Find("img_status");
  if (status && status->GetImage() && picture < m_sprites.size()) status->GetImage()->sprite = m_sprites[picture];
  if (ui::View* text = item.Find("txt_status")) {
    if (auto* language = text->GetComponent<LanguageComponent>()) language->SetText(label);
  }
}

void Skin::OnClickSkin(int id) {
  const std::vector<int> skins = GM::GetInstance().GetSkinData();
  if (id < 1 || static_cast<int>(skins.size()) < id) return;
  if (skins[id - 1] == kLocked) {
    std::unique_ptr<ui::View> view = ui::Template::Instantiate(kBuyDialog);
    if (SkinUnLock* dialog = view->GetComponent<SkinUnLock>()) {
      dialog->Load(id);
      ui::ViewRef page = Owner().Ref();
      dialog->SetOnUnlockSuccess([page](int bought) {
        GM::GetInstance().SetLocalSkinID(bought);
        if (ui::View* live = page.Live()) {
          if (Skin* skin = live->GetComponent<Skin>()) skin->InitUI();
        }
      });
    }
    DialogManager::GetInstance().show(std::move(view), false);
    return;
  }
  // Owned and trial skins both get here, so a running trial can be selected again like an owned
  // skin.
  GM::GetInstance().SetLocalSkinID(id);
  InitUI();
}

// The trial starts as if it had begun its free days ago, so the next daily refresh ends it.
void Skin::OnClickVideo() {
  const std::vector<int> skins = GM::GetInstance().GetSkinData();
  if (static_cast<int>(skins.size()) < kTrialSkin || skins[kTrialSkin - 1] != kLocked) return;
  ui::ViewRef page = Owner().Ref();
  AdSeams::ShowRewardedVideo(ADType::LIVE, [page](bool completed) {
    if (!completed) return;
    GM& gm = GM::GetInstance();
    // Checked again because the state may have changed while the video ran; a skin bought
    // meanwhile must not be turned back into a trial.
    if (gm.GetSkinData()[kTrialSkin - 1] != kLocked) return;
    gm.SetSkinFreeTime(kTrialSkin, DaysBefore(platform::Clock::Now(), GM::kSkinTrialDays));
    gm.SetSkinData(kTrialSkin, kTrial);
    gm.SetLocalSkinID(kTrialSkin);
    ToastManager::Show(kTrialToast, true);
    if (ui::View* live = page.Live()) {
      if (Skin* skin = live->GetComponent<Skin>()) skin->InitUI();
    }
  });
}

void Skin::OnClickReturn() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }
