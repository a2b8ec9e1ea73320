// The small reward dialog of a claimed login day: the amount, the day, a turning ring.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {
class Image;
class Text;
}

class ActivityDialog : public ui::Component {
 public:
  static constexpr float kTurnDegrees = 180;
  static constexpr float kTurnSeconds = 2;

  // Template fields.
  ui::Text* m_txt_awards = nullptr;
  ui::Text* m_txt_day = nullptr;
  ui::Image* m_img_circle = nullptr;
  std::vector<std::string> m_languages;  // one text key per day, day 1 first

  void Load(int day);
  // Closes this dialog.
  void OnClickButton();
};
