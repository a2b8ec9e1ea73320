// One row of the achievement page: the current tier of one achievement chain, its
// progress and reward, and the claim.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {
class Image;
class Text;
}

class AchiveItem : public ui::Component {
 public:
  static constexpr const char* kToastUnfinished = "TXT_NO_50016";
  static constexpr const char* kToastAllClaimed = "TXT_NO_50017";
  static constexpr const char* kConfirmText = "TXT_NO_50015";
  static constexpr const char* kClaimSound = "sound_eff_achive";

  // Template fields.
  int type = 0;
  ui::Image* img_progress = nullptr;
  ui::Text* txt_src = nullptr;
  ui::Text* txt_title = nullptr;
  ui::Text* txt_desc = nullptr;
  ui::Text* txt_awards = nullptr;
  ui::Image* img_icon = nullptr;
  std::vector<std::string> sprites;  // one icon per tier, tier 1 first

  // Shows the chain's current tier from the store.
  void BindDataToUI();
  // Claims the tier: pays it, offers the bonus confirmation, shows the next tier.
  void OnClickButton();

  // The icon (1-based) that tier id `tierId` shows with `icons` icons: its last two digits,
  // the last icon beyond them, the first for a tier number 0.
  static int IconNumber(int tierId, int icons);
  // The bar's fill: value / target, at most 1; a target of 0 or less reads full once anything is reached.
  static float Fill(int value, int target);

 protected:
  void OnEnable() override;
};
