// The cash layer of mode B: a money balance kept in the store, gems on Game 1's cells
// with odds that fall as the balance grows, the save-money offer paid by a rewarded
// video, Game 2's coin step and speed-up cycle, and the withdraw page.
//
// It lives on the scripts object "PScripts", where Game 1 and Game 2 find it through their
// cash-layer interfaces. In mode A (the default until the attribution answer) nothing of
// it is paid, shown or stored; its views follow every change of the mode.
#pragma once

#include <utility>
#include <vector>

#include "core/Callback.h"
#include "game1/G1CashLayer.h"
#include "game2/G2CashLayer.h"
#include "platform/Random.h"
#include "platform/ui/Component.h"
#include "platform/ui/ViewRef.h"

namespace ui {
class Text;
class View;
}

class ModFreeVideoMove;

class ModADDgem : public ui::Component, public G1CashLayer, public G2CashLayer {
 public:
  static constexpr const char* kBalanceKey = "LocalData_gem";
  static constexpr const char* kSaveMoneyTemplate = "Prefabs/SaveMoney";
  static constexpr const char* kWithDrawTemplate = "Prefabs/WithDraw";
  static constexpr const char* kCashPillTemplate = "Prefabs/CashPill";
  static constexpr const char* kDialTemplate = "Prefabs/Dial";
  static constexpr const char* kFreeVideoTemplate = "Prefabs/FreeVideo";
  static constexpr const char* kCoinBoxTemplate = "Prefabs/CoinBox";
  static constexpr const char* kAdsTemplate = "Prefabs/AdsUI";
  static constexpr const char* kLivesTemplate = "Prefabs/CashLives";
  static constexpr const char* kLoadingTemplate = "Prefabs/CashLoading";
  // The save-money page's texts: an offer's, and a paid one's.
  static constexpr const char* kOfferTitleKey = "TXT_NO_80030";
  static constexpr const char* kOfferBodyKey = "TXT_NO_80031";
  static constexpr const char* kDeclineKey = "TXT_NO_80032";
  static constexpr const char* kPaidTitleKey = "TXT_NO_80034";
  static constexpr const char* kPaidBodyKey = "TXT_NO_80035";
  static constexpr const char* kPaidCloseKey = "TXT_NO_80041";
  static constexpr float kMaxBalance = 1.0e9f;  // the balance stops here instead of overflowing

  float dollarNum = 0.0f;
  float dollarAddG1 = 0.0f;
  float dollarAddG2 = 0.0f;
  int isDollarNum = 0;
  float speedDownTime = 30.0f;
  float speedTimeTarget = 30.0f;
  float downSpeedADD = 2.0f;
  float waitTime = 20.0f;  // before the slide-in button starts cycling
  float rVTime = 60.0f;    // to the next slide-in
  float rvTatget = 60.0f;
  float rvState = 8.0f;    // how long it stays
  int coinBoxAdd = 50;     // diamonds of a treasure box
  ModFreeVideoMove* modFreeVideoMove = nullptr;

  std::vector<ui::View*> bSetActive;  // shown in mode B only
  ui::View* gemUI = nullptr;
  // The pages: each made on the ad layer the first time it is shown.
  ui::View* saveMoney = nullptr;
  ui::View* withdrawUI = nullptr;
  ui::View* coinBoxUI = nullptr;  // the treasure box the slide-in opens
  ui::View* adsUI = nullptr;      // the main menu's advertising screen
  ui::View* conLoading = nullptr;
  ui::Text* dollar = nullptr;
  // The life indicators. Unless a template gives them, they are the row the layer puts on
  // Game 1's screen in mode B.
  std::vector<ui::View*> blood;

  static ModADDgem* modAddgem() { return m_instance; }

  // The stored balance, read as outside input: not a finite number of at least 0 reads as 0
  // (with one log line).
  static float ReadBalance();
  // The gem's limit of the 0..999 draw for a balance, and the save-money offer's range.
  static int GemLimit(float balance);
  static std::pair<float, float> OfferRange(float balance);
  // The Game 2 coin's step for a shown balance.
  static float CoinStep(float shownBalance);

  bool ModeB() const;
  void IsBpackage();

  // G1CashLayer
  int IsDollarNum() const override { return isDollarNum; }
  void SetIsDollarNum(int value) override { isDollarNum = value; }
  void Game2RandomGem(ui::View* gem, ui::View* coin) override;
  void ADDdolarGame2() override;
  void BloodSub() override;
  void BloodAdd() override;
  void BloodNum(int num) override;

  // G2CashLayer
  void ADDdolarGame1() override;
  // In mode A Game 2 keeps the plain game's difficulty steps.
  float SpeedDownTime() const override { return ModeB() ? speedDownTime : 0.0f; }
  float DownSpeedADD() const override { return ModeB() ? downSpeedADD : kPlainSpeedStep; }

  void AddMoney(float moneys);
  void IsAddDollar() { isDollarNum = 1; }
  void isNoAddDollar() { isDollarNum = 0; }
  void WithdrawUI();
  void CloseWithdraw();
  // The offer goes into the balance at once; the page then shows the new balance.
  void DelayAddMonet();
  // The save-money page's decline: the page closes and an interstitial gains weight (once
  // the offer is paid, it only closes).
  void SaveMoneyNo();
  // The page's video button: a money video pays the offer.
  void WatchForMoney();
  // The page's tip: reported as "ClickSaveMoney", shown 0.7 s later for 2.5 s.
  void ShowTip();
  // The treasure box: its diamonds now, or three times as many after a rewarded video.
  void OpenCoinBox();
  void CoinBoxAdd();
  void CoinBoxAddX3();
  // The main menu's advertising screen, in either mode: a rewarded video paying the ad
  // layer's diamonds. The page closes when the video ran to its end, or by its Later.
  void Ads();
  void CloseAds();
  void WatchForDiamonds();
  // The launch: the menu opens Game 1; the go-ahead for cleared gem cells to pay.
  void GameStar();
  void ADDMoney();
  void FreeMoveBack();
  // The slide-in's free video: a diamond video, then the button goes back.
  void FreeVideo();
  float GetDollar() const { return dollarNum; }
  void SetDollar(float money);
  void Savegem(float gem);

 protected:
  void Awake() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;
  void FixedUpdate(ui::Seconds step) override;
  void OnDestroy() override;

 private:
  void OnMode(bool modeA);
  void BuildViews();
  void Wire(ui::View* page, const char* path, void (ModADDgem::*method)());
  void TakeBack(ui::View* page, void (ModADDgem::*wayOut)());
  // A page of the ad layer, hidden: found there or made from its template.
  ui::View* MakePage(const char* path, const char* name);
  // The pages, made and wired when first asked for (nullptr without a template).
  ui::View* SaveMoneyPage();
  ui::View* WithdrawPage();
  ui::View* CoinBoxPage();
  ui::View* AdsPage();
  ui::View* DialPage();
  void WireCoinBox();
  void WireAds();
  void ShowPage(ui::View* page, bool show);
  void ShowOffer();
  void ShowSaveMoney(bool paid);
  void AttachLives();
  void ForgetDeadLives();
  void OnAddDollar() { IsAddDollar(); }

  Callback<bool> m_modeListener;
  Callback<> m_addDollarListener;
  ui::ViewRef m_lives;  // the row on Game 1's screen, while there is one
  bool m_ownLives = false;
  platform::Random m_draws;
  bool m_loaded = false;
  bool m_offerPaid = false;  // the save-money page shows a paid offer

  static inline ModADDgem* m_instance = nullptr;
};
