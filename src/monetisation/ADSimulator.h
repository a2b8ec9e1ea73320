// The simulated advertisement: a labelled card with a five-second countdown; then a
// button that skips an interstitial or claims a rewarded video's reward. Closing early
// (the close button, the back key) forfeits the reward. It closes only its own dialog.
//
// Opened by the desktop ad SDK (SetUp tells it what to report) or by ShowWinAds, in which
// case it reports to the receiver with the channel "win".
#pragma once

#include <functional>

#include "core/ADType.h"
#include "platform/ui/Component.h"

namespace ui {
class Text;
class View;
}

class ADSimulator : public ui::Component {
 public:
  enum class Mode { RewardedVideo, Interstitial };
  static constexpr int kCountFrom = 5;
  static constexpr const char* kChannel = "win";

  // Template fields.
  ui::Text* m_txt_count = nullptr;
  ui::Text* m_txt_reward = nullptr;
  ui::View* m_btn_skip = nullptr;
  ui::Text* m_txt_skip = nullptr;
  ui::View* m_btn_close = nullptr;

  // Replaces what a run to the end and an early close report.
  void SetUp(Mode mode, std::function<void(bool watched)> finished, ADType reward = ADType::LIVE);

  void OnClickSkip();
  void OnClickClose();
  int Count() const { return m_count; }

 protected:
  void Awake() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  void Tick();
  void ShowState();
  void Finish(bool watched);
  void CloseOwnDialog();

  std::function<void(bool watched)> m_finished;
  Mode m_mode = Mode::RewardedVideo;
  ADType m_reward = ADType::LIVE;
  int m_count = kCountFrom;
  bool m_reported = false;
};
