// Start-up, loads, retries and rewards of the ad controller.
#include "monetisation/InitializeAD.h"

#include <spdlog/spdlog.h>

#include "core/EventCenter.h"
#include "core/GM.h"
#include "monetisation/AdLayer.h"
#include "monetisation/AdsSwitch.h"
#include "monetisation/DesktopAdPresenter.h"
#include "monetisation/Event.h"
#include "monetisation/LoadAD.h"
#include "monetisation/ModADDgem.h"
#include "monetisation/RateMe.h"
#include "platform/KeyValueStore.h"
#include "platform/Settings.h"
#include "platform/sdk/DesktopSdks.h"
#include "platform/sdk/Reachability.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"

namespace {

using sdk::AdKind;

sdk::AdSdk& Sdk() { return sdk::DesktopSdks::Get().ads; }

// A value already in the field wins over the settings. The load methods call this again, so an id
// that was empty at Awake is looked up once more at each load.
void FillFromSettings(std::string& field, const char* path) {
  if (field.empty()) field = platform::Settings::GetString(path);
}

// A retry runs on the controller of its time: the one that asked may be gone.
void Retry(void (InitializeAD::*load)()) {
  if (InitializeAD* ads = InitializeAD::instance()) (ads->*load)();
}

void HideNamed(const char* name) {
  if (ui::View* view = ui::Canvas::Current().FindNamed(name)) view->SetActive(false);
}

}  // namespace

// Defined here and not in the header, because the header only forward-declares DesktopAdPresenter
// and the unique_ptr needs the complete type to delete it.
InitializeAD::InitializeAD() = default;
InitializeAD::~InitializeAD() = default;

void InitializeAD::Awake() {
  m_instance = this;
  FillFromSettings(AppKey, "ads.appKey");
  FillFromSettings(AppID, "ads.appId");
  FillFromSettings(BannerID, "ads.bannerId");
  FillFromSettings(InterstitialID, "ads.interstitialId");
  FillFromSettings(VideoID, "ads.rewardedVideoId");
  m_presenter = std::make_unique<DesktopAdPresenter>();
  // The settings dialog says when a setting changed: the quiet-ads choice may be among them.
  EventCenter::Getinstate().AddEventListener(kSettingsChanged, Callback<>(this, &InitializeAD::ApplySwitch));
}

void InitializeAD::OnDestroy() {
  if (EventCenter::HasInstate()) {
    EventCenter::Getinstate().RemoveEventListener(kSettingsChanged, Callback<>(this, &InitializeAD::ApplySwitch));
  }
  // The listeners speak to this controller: a later one registers its own.
  if (m_started) {
    // The SDK was given a plain pointer to the presenter this object owns, so it is detached
    // before the presenter is destroyed.
    Sdk().SetPresenter(nullptr);
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo}) Sdk().RemoveListener(kind);
  }
  // Answers a request that is still waiting, so the screen that asked is not left without its
  // `done`.
  FinishVideo(false);
  if (m_instance == this) m_instance = nullptr;
}

void InitializeAD::Start() {
  if (ui::View* scripts = ui::Canvas::Current().FindNamed("PScripts")) modADDgem = scripts->GetComponent<ModADDgem>();
  sdk::AdSdk& ads = Sdk();
  // The presenter has to be in place before the loads below, because LoadBannerAd also shows the
  // banner.
  ads.SetPresenter(m_presenter.get());
  ads.SetDebugLog(true);
  ads.Init(AppID, AppKey);
  m_started = true;
  LoadBannerAd();
  loadInterstitialAd();
  loadVideo();
}

// Loads and shows in one go, without waiting for the loaded callback. It runs at start, after a
// close, on a retry and when the switch comes back on, so the switch is read each time.
void InitializeAD::LoadBannerAd() {
  if (!AdsSwitch::BannersAndInterstitials()) return;
  Event::SendEvent("D_Banner_Load");
  FillFromSettings(BannerID, "ads.bannerId");
  RegisterBannerListener();
  Sdk().Load(AdKind::Banner, BannerID, {{"width", "960"}, {"height", "150"}});
  ShowBanner();
}

