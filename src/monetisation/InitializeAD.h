// The ad controller on the main screen's scripts object: starts the advertising SDK,
// keeps a banner at the bottom, preloads the interstitial and the rewarded video, retries
// failed loads while online, and pays a completed video by its reward kind.
#pragma once

#include <memory>
#include <string>

#include "core/ADType.h"
#include "core/AdSeams.h"
#include "platform/ui/Component.h"

class DesktopAdPresenter;
class ModADDgem;

class InitializeAD : public ui::Component {
 public:
  static constexpr float kBannerRetrySeconds = 20.0f;
  static constexpr float kInterstitialRetrySeconds = 10.0f;
  static constexpr float kVideoRetrySeconds = 20.0f;
  static constexpr int kCoinReward = 300;
  static constexpr int kRateCountCap = 4;
  static constexpr int kRateCountPrompt = 2;
  static constexpr const char* kRateCountKey = "RateCount";
  static constexpr const char* kSettingsChanged = "SettingsChanged";

  // Settings of the deployment (filled from "ads.*" of the settings when empty).
  std::string AppKey;
  std::string AppID;
  std::string BannerID;
  std::string InterstitialID;
  std::string VideoID;
  ModADDgem* modADDgem = nullptr;

  static inline ADType adtype = ADType::COIN;
  static inline float moneyDollar = 0.0f;

  InitializeAD();
  ~InitializeAD() override;

  // The controller, or nullptr while no screen carries one.
  static InitializeAD* instance() { return m_instance; }

  void LoadBannerAd();
  void ShowBanner();
  void loadInterstitialAd();
  void showInterstitialAd();
  void loadVideo();
  void showVideo();

  // A rewarded video of kind `type` for a screen's show-video button; `done` runs once.
  void ShowVideoFor(ADType type, AdSeams::VideoDone done);
  // The banner and interstitial switch changed: the banner goes or comes back.
  void ApplySwitch();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RegisterBannerListener();
  void RegisterInterstitialListener();
  void RegisterVideoListener();
  void PayReward();
  void PayMoney();
  void FinishVideo(bool completed);

  std::unique_ptr<DesktopAdPresenter> m_presenter;
  AdSeams::VideoDone m_videoDone;
  bool m_started = false;

  static inline InitializeAD* m_instance = nullptr;
};
