// The level-up dialog: the new level, its diamonds, a pulsing glow; OK pays and resumes Game 2.
#pragma once

#include "platform/ui/Component.h"

namespace ui {
class Image;
class Text;
}

class LevelUp : public ui::Component {
 public:
  static constexpr const char* kLevelFormat = "Level {0}";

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