void InitializeAD::ShowBanner() {
  Event::SendEvent("D_Banner_Showed");
  Sdk().Show(AdKind::Banner, BannerID);
}

void InitializeAD::loadInterstitialAd() {
  if (!AdsSwitch::BannersAndInterstitials()) return;
  Event::SendEvent("D_Inter_Load");
  FillFromSettings(InterstitialID, "ads.interstitialId");
  RegisterInterstitialListener();
  Sdk().Load(AdKind::Interstitial, InterstitialID, {{"age", "22"}, {"sex", "man"}, {"interstitial", "3"}});
}

void InitializeAD::showInterstitialAd() {
  // Checked again here because the switch may have gone off after the interstitial was preloaded.
  if (!AdsSwitch::BannersAndInterstitials()) return;
  Sdk().Show(AdKind::Interstitial, InterstitialID);
}

void InitializeAD::loadVideo() {
  Event::SendEvent("D_RV_Load");
  FillFromSettings(VideoID, "ads.rewardedVideoId");
  RegisterVideoListener();
  Sdk().Load(AdKind::RewardedVideo, VideoID);
}

void InitializeAD::showVideo() { Sdk().Show(AdKind::RewardedVideo, VideoID); }

void InitializeAD::ShowVideoFor(ADType type, AdSeams::VideoDone done) {
  // A second request while one video runs is answered at once: only one plays.
  if (m_videoDone) {
    if (done) done(false);
    return;
  }
  // Both the kind and the callback are stored before the show, since PayReward reads `adtype` and
  // FinishVideo takes `m_videoDone`.
  adtype = type;
  m_videoDone = std::move(done);
  showVideo();
}

// Empties the member before calling, so each `done` runs once and may itself request another
// video. If a reward reports true and the close then reports false, the second call finds nothing
// to run.
void InitializeAD::FinishVideo(bool completed) {
  AdSeams::VideoDone done = std::move(m_videoDone);
  // A moved-from std::function has no guaranteed state, and ShowVideoFor tests this member to see
  // whether a video is running.
  m_videoDone = nullptr;
  if (done) done(completed);
}

void InitializeAD::ApplySwitch() {
  // Before Start there is no banner to change, and Start reads the switch itself through
  // LoadBannerAd.
  if (!m_started) return;
  if (!AdsSwitch::BannersAndInterstitials()) {
    if (Sdk().IsShowing(AdKind::Banner)) m_presenter->HideBanner();
    return;
  }
  if (Sdk().IsShowing(AdKind::Banner)) {
    // Switching off hid only the strip through the presenter, so a banner the SDK still counts as
    // showing needs no new load.
    m_presenter->ShowBanner();
  } else {
    LoadBannerAd();
  }
}

void InitializeAD::RegisterBannerListener() {
  // Reloads keep the first listener. Its callbacks hold `this`, which is why OnDestroy removes it:
  // otherwise a later controller would stop here and leave the old callbacks in place.
  if (Sdk().HasListener(AdKind::Banner)) return;
  sdk::AdListener banner;
  banner.loaded = [](const std::string&) { spdlog::debug("banner loaded"); };
  banner.closed = [this](const std::string&) { LoadBannerAd(); };
  banner.loadFailed = [](const std::string&, int code, const std::string& message) {
    spdlog::info("banner load failed ({} {})", code, message);
    // The action captures nothing and finds the controller when the delay ends. Offline, no retry
    // is scheduled.
    if (sdk::Reachability::IsOnline()) LoadAD::Instance().LoadBanner(kBannerRetrySeconds, [] { Retry(&InitializeAD::LoadBannerAd); });
  };
  Sdk().SetListener(AdKind::Banner, std::move(banner));
}

