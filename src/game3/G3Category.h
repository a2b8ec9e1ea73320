// One category of the dot-puzzle level selection: its stars, name, progress label and bar,
// and an unlocked or locked look. Tapping an unlocked one opens its level grid; a locked
// one shows a toast.
#pragma once

#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Image;
class Text;
class View;
}  // namespace ui
class LanguageComponent;

class G3Category : public ui::Component {
 public:
  static constexpr int STAR_WIDTH = 35;
  static constexpr int kMaxStars = 5;
  static constexpr const char* kLockedToast = "TXT_NO_50055";

  // Template fields.
  ui::View* Img_Star = nullptr;
  ui::Image* Img_bg = nullptr;
  ui::Image* Progress = nullptr;
  LanguageComponent* Desc = nullptr;
  ui::Text* Label = nullptr;
  ui::View* Img_lock = nullptr;
  std::vector<ui::Color> colors;  // 0 unlocked, 1 locked

  int m_id = 0;
  int m_fullNum = 0;
  bool m_isActivity = true;

  void Init(int id, int lv, int num, int maxnum, const std::string& desc);
  void SetImgStar(int star);
  void SetLabel(int num);
  void SetDesc(const std::string& lang);
  void SetIsUnLock(bool isUnlock);
  void SetMaxNum(int max) { m_fullNum = max; }
  // The bar's fill, clamped to 0..1.
  void SetProgress(float perc);
  // k of n levels: an empty bar when n is 0.
  void SetProgress(int k, int n);
  void OnClick();
};
