// Counting thresholds: the treasure box for the diamonds, the pop-up for the balance.
#include "monetisation/SaveMoneyAndCoin.h"

#include <fmt/format.h>

#include "core/GM.h"
#include "monetisation/AdLayer.h"
#include "monetisation/ModADDgem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/Utils.h"

// Watches the balance and the diamond count each frame in mode B and reacts once as each passes
// its next threshold. The first such frame sets the starting positions and prepares the pop-up;
// later frames compare only against the threshold each index points at. The indices only move
// forward after that, so spending and earning again does not repeat a reward. Both threshold lists
// must ascend.
void SaveMoneyAndCoin::Begin(float balance, int diamonds) {
  m_begun = true;
  // Thresholds the balance already meets, including an exact match, are skipped, so a stored
  // balance does not announce them again.
  disMoneyI = 0;
  while (disMoneyI < static_cast<int>(SaveMoneyDis.size()) && SaveMoneyDis[static_cast<size_t>(disMoneyI)] <= balance) ++disMoneyI;
  // An exact match is not skipped here: with a threshold equal to the diamond count, Update opens
  // the box in this same frame.
  disCoinI = 0;
  while (disCoinI < static_cast<int>(coinBoxDis.size()) && coinBoxDis[static_cast<size_t>(disCoinI)] < static_cast<float>(diamonds)) ++disCoinI;
  if (ModADDgem* cash = ModADDgem::modAddgem(); cash && !coinBox) coinBox = cash->coinBoxUI;
  ui::View& layer = AdLayer::Get();
  m_popup = layer.Find("Milestone");
  if (!m_popup && ui::Template::Exists(kTemplate)) m_popup = &ui::Template::Instantiate(kTemplate, layer);
  if (!m_popup) return;
  m_popup->SetActive(false);
  // The back action holds a reference that it checks, so it does nothing once the pop-up is gone.
  Utils::AddBackPage(*m_popup, [popup = m_popup->Ref()] {
    if (ui::View* view = popup.Live()) view->SetActive(false);
  });
  if (ui::View* ok = m_popup->Find("card/btn_ok"); ok && ok->GetButton()) ok->GetButton()->AddListener([this] { Close(); });
}

void SaveMoneyAndCoin::Update(ui::Seconds) {
  ModADDgem* cash = ModADDgem::modAddgem();
  if (!cash || !cash->ModeB()) return;
  const int diamonds = GM::GetInstance().diamond;
  if (!m_begun) Begin(cash->GetDollar(), diamonds);
  // One threshold is handled per frame, so a gain that crosses two opens the box on two successive
  // frames.
  if (disCoinI < static_cast<int>(coinBoxDis.size()) && diamonds >= static_cast<int>(coinBoxDis[static_cast<size_t>(disCoinI)])) {
    ++disCoinI;
    cash->OpenCoinBox();
  }
  if (disMoneyI < static_cast<int>(SaveMoneyDis.size()) && cash->GetDollar() >= SaveMoneyDis[static_cast<size_t>(disMoneyI)]) {
    ShowMoney(fmt::format("${:.2f}", SaveMoneyDis[static_cast<size_t>(disMoneyI)]));
    // The index advances even when there is no pop-up to show.
    ++disMoneyI;
  }
}

void SaveMoneyAndCoin::ShowMoney(const std::string& reached) {
  if (!m_popup) return;
  if (ui::View* text = m_popup->Find("card/reward/label")) text->GetText()->value = reached;
  if (ui::View* icon = m_popup->Find("card/reward/icon"); icon && icon->GetImage()) {
    icon->GetImage()->sprite = kMoneyIcon;
    icon->GetImage()->color = *ui::Color::FromHex(kMoneyColour);
  }
  m_popup->SetActive(true);
  m_popup->SetAsLastSibling();
  if (m_popup->Parent()) m_popup->Parent()->SetAsLastSibling();
}

void SaveMoneyAndCoin::Close() {
  if (m_popup) m_popup->SetActive(false);
}