void InitializeAD::RegisterInterstitialListener() {
  if (Sdk().HasListener(AdKind::Interstitial)) return;
  sdk::AdListener interstitial;
  interstitial.loaded = [](const std::string&) { spdlog::debug("interstitial loaded"); };
  interstitial.closed = [this](const std::string&) {
    // Requests the next interstitial at once, so one is preloaded for the next showInterstitialAd.
    loadInterstitialAd();
    Event::SendEvent("D_Inter_Show");
  };
  interstitial.loadFailed = [](const std::string&, int code, const std::string& message) {
    spdlog::info("interstitial load failed ({} {})", code, message);
    if (sdk::Reachability::IsOnline()) {
      // Despite its name, LoadBanner runs whatever action it is given after the delay, here 10
      // seconds.
      LoadAD::Instance().LoadBanner(kInterstitialRetrySeconds, [] { Retry(&InitializeAD::loadInterstitialAd); });
    }
  };
  interstitial.showFailed = [](const std::string&) { spdlog::debug("interstitial failed to show"); };
  Sdk().SetListener(AdKind::Interstitial, std::move(interstitial));
}

void InitializeAD::RegisterVideoListener() {
  if (Sdk().HasListener(AdKind::RewardedVideo)) return;
  sdk::AdListener video;
  video.loaded = [](const std::string&) { spdlog::debug("rewarded video loaded"); };
  video.loadFailed = [](const std::string&, int code, const std::string& message) {
    spdlog::info("rewarded video load failed ({} {})", code, message);
    if (sdk::Reachability::IsOnline()) {
      LoadAD::Instance().LoadBanner(kVideoRetrySeconds, [] { Retry(&InitializeAD::loadVideo); });
    } else {
      LoadAD::Instance().ShowTips();
    }
  };
  video.showFailed = [this](const std::string&) {
    LoadAD::Instance().ShowTips();
    loadVideo();
    FinishVideo(false);
  };
  video.rewarded = [this](const std::string&) { PayReward(); };
  video.closed = [this](const std::string&) {
    loadVideo();
    // After a reward, PayReward has already taken the callback, so this false reaches only a
    // request whose video closed without one.
    FinishVideo(false);
  };
  Sdk().SetListener(AdKind::RewardedVideo, std::move(video));
}

// The simulator has already closed itself; the screen that asked closes its own dialog
// in its `done` (never "the top dialog", which may be another one).
void InitializeAD::PayReward() {
  Event::SendEvent("D_RV_Show");
  loadVideo();
  HideNamed("WithDraw");
  switch (adtype) {
    case ADType::MONEY: PayMoney(); break;
    case ADType::COIN: GM::GetInstance().AddDiamond(kCoinReward, true); break;
    // Nothing is paid here for this kind; the screen that asked pays in its own `done`, as the
    // coin box does for its triple.
    case ADType::LIVE: break;
  }
  // Comes after the payment, so `done` runs with the new balance in place.
  FinishVideo(true);
}

void InitializeAD::PayMoney() {
  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  const int count = store.GetInt(kRateCountKey, 0);
  if (count < kRateCountCap) {
    store.SetInt(kRateCountKey, count + 1);
    // Starting from 0, the first money video stores 1, the second stores 2 and brings up the
    // prompt, and the third and fourth store 3 and 4. From then on the count stays at 4, so the
    // prompt comes up once per stored count.
    if (count + 1 == kRateCountPrompt) {
      ui::View* rate = ui::Canvas::Current().FindNamed(RateMe::kName);
      if (!rate) rate = AdLayer::FindOrMake(RateMe::kTemplate, RateMe::kName);
      if (rate) {
        if (ui::View* mask = rate->Find("RateMask")) mask->SetActive(true);
      }
    }
  }
  HideNamed("SaveMoney");
  // The field is filled in Start only if "PScripts" was on the canvas then; otherwise the cash
  // layer's current instance is used.
  ModADDgem* cash = modADDgem ? modADDgem : ModADDgem::modAddgem();
  if (cash && moneyDollar > 0) {
    cash->AddMoney(moneyDollar);
    // Cleared once handed over, so a later money video cannot pay the same offer again. Without a
    // cash layer the amount stays pending.
    moneyDollar = 0;
  }
}
