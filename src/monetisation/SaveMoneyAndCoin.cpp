// Counting thresholds and showing the milestone pop-up.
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

void SaveMoneyAndCoin::Begin(float balance, int diamonds) {
  m_begun = true;
  disMoneyI = 0;
  while (disMoneyI < static_cast<int>(SaveMoneyDis.size()) && SaveMoneyDis[static_cast<size_t>(disMoneyI)] <= balance) ++disMoneyI;
  disCoinI = 0;
  while (disCoinI < static_cast<int>(coinBoxDis.size()) && coinBoxDis[static_cast<size_t>(disCoinI)] < static_cast<float>(diamonds)) ++disCoinI;
  ui::View& layer = AdLayer::Get();
  m_popup = layer.Find("Milestone");
  if (!m_popup && ui::Template::Exists(kTemplate)) m_popup = &ui::Template::Instantiate(kTemplate, layer);
  if (!m_popup) return;
  m_popup->SetActive(false);
  if (ui::View* ok = m_popup->Find("card/btn_ok"); ok && ok->GetButton()) ok->GetButton()->AddListener([this] { Close(); });
}

void SaveMoneyAndCoin::Update(ui::Seconds) {
  ModADDgem* cash = ModADDgem::modAddgem();
  if (!cash || !cash->ModeB()) return;
  const int diamonds = GM::GetInstance().diamond;
  if (!m_begun) Begin(cash->GetDollar(), diamonds);
  if (disCoinI < static_cast<int>(coinBoxDis.size()) && diamonds >= static_cast<int>(coinBoxDis[static_cast<size_t>(disCoinI)])) {
    Show(fmt::format("{}", static_cast<int>(coinBoxDis[static_cast<size_t>(disCoinI)])), false);
    ++disCoinI;
  }
  if (disMoneyI < static_cast<int>(SaveMoneyDis.size()) && cash->GetDollar() >= SaveMoneyDis[static_cast<size_t>(disMoneyI)]) {
    Show(fmt::format("${:.2f}", SaveMoneyDis[static_cast<size_t>(disMoneyI)]), true);
    ++disMoneyI;
  }
}

void SaveMoneyAndCoin::Show(const std::string& reached, bool money) {
  if (!m_popup) return;
  if (ui::View* text = m_popup->Find("card/reward/label")) text->GetText()->value = reached;
  // The icon says which it was: the balance or the diamonds.
  if (ui::View* icon = m_popup->Find("card/reward/icon"); icon && icon->GetImage()) {
    icon->GetImage()->sprite = money ? kMoneyIcon : kDiamondIcon;
    icon->GetImage()->color = *ui::Color::FromHex(money ? kMoneyColour : kDiamondColour);
  }
  m_popup->SetActive(true);
  m_popup->SetAsLastSibling();
  if (m_popup->Parent()) m_popup->Parent()->SetAsLastSibling();
}

void SaveMoneyAndCoin::Close() {
  if (m_popup) m_popup->SetActive(false);
}
