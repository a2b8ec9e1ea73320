// Balance, gems, offers and pages of the cash layer.
#include "monetisation/ModADDgem.h"

#include <charconv>
#include <cmath>
#include <memory>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/AdSeams.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/Language.h"
#include "core/views/LanguageComponent.h"
#include "game1/Game1Manager.h"
#include "monetisation/AF.h"
#include "monetisation/AdLayer.h"
#include "monetisation/Event.h"
#include "monetisation/ModFreeVideoMove.h"
#include "monetisation/InitializeAD.h"
#include "monetisation/InterWeight.h"
#include "monetisation/ModButton.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/Utils.h"

namespace {

// Holds the cash balance of mode B and drives its pages. Start builds the views, IsBpackage shows
// or hides them by mode and reads the stored balance the first time mode B is on, and Update
// redraws and saves it. Payments go through SetDollar, which clamps, shows and stores the sum. An
// offer is left in InitializeAD::moneyDollar, and the ad controller pays it back through AddMoney
// when the video completes.
void SetShown(ui::View* view, bool on) {
  if (view) view->SetActive(on);
}

std::string Dollars(float amount) { return fmt::format("${:.2f}", amount); }

float Clamp(float balance) {
  // Infinity and NaN become 0, not the maximum, so a broken sum never turns into a full balance.
  if (!std::isfinite(balance) || balance < 0) return 0.0f;
  return std::min(balance, ModADDgem::kMaxBalance);
}

}  // namespace

// A float goes through the key's stored rule (a finite amount from 0; the rule logs what it
// refuses). A hand-edited whole number or text that reads as such an amount is kept; any
// other int or text reads as 0 with one log line here.
float ModADDgem::ReadBalance() {
  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  if (!store.HasKey(kBalanceKey)) return 0.0f;
  // The fallback -1 is no valid amount, so a result from 0 up is a float that was really stored.
  const float stored = store.GetFloat(kBalanceKey, -1.0f);
  if (stored >= 0) return std::min(stored, kMaxBalance);
  // A control character serves as the fallback, so getting it back means the key gave no text.
  constexpr const char* kNoText = "\x01";
  const std::string text = store.GetString(kBalanceKey, kNoText);
  // Reads the key with two different fallbacks: a stored int gives the same number twice, while
  // anything else gives 1 and 2.
  const bool isInt = store.GetInt(kBalanceKey, 1) == store.GetInt(kBalanceKey, 2);
  if (text == kNoText && !isInt) return 0.0f;  // a float the rule refused
  float value = -1.0f;
  if (isInt) {
    value = static_cast<float>(store.GetInt(kBalanceKey));
  } else {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12.5" is accepted, while "12.5x" stops before the end and
    // is marked invalid.
    if (ec != std::errc() || ptr != end) value = -1.0f;
  }
  if (!std::isfinite(value) || value < 0) {
    spdlog::warn("stored \"{}\" is not a game balance ({}); reading it as 0", kBalanceKey,
                 isInt ? std::to_string(store.GetInt(kBalanceKey)) : text.substr(0, 40));
    return 0.0f;
  }
  return std::min(value, kMaxBalance);
}

// The limit is exclusive and is compared with the draw in Game2RandomGem. A balance of 80 gives
// 11, so draws 0 to 10 win a gem; the richer the player, the rarer the gem.
int ModADDgem::GemLimit(float balance) {
  if (balance <= 40) return 101;
  if (balance <= 75) return 51;
  if (balance <= 90) return 11;
  return 3;
}

// Offers shrink as the balance grows, and each bound belongs to the more generous step: exactly 10
// gives 2.0 to 2.5, while 10.01 gives 1.0 to 1.2.
std::pair<float, float> ModADDgem::OfferRange(float balance) {
  if (balance <= 10) return {2.0f, 2.5f};
  if (balance <= 40) return {1.0f, 1.2f};
  if (balance <= 50) return {0.5f, 0.6f};
  if (balance <= 60) return {0.3f, 0.36f};
  if (balance <= 70) return {0.15f, 0.18f};
  if (balance <= 75) return {0.05f, 0.06f};
  return {0.01f, 0.02f};
}

