// The entrance of a page's rows: each rises from the bottom into its place, one after another.
#pragma once

#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {
class View;
}

class RowEntrance {
 public:
  static constexpr float kStartY = -568;
  static constexpr float kSeconds = 0.2f;
  static constexpr float kStagger = 0.05f;

  // Remembers where each row belongs (call once, when the page wakes).
  void Remember(const std::vector<ui::View*>& rows);
  // Row i: placed at y -568 and hidden, then moved back to its place over 0.2 s after
  // 0.05 * i s, shown when its move starts; all in one sequence on `page`. With reduced
  // motion the rows simply stand in their places.
  void Play(ui::View& page);

 private:
  std::vector<ui::View*> m_rows;
  std::vector<ui::Vec2> m_homes;
};
