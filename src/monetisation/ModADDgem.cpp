// Balance, gems, offers and pages of the cash layer.
#include "monetisation/ModADDgem.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/AdSeams.h"
#include "core/GM.h"
#include "core/Language.h"
#include "monetisation/AF.h"
#include "monetisation/AdLayer.h"
#include "monetisation/Event.h"
#include "monetisation/ModFreeVideoMove.h"
#include "monetisation/InitializeAD.h"
#include "monetisation/InterWeight.h"
#include "monetisation/ModButton.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace {

void SetShown(ui::View* view, bool on) {
  if (view) view->SetActive(on);
}

std::string Dollars(float amount) { return fmt::format("${:.2f}", amount); }

float Clamp(float balance) {
  if (!std::isfinite(balance) || balance < 0) return 0.0f;
  return std::min(balance, ModADDgem::kMaxBalance);
}

}  // namespace

float ModADDgem::ReadBalance() {
  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  if (!store.HasKey(kBalanceKey)) return 0.0f;
  const float stored = store.GetFloat(kBalanceKey, 0.0f);
  const std::string text = store.GetString(kBalanceKey, "");
  const bool wrongKind = !text.empty() || (stored == 0.0f && store.GetInt(kBalanceKey, 0) != 0);
  if (wrongKind || !std::isfinite(stored) || stored < 0) {
    spdlog::warn("stored balance {} is not a game balance: it reads as 0", kBalanceKey);
    return 0.0f;
  }
  return std::min(stored, kMaxBalance);
}

int ModADDgem::GemLimit(float balance) {
  if (balance <= 40) return 101;
  if (balance <= 75) return 51;
  if (balance <= 90) return 11;
  return 3;
}

std::pair<float, float> ModADDgem::OfferRange(float balance) {
  if (balance <= 10) return {2.0f, 2.5f};
  if (balance <= 40) return {1.0f, 1.2f};
  if (balance <= 50) return {0.5f, 0.6f};
  if (balance <= 60) return {0.3f, 0.36f};
  if (balance <= 70) return {0.15f, 0.18f};
  if (balance <= 75) return {0.05f, 0.06f};
  return {0.01f, 0.02f};
}

float ModADDgem::CoinStep(float shownBalance) {
  // The shown balance has two decimals: compare in cents.
  return std::lround(shownBalance * 100.0f) < 9000 ? 0.1f : 0.01f;
}

void ModADDgem::Awake() {
  m_instance = this;
  m_modeListener = Callback<bool>(this, &ModADDgem::OnMode);
  GM::ApplyModeHandle.Remove(m_modeListener);
  GM::ApplyModeHandle.Add(m_modeListener);
}

void ModADDgem::OnDestroy() {
  GM::ApplyModeHandle.Remove(m_modeListener);
  if (m_instance == this) m_instance = nullptr;
}

bool ModADDgem::ModeB() const { return !GM::IsBpackage1(); }

// The player's language is left as it is: the layer does not set one.
void ModADDgem::Start() {
  BuildViews();
  speedTimeTarget = speedDownTime;
  rvTatget = rVTime;
  isDollarNum = 0;
  IsBpackage();
}