// A balance of 89.99 is 8999 cents and gets 0.1. One of 89.996 rounds to 9000, shows as $90.00 and
// already gets 0.01.
float ModADDgem::CoinStep(float shownBalance) {
  // The shown balance has two decimals: compare in cents.
  return std::lround(shownBalance * 100.0f) < 9000 ? 0.1f : 0.01f;
}

void ModADDgem::Awake() {
  m_instance = this;
  m_modeListener = Callback<bool>(this, &ModADDgem::OnMode);
  // Removing before adding keeps the listener from being registered twice.
  GM::ApplyModeHandle.Remove(m_modeListener);
  GM::ApplyModeHandle.Add(m_modeListener);
  m_addDollarListener = Callback<>(this, &ModADDgem::OnAddDollar);
  GlobalEventHandle::DoAddDollar.Remove(m_addDollarListener);
  GlobalEventHandle::DoAddDollar.Add(m_addDollarListener);
}

void ModADDgem::OnDestroy() {
  GM::ApplyModeHandle.Remove(m_modeListener);
  GlobalEventHandle::DoAddDollar.Remove(m_addDollarListener);
  // The life row hangs on the Game 1 screen, not under this object, so it has to be destroyed
  // here.
  if (ui::View* row = m_lives.Live()) row->Destroy();
  if (m_instance == this) m_instance = nullptr;
}

bool ModADDgem::ModeB() const { return !GM::IsBpackage1(); }

// The player's language is left as it is: the layer does not set one.
void ModADDgem::Start() {
  BuildViews();
  // The starting values are kept before FixedUpdate counts them down, because it refills the
  // timers from these copies.
  speedTimeTarget = speedDownTime;
  rvTatget = rVTime;
  isDollarNum = 0;
  // Runs last because it shows or hides the views that BuildViews has just made.
  IsBpackage();
}

// The pill and the slide-in come with the layer; the pages open rarely, and each is made
// the first time it is shown (a page that a template gave is wired now).
void ModADDgem::BuildViews() {
  if (ui::View* pill = AdLayer::FindOrMake(kCashPillTemplate, "CashPill")) {
    if (bSetActive.empty()) bSetActive.push_back(pill);
    if (!dollar) {
      if (ui::View* text = pill->Find("btn/txt_money")) dollar = text->GetText();
    }
  }
  if (ui::View* slide = AdLayer::FindOrMake(kFreeVideoTemplate, "btn_FreeVideoPo")) {
    modFreeVideoMove = slide->GetComponent<ModFreeVideoMove>();
    bSetActive.push_back(slide);
    Wire(slide, "btn_FreeVideo", &ModADDgem::FreeVideo);
    Wire(slide, "btn_CoinBox", &ModADDgem::OpenCoinBox);
  }
  ui::View* pillButton = bSetActive.empty() ? nullptr : bSetActive.front()->Find("btn");
  if (pillButton && pillButton->GetButton()) {
    pillButton->GetButton()->AddListener([this] {
      if (!ModeB()) return;
      ui::View* page = DialPage();
      if (ModButton* dialButtons = page ? page->GetComponent<ModButton>() : nullptr) {
        dialButtons->dial();
        ShowPage(page, true);
      }
    });
  }
  if (coinBoxUI) WireCoinBox();
  if (adsUI) WireAds();
  SetShown(coinBoxUI, false);
  SetShown(adsUI, false);
}

// The pages sit on the ad layer, away from this object: their buttons are wired here.
void ModADDgem::Wire(ui::View* page, const char* path, void (ModADDgem::*method)()) {
  ui::View* view = page ? page->Find(path) : nullptr;
  if (view && view->GetButton()) view->GetButton()->AddListener([this, method] { (this->*method)(); });
}

// The back key on the page does what its dismissing button does: the decline, the close,
// or for the treasure box its plain claim.
void ModADDgem::TakeBack(ui::View* page, void (ModADDgem::*wayOut)()) {
  if (!page) return;
  Utils::AddBackPage(*page, [wayOut] {
    if (ModADDgem* cash = modAddgem()) (cash->*wayOut)();
  });
}

