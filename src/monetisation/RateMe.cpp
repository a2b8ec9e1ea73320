// The rate-us prompt's buttons and its closing fade.
#include "monetisation/RateMe.h"

#include "monetisation/MonetisationSetup.h"
#include "platform/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Tween.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"

// Opens the waiting card as a dialog and takes it away after a fade. Awake finds the card and
// wires its two buttons, Update hands it to DialogManager in the first frame it is active, and
// Close fades it before Destroy removes it. Update, Close and Destroy reach the card through
// m_card.Live() and do nothing once it is gone.
void RateMe::Awake() {
  if (!RateUSCanvas) RateUSCanvas = Owner().Find("RateMask");
  if (!RateUSCanvas) return;
  m_card = RateUSCanvas->Ref();
  auto wire = [this](const char* name, void (RateMe::*method)()) {
    ui::View* view = RateUSCanvas->Find(name);
    if (view && view->GetButton()) view->GetButton()->AddListener([this, method] { (this->*method)(); });
  };
  wire("btn_rate", &RateMe::FiveClick);
  wire("btn_later", &RateMe::Close);
}

void RateMe::Update(ui::Seconds) {
  ui::View* card = m_card.Live();
  if (m_opened || !card || !card->ActiveSelf()) return;
  m_opened = true;
  DialogManager::GetInstance().show(*card);
}

void RateMe::FiveClick() {
  MonetisationSetup::OpenUrl(platform::Settings::GetString("store.url"));
  Close();
}

void RateMe::Close() {
  ui::View* card = m_card.Live();
  // m_closing keeps a second tap from starting another fade.
  if (!card || m_closing) return;
  m_closing = true;
  card->DOFade(0.0f, kCloseSeconds).OnComplete([this] { Destroy(); });
}

void RateMe::Destroy() {
  ui::View* card = m_card.Live();
  if (!card) return;
  DialogManager* dialogs = DialogManager::Instance();
  if (dialogs && dialogs->Top() == card) {
    dialogs->Close();
  } else if (m_opened && card->Parent()) {
    card->Parent()->Destroy();  // its backdrop, when another dialog came over it
  } else {
    // A card never handed to DialogManager has no dialog to close, so it is only hidden.
    card->SetActive(false);
  }
}
