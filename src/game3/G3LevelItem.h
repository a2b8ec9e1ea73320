// One level of a dot-puzzle category's grid: its number in the category and a locked,
// playable or done look. Tapping a playable one starts it.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Image;
class Text;
class View;
}  // namespace ui

class G3LevelItem : public ui::Component {
 public:
  // Template fields.
  ui::Text* m_text = nullptr;
  ui::Image* m_image = nullptr;
  ui::View* m_done = nullptr;      // the mark of a won level
  ui::View* m_lock = nullptr;      // the mark of a locked level
  std::vector<ui::Color> m_colors; // 0 playable, 1 locked, 2 done

  int number = 0;
  int index = 0;
  std::string key;
  bool activity = false;
  bool done = false;

  void UpdateUI();
  void Init(int num, int idx, const std::string& levelKey);
  void SetNumber(int num);
  void SetCheckpointStatus(bool isActivity);
  void SetDone(bool isDone);
  void OnClick();
};