ui::View* ModADDgem::MakePage(const char* path, const char* name) {
  ui::View* page = AdLayer::FindOrMake(path, name);
  SetShown(page, false);
  return page;
}

ui::View* ModADDgem::SaveMoneyPage() {
  if (saveMoney) return saveMoney;
  saveMoney = MakePage(kSaveMoneyTemplate, "SaveMoney");
  TakeBack(saveMoney, &ModADDgem::SaveMoneyNo);
  Wire(saveMoney, "card/btn_no", &ModADDgem::SaveMoneyNo);
  Wire(saveMoney, "card/btn_watch", &ModADDgem::WatchForMoney);
  Wire(saveMoney, "card/btn_tip", &ModADDgem::ShowTip);
  return saveMoney;
}

ui::View* ModADDgem::WithdrawPage() {
  if (withdrawUI) return withdrawUI;
  withdrawUI = MakePage(kWithDrawTemplate, "WithDraw");
  TakeBack(withdrawUI, &ModADDgem::CloseWithdraw);
  Wire(withdrawUI, "card/btn_close", &ModADDgem::CloseWithdraw);
  return withdrawUI;
}

ui::View* ModADDgem::CoinBoxPage() {
  if (coinBoxUI) return coinBoxUI;
  coinBoxUI = MakePage(kCoinBoxTemplate, "CoinBox");
  if (coinBoxUI) WireCoinBox();
  return coinBoxUI;
}

void ModADDgem::WireCoinBox() {
  TakeBack(coinBoxUI, &ModADDgem::CoinBoxAdd);
  Wire(coinBoxUI, "card/btn_claim", &ModADDgem::CoinBoxAdd);
  Wire(coinBoxUI, "card/btn_x3", &ModADDgem::CoinBoxAddX3);
  if (ui::View* amount = coinBoxUI->Find("card/reward/label")) amount->GetText()->value = fmt::format("+{}", coinBoxAdd);
}

ui::View* ModADDgem::AdsPage() {
  if (adsUI) return adsUI;
  adsUI = MakePage(kAdsTemplate, "AdsUI");
  if (adsUI) WireAds();
  return adsUI;
}

void ModADDgem::WireAds() {
  TakeBack(adsUI, &ModADDgem::CloseAds);
  Wire(adsUI, "card/btn_watch", &ModADDgem::WatchForDiamonds);
  Wire(adsUI, "card/btn_close", &ModADDgem::CloseAds);
  if (ui::View* amount = adsUI->Find("card/reward/label")) amount->GetText()->value = fmt::format("+{}", InitializeAD::kCoinReward);
}

ui::View* ModADDgem::DialPage() {
  if (ui::View* page = AdLayer::Get().Find("Dial")) return page;
  return MakePage(kDialTemplate, "Dial");
}

// The flag passed in is ignored; IsBpackage asks GM for the mode itself.
void ModADDgem::OnMode(bool) { IsBpackage(); }

void ModADDgem::IsBpackage() {
  const bool modeB = ModeB();
  for (ui::View* view : bSetActive) SetShown(view, modeB);
  SetShown(gemUI, modeB);
  // The store is read once per component. When mode B comes back later, the balance in memory is
  // kept.
  if (modeB && !m_loaded) {
    dollarNum = ReadBalance();
    m_loaded = true;
    // The layer's first moment on screen: a short loading bar while it comes in.
    ui::View& layer = AdLayer::Get();
    if (!conLoading && !layer.Find("CashLoading") && ui::Template::Exists(kLoadingTemplate)) {
      conLoading = &ui::Template::Instantiate(kLoadingTemplate, layer);
    }
  }
  if (ui::View* row = m_lives.Live()) row->SetActive(modeB);
  // Leaving mode B closes its open pages. They stay closed when the mode returns, until something
  // opens them again.
  if (!modeB) {
    SetShown(saveMoney, false);
    SetShown(withdrawUI, false);
    SetShown(coinBoxUI, false);
    SetShown(conLoading, false);
  }
}