void ModADDgem::BuildViews() {
  ui::View& layer = AdLayer::Get();
  auto build = [&layer](const char* path, const char* name) -> ui::View* {
    if (ui::View* view = layer.Find(name)) return view;
    return ui::Template::Exists(path) ? &ui::Template::Instantiate(path, layer) : nullptr;
  };
  if (ui::View* pill = build(kCashPillTemplate, "CashPill")) {
    if (bSetActive.empty()) bSetActive.push_back(pill);
    if (!dollar) {
      if (ui::View* text = pill->Find("btn/txt_money")) dollar = text->GetText();
    }
  }
  if (!saveMoney) saveMoney = build(kSaveMoneyTemplate, "SaveMoney");
  if (!withdrawUI) withdrawUI = build(kWithDrawTemplate, "WithDraw");
  // The pages sit on the ad layer, away from this object: their buttons are wired here.
  auto wire = [this](ui::View* page, const char* path, void (ModADDgem::*method)()) {
    ui::View* view = page ? page->Find(path) : nullptr;
    if (view && view->GetButton()) view->GetButton()->AddListener([this, method] { (this->*method)(); });
  };
  wire(saveMoney, "card/btn_no", &ModADDgem::SaveMoneyNo);
  wire(saveMoney, "card/btn_watch", &ModADDgem::WatchForMoney);
  wire(saveMoney, "card/btn_tip", &ModADDgem::ShowTip);
  wire(withdrawUI, "card/btn_close", &ModADDgem::CloseWithdraw);
  if (ui::View* slide = build(kFreeVideoTemplate, "btn_FreeVideoPo")) {
    modFreeVideoMove = slide->GetComponent<ModFreeVideoMove>();
    bSetActive.push_back(slide);
    wire(slide, "btn_FreeVideo", &ModADDgem::FreeVideo);
    wire(slide, "btn_CoinBox", &ModADDgem::CoinBoxAdd);
  }
  ui::View* dialPage = build(kDialTemplate, "Dial");
  if (dialPage) dialPage->SetActive(false);
  ui::View* pillButton = bSetActive.empty() ? nullptr : bSetActive.front()->Find("btn");
  if (ModButton* dialButtons = dialPage ? dialPage->GetComponent<ModButton>() : nullptr; pillButton && pillButton->GetButton()) {
    pillButton->GetButton()->AddListener([this, dialButtons] {
      if (dialButtons && ModeB()) {
        dialButtons->dial();
        ShowPage(&dialButtons->Owner(), true);
      }
    });
  }
  SetShown(saveMoney, false);
  SetShown(withdrawUI, false);
}

void ModADDgem::OnMode(bool) { IsBpackage(); }

void ModADDgem::IsBpackage() {
  const bool modeB = ModeB();
  for (ui::View* view : bSetActive) SetShown(view, modeB);
  SetShown(gemUI, modeB);
  if (modeB && !m_loaded) {
    dollarNum = ReadBalance();
    m_loaded = true;
  }
  if (!modeB) {
    SetShown(saveMoney, false);
    SetShown(withdrawUI, false);
  }
}

void ModADDgem::Update(ui::Seconds) {
  if (!ModeB() || !m_loaded) return;
  if (dollar) dollar->value = Dollars(dollarNum);
  Savegem(dollarNum);
  if (ui::View* dialPage = AdLayer::Get().Find("Dial"); dialPage && dialPage->ActiveSelf()) {
    if (ui::View* text = dialPage->Find("card/txt_balance")) text->GetText()->value = Dollars(dollarNum);
  }
  if (withdrawUI && withdrawUI->ActiveSelf()) {
    if (ui::View* money = withdrawUI->Find("card/txt_money")) money->GetText()->value = Dollars(dollarNum);
  }
}

void ModADDgem::FixedUpdate(ui::Seconds step) {
  const float dt = static_cast<float>(step.value);
  speedDownTime -= dt + 0.1f;
  if (speedDownTime <= 0.1f) speedDownTime = speedTimeTarget;
  if (!ModeB()) return;
  waitTime -= dt;
  if (waitTime > 0) return;
  if (rVTime <= 0) {
    rVTime = rvTatget;
    if (modFreeVideoMove) modFreeVideoMove->FreeVideoMove();
    Invoke(rvState, [this] { FreeMoveBack(); });
  } else {
    rVTime -= dt;
  }
}

void ModADDgem::FreeMoveBack() {
  if (modFreeVideoMove) modFreeVideoMove->FreeVideoMoveBack();
}

void ModADDgem::CoinBoxAdd() {
  if (!ModeB()) return;
  AF::Enter_BoxCoin();
  GM::GetInstance().AddDiamond(coinBoxAdd, true);
  FreeMoveBack();
}

void ModADDgem::CoinBoxAddX3() { FreeMoveBack(); }

void ModADDgem::FreeVideo() {
  AF::EnterFreeVideo();
  FreeMoveBack();
  AdSeams::ShowRewardedVideo(ADType::COIN, nullptr);
}

