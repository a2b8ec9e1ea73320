// The skin page: each skin with its state; a tap selects an owned skin or offers a locked
// one for sale; a video gives a trial of the dark skin until the next day.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {
class View;
}

class Skin : public ui::Component {
 public:
  static constexpr const char* kPageName = "skin";
  static constexpr const char* kBuyDialog = "Prefabs/skinBuy";
  static constexpr const char* kTrialToast = "TXT_NO_79021";
  static constexpr int kTrialSkin = 2;

  // Template fields.
  std::vector<ui::View*> m_items;      // one view per skin, skin 1 first, each with "img_status"
  std::vector<std::string> m_sprites;  // 0 owned, 1 selected, 2 locked
  ui::View* m_btn_video = nullptr;     // the trial's button, shown while the dark skin is locked

  void InitUI();
  void OnClickSkin(int id);
  // A rewarded video; when it completes, the dark skin is on trial and in use until the next day.
  void OnClickVideo();
  void OnClickReturn();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  void ShowState(ui::View& item, int state, bool selected);
  bool m_listening = false;
};
