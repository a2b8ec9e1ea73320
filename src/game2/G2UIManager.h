// Game 2's result view: the game's score and best score, play again, home, rate, and a
// ring that walks over the buttons every 4 s with a tip for each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Text.h"

namespace ui {
class View;
}

class G2UIManager : public ui::Component {
 public:
  static constexpr const char* kStoreUrlSetting = "store.url";
  static constexpr const char* kPackageSetting = "store.package";
  static constexpr const char* kDefaultPackage = "org.numbrook.game";
  static constexpr float kTipSeconds = 4.0f;
  static constexpr float kRingPulseSeconds = 1.0f;
  static constexpr float kRingMargin = 44.0f;  // the glow is this much larger than its button

  ui::Text* m_txt_score_value = nullptr;
  ui::Text* m_txt_record_value = nullptr;
  ui::View* m_btn_again = nullptr;
  ui::View* m_btn_main = nullptr;
  int gameID = 2;
  ui::View* m_img_circle = nullptr;
  ui::View* m_txt_tips = nullptr;                // a text with a LanguageComponent
  std::vector<ui::View*> m_tips_component;      // where the ring goes, one per tip
  std::vector<std::string> m_tips_content;      // the tips' text keys

  // Opens an outside address; unset, one log line.
  static inline std::function<void(const std::string& url)> OpenUrlHandle;

  void Load(long long score, long long maxScore);
  void OnClickAgain();
  void OnClickHome();
  void OnClickRate();
  void OnClickAds() {}
  void PlayTips();

  // The store page address with the query key id set to `package`, joined with "?" or "&".
  static std::string RateUrl(const std::string& storeUrl, const std::string& package);
  int TipIndex() const { return m_tip; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowTip(size_t i);

  int m_tip = 0;
};