void ModADDgem::Game2RandomGem(ui::View* gem, ui::View* coin) {
  SetShown(gem, false);
  SetShown(coin, false);
  const int a = m_draws.Range(0, kDrawCount);
  if (ModeB() && gem && a < GemLimit(dollarNum)) {
    gem->SetActive(true);
    return;
  }
  if (a >= kCoinDrawFrom && coin) coin->SetActive(true);
}

void ModADDgem::ADDdolarGame2() {
  if (!ModeB()) return;
  const auto [low, high] = OfferRange(dollarNum);
  dollarAddG2 = low + (high - low) * m_draws.Value01();
  InitializeAD::moneyDollar = dollarAddG2;
  ShowOffer();
}

void ModADDgem::ShowOffer() {
  ShowPage(saveMoney, true);
  if (!saveMoney) return;
  if (ui::View* offer = saveMoney->Find("card/reward/txt_offer")) offer->GetText()->value = Dollars(dollarAddG2);
}

void ModADDgem::ShowPage(ui::View* page, bool show) {
  if (!page) return;
  page->SetActive(show);
  if (show && page->Parent()) {
    page->SetAsLastSibling();
    page->Parent()->SetAsLastSibling();
  }
}

void ModADDgem::ADDdolarGame1() {
  if (!ModeB()) return;
  dollarAddG1 = CoinStep(dollarNum);
  SetDollar(dollarNum + dollarAddG1);
}

void ModADDgem::AddMoney(float moneys) {
  if (!ModeB() || !(moneys > 0)) return;
  SetDollar(dollarNum + moneys);
}

void ModADDgem::SetDollar(float money) {
  dollarNum = Clamp(money);
  if (dollar) dollar->value = Dollars(dollarNum);
  Savegem(dollarNum);
}

void ModADDgem::Savegem(float gem) {
  if (!ModeB()) return;
  platform::KeyValueStore::Current().SetFloat(kBalanceKey, Clamp(gem));
}

// Pays the offer at once and clears it, so that no later video pays it again.
void ModADDgem::DelayAddMonet() {
  if (!ModeB()) return;
  SetDollar(dollarNum + dollarAddG2);
  dollarAddG2 = 0;
  InitializeAD::moneyDollar = 0;
  ShowPage(saveMoney, false);
}

void ModADDgem::SaveMoneyNo() {
  ShowPage(saveMoney, false);
  InitializeAD::moneyDollar = 0;
  InterWeight::AddCount();
}

void ModADDgem::WatchForMoney() {
  AdSeams::ShowRewardedVideo(ADType::MONEY, [this](bool completed) {
    if (completed) dollarAddG2 = 0;
  });
}

void ModADDgem::ShowTip() {
  Event::SendEvent("ClickSaveMoney");
  Invoke(0.7f, [] {
    std::unique_ptr<ui::View> tip = ui::Template::Instantiate("Prefabs/Tips");
    tip->SetScale(1.0f);
    ui::View& parent = AdLayer::TipsParent();
    if (parent.ChildCount() != 0) return;  // one tip at a time
    parent.SetAsLastSibling();
    ui::View& placed = parent.AddChild(std::move(tip));
    ui::ViewRef ref = placed.Ref();
    placed.Invoke(2.5f, [ref] {
      if (ui::View* view = ref.Live()) view->Destroy();
    });
  });
}

void ModADDgem::WithdrawUI() {
  if (ModeB()) ShowPage(withdrawUI, true);
}

void ModADDgem::CloseWithdraw() { ShowPage(withdrawUI, false); }

void ModADDgem::BloodSub() {
  for (ui::View* life : blood) {
    if (life && life->ActiveSelf()) {
      life->SetActive(false);
      return;
    }
  }
}

void ModADDgem::BloodAdd() {
  for (auto it = blood.rbegin(); it != blood.rend(); ++it) {
    if (*it && !(*it)->ActiveSelf()) {
      (*it)->SetActive(true);
      return;
    }
  }
}

void ModADDgem::BloodNum(int num) {
  for (ui::View* life : blood) SetShown(life, false);
  const int count = static_cast<int>(blood.size());
  for (int i = std::max(0, count - num); i < count; ++i) SetShown(blood[static_cast<size_t>(i)], true);
}
