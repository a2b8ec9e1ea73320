// The view of one dot-puzzle cell's background, tinted with the colour of the line that
// covers the cell (index 0: an empty cell).
#pragma once

#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"

namespace ui {
class Image;
}

class G3Block : public ui::Component {
 public:
  // The skin whose palette is colors2.
  static constexpr int kSecondSkin = 2;
  // The background leaves this share of the cell as a gap to its neighbours.
  static constexpr float kGapShare = 0.06f;

  // Template fields.
  ui::Image* img_block = nullptr;
  std::vector<ui::Color> colors;   // by colour number, every skin but the second
  std::vector<ui::Color> colors2;  // by colour number, the second skin

  int index = 0;
  int row = 0;
  int col = 0;
  int color = 0;
  float width = 0;
  float height = 0;
  // Board coordinates to the layer's (the controller's boardScale).
  float boardScale = 1.0f;

  void Init(int idx, int colour);
  void SetPosition(int cell);
  void SetPosition(int r, int c);
  void SetColor(int colour);
  void SetContentSize(float x, float y);
  void SetContentSize(ui::Vec2 v) { SetContentSize(v.x, v.y); }
};