void ModADDgem::Update(ui::Seconds) {
  if (!ModeB() || !m_loaded) return;
  AttachLives();
  if (dollar) dollar->value = Dollars(dollarNum);
  Savegem(dollarNum);
  if (ui::View* dialPage = AdLayer::Get().Find("Dial"); dialPage && dialPage->ActiveSelf()) {
    if (ui::View* text = dialPage->Find("card/txt_balance")) text->GetText()->value = Dollars(dollarNum);
  }
  if (withdrawUI && withdrawUI->ActiveSelf()) {
    if (ui::View* money = withdrawUI->Find("card/txt_money")) money->GetText()->value = Dollars(dollarNum);
  }
  if (saveMoney && saveMoney->ActiveSelf() && m_offerPaid) {
    if (ui::View* amount = saveMoney->Find("card/reward/txt_offer")) amount->GetText()->value = Dollars(dollarNum);
  }
}

void ModADDgem::FixedUpdate(ui::Seconds step) {
  const float dt = static_cast<float>(step.value);
  speedDownTime -= dt + 0.1f;
  if (speedDownTime <= 0.1f) speedDownTime = speedTimeTarget;
  if (!ModeB()) return;
  waitTime -= dt;
  // Holds back the first slide-in. Nothing here refills waitTime, so once it has run out it no
  // longer delays anything.
  if (waitTime > 0) return;
  if (rVTime <= 0) {
    // Refills the countdown, slides the free-video button in and schedules its way back after
    // rvState seconds.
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

void ModADDgem::OpenCoinBox() {
  if (ModeB()) ShowPage(CoinBoxPage(), true);
}

void ModADDgem::CoinBoxAdd() {
  if (!ModeB()) return;
  AF::Enter_BoxCoin();
  GM::GetInstance().AddDiamond(coinBoxAdd, true);
  ShowPage(coinBoxUI, false);
  FreeMoveBack();
}

// The video is of the kind the ad layer pays nothing for: the box's triple comes from here,
// once, and only when the video ran to its end.
void ModADDgem::CoinBoxAddX3() {
  if (!ModeB()) return;
  ShowPage(coinBoxUI, false);
  FreeMoveBack();
  // The amount is worked out now and captured by value, so the callback does not need this object
  // to be alive when the video ends.
  const int amount = coinBoxAdd * 3;
  AdSeams::ShowRewardedVideo(ADType::LIVE, [amount](bool completed) {
    if (!completed) return;
    AF::Enter_BoxCoin();
    GM::GetInstance().AddDiamond(amount, true);
  });
}

void ModADDgem::Ads() { ShowPage(AdsPage(), true); }

void ModADDgem::CloseAds() { ShowPage(adsUI, false); }

// The ad layer pays a diamond video itself; the page only goes away once it has.
void ModADDgem::WatchForDiamonds() {
  if (!adsUI) return;
  // The page is captured as a ViewRef because it may be destroyed while the video plays. A video
  // that was not completed leaves it open.
  AdSeams::ShowRewardedVideo(ADType::COIN, [page = adsUI->Ref()](bool completed) {
    if (ui::View* view = page.Live(); view && completed) view->SetActive(false);
  });
}

void ModADDgem::GameStar() { GlobalEventHandle::EmitClickPageButtonHandle("Game01", 0); }

void ModADDgem::ADDMoney() { spdlog::info("ADDMoney"); }

void ModADDgem::FreeVideo() {
  AF::EnterFreeVideo();
  FreeMoveBack();
  // No callback is needed: the ad controller pays the COIN reward itself.
  AdSeams::ShowRewardedVideo(ADType::COIN, nullptr);
}

void ModADDgem::Game2RandomGem(ui::View* gem, ui::View* coin) {
  // Both are hidden first, so at most one of them is on afterwards.
  SetShown(gem, false);
  SetShown(coin, false);
  const int a = m_draws.Range(0, kDrawCount);
  // One draw decides both prizes. A value under the gem limit gives the gem; otherwise the coin
  // appears from kCoinDrawFrom up, and a value between the two gives nothing.
  if (ModeB() && gem && a < GemLimit(dollarNum)) {
    gem->SetActive(true);
    return;
  }
  if (a >= kCoinDrawFrom && coin) coin->SetActive(true);
}

void ModADDgem::ADDdolarGame2() {
  if (!ModeB()) return;
  const auto [low, high] = OfferRange(dollarNum);
  // Uniform over the range with both ends included.
  constexpr int kSteps = 1000000;
  // Scales a whole-number draw onto the range: at a balance of 5, a draw of 500000 gives 2.0 + 0.5
  // * 0.5 = 2.25.
  dollarAddG2 = low + (high - low) * (static_cast<float>(m_draws.RangeInclusive(0, kSteps)) / kSteps);
  // The ad controller pays from this static when the money video completes, so it must hold the
  // same amount as the page shows.
  InitializeAD::moneyDollar = dollarAddG2;
  ShowOffer();
}

void ModADDgem::ShowOffer() { ShowSaveMoney(false); }

// The page in one of its two looks. An offer: its amount, what the video does, the video
// button and the decline. Paid: the balance it went into, what that balance is, and one
// button that closes the page, with nothing left to take.
void ModADDgem::ShowSaveMoney(bool paid) {
  ShowPage(SaveMoneyPage(), true);
  if (!saveMoney) return;
  m_offerPaid = paid;
  auto say = [this](const char* path, const char* key) {
    ui::View* view = saveMoney->Find(path);
    if (auto* language = view ? view->GetComponent<LanguageComponent>() : nullptr) language->SetText(key);
  };
  say("card/title", paid ? kPaidTitleKey : kOfferTitleKey);
  say("card/content", paid ? kPaidBodyKey : kOfferBodyKey);
  say("card/btn_no", paid ? kPaidCloseKey : kDeclineKey);
  if (ui::View* icon = saveMoney->Find("card/btn_no/icon")) icon->GetImage()->sprite = paid ? "icon/check" : "icon/close";
  for (const char* offerOnly : {"card/btn_watch", "card/btn_tip"}) SetShown(saveMoney->Find(offerOnly), !paid);
  if (ui::View* amount = saveMoney->Find("card/reward/txt_offer")) amount->GetText()->value = Dollars(paid ? dollarNum : dollarAddG2);
}

void ModADDgem::ShowPage(ui::View* page, bool show) {
  if (!page) return;
  page->SetActive(show);
  // The page is raised among its siblings and then its parent among its own, since the first step
  // alone would leave the page under whatever covers the parent.
  if (show && page->Parent()) {
    page->SetAsLastSibling();
    page->Parent()->SetAsLastSibling();
  }
}

void ModADDgem::ADDdolarGame1() {
  if (!ModeB()) return;
  // The step follows the balance before the payment: at 89.95 it is still 0.1, which leads to
  // 90.05.
  dollarAddG1 = CoinStep(dollarNum);
  SetDollar(dollarNum + dollarAddG1);
}

void ModADDgem::AddMoney(float moneys) {
  // Written as a negated comparison so that NaN is refused too; a test for moneys <= 0 would let
  // it through.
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

// Pays the offer at once and clears it, so that no later video pays it again, then shows
// the page with the new balance.
void ModADDgem::DelayAddMonet() {
  if (!ModeB()) return;
  SetDollar(dollarNum + dollarAddG2);
  dollarAddG2 = 0;
  InitializeAD::moneyDollar = 0;
  ShowSaveMoney(true);
}

// Closing the page once the offer is paid declines nothing.
void ModADDgem::SaveMoneyNo() {
  ShowPage(saveMoney, false);
  if (m_offerPaid) return;
  InitializeAD::moneyDollar = 0;
  InterWeight::AddCount();
}

void ModADDgem::WatchForMoney() {
  AdSeams::ShowRewardedVideo(ADType::MONEY, [this](bool completed) {
    // The ad controller has already paid the offer when completed is true. Clearing the copy here
    // keeps DelayAddMonet from paying it again.
    if (completed) dollarAddG2 = 0;
  });
}

void ModADDgem::ShowTip() {
  Event::SendEvent("ClickSaveMoney");
  Invoke(0.7f, [] {
    std::unique_ptr<ui::View> tip = ui::Template::Instantiate("Prefabs/Tips");
    tip->SetScale(1.0f);
    ui::View& parent = AdLayer::TipsParent();
    // On this return the unique_ptr destroys the tip that was just made.
    if (parent.ChildCount() != 0) return;  // one tip at a time
    parent.SetAsLastSibling();
    ui::View& placed = parent.AddChild(std::move(tip));
    ui::ViewRef ref = placed.Ref();
    // The removal timer belongs to the tip itself, so it does not depend on this component.
    placed.Invoke(2.5f, [ref] {
      if (ui::View* view = ref.Live()) view->Destroy();
    });
  });
}

void ModADDgem::WithdrawUI() {
  if (ModeB()) ShowPage(WithdrawPage(), true);
}

void ModADDgem::CloseWithdraw() { ShowPage(withdrawUI, false); }

// ---- Life indicators ----

void ModADDgem::ForgetDeadLives() {
  // The blood list holds plain pointers into the row, which dies with its Game 1 screen. They are
  // dropped here before anyone uses them. Indicators that did not come from AttachLives are left
  // alone.
  if (m_ownLives && !m_lives.Live()) {
    blood.clear();
    m_ownLives = false;
    m_lives = {};
  }
}

// The row goes on the header of the Game 1 screen that is up (a new Game 1 view gets a new
// one) and starts from the lives that screen shows.
void ModADDgem::AttachLives() {
  ForgetDeadLives();
  if (!blood.empty() && !m_ownLives) return;  // a template gave its own
  Game1Manager* game = Game1Manager::Instance();
  if (!game) return;
  ui::View* header = game->Owner().Find("panel_top");
  ui::View& parent = header ? *header : game->Owner();
  ui::View* row = m_lives.Live();
  // The row already hangs on the current screen. Update comes here each frame in mode B, so this
  // is the usual way out.
  if (row && row->Parent() == &parent) return;
  if (!ui::Template::Exists(kLivesTemplate)) return;
  if (row) row->Destroy();
  ui::View& made = ui::Template::Instantiate(kLivesTemplate, parent);
  m_lives = made.Ref();
  m_ownLives = true;
  // The old row's pointers must go before those of the new one are collected.
  blood.clear();
  for (int i = 0; i < Constant::CONSTANT_MAX_BLOOD; ++i) {
    // Views are looked up as life0, life1 and so on; a missing one is skipped, so the list may be
    // shorter than the maximum.
    if (ui::View* life = made.Find(fmt::format("life{}", i))) blood.push_back(life);
  }
  int lives = 0;
  for (int slot = 0; slot < Constant::CONSTANT_MAX_BLOOD; ++slot) lives += game->Life(slot) ? 1 : 0;
  BloodNum(lives);
  made.SetActive(ModeB());
}

// Puts out the first lit indicator from the front, so the lit ones stay together at the back. With
// all out, nothing happens.
void ModADDgem::BloodSub() {
  ForgetDeadLives();
  for (ui::View* life : blood) {
    if (life && life->ActiveSelf()) {
      life->SetActive(false);
      return;
    }
  }
}

void ModADDgem::BloodAdd() {
  ForgetDeadLives();
  // Searches from the back, the reverse of BloodSub: with life0 and life1 out and life2 lit, life1
  // is the one that comes back.
  for (auto it = blood.rbegin(); it != blood.rend(); ++it) {
    if (*it && !(*it)->ActiveSelf()) {
      (*it)->SetActive(true);
      return;
    }
  }
}

void ModADDgem::BloodNum(int num) {
  ForgetDeadLives();
  for (ui::View* life : blood) SetShown(life, false);
  const int count = static_cast<int>(blood.size());
  // Lights the last num indicators: with 3 views and num 2 the loop starts at 1 and lights life1
  // and life2. A num above the count starts at 0 and lights them all; 0 or less lights none.
  for (int i = std::max(0, count - num); i < count; ++i) SetShown(blood[static_cast<size_t>(i)], true);
}
