// The level-up dialog: the new level, its diamonds, a pulsing glow; OK pays and resumes Game 2.
#pragma once

#include <string>

#include "platform/ui/Component.h"

namespace ui {
class Image;
class Text;
}

class LevelUp : public ui::Component {
 public:
  static constexpr const char* kLevelFormat = "Level {0}";
  // The word "Level" in the player's language; kLevelFormat when the table lacks it.
  static constexpr const char* kLevelTextId = "TXT_NO_78015";
  static std::string LevelText(int level);

  // Template fields.
  ui::Text* m_txt_lv_value = nullptr;
  ui::Text* m_txt_awards = nullptr;
  ui::Image* m_img_cirlce = nullptr;

  // Counts towards an interstitial, pays the level's diamonds, resumes Game 2, closes this dialog.
  void OnClickOK();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Pulse();
  // Everything OK does except closing; once.
  void Settle();
  bool m_settled = false;
  // The level this dialog announces, read when it opens.
  int m_level = 0;
};
