// The view of one dot-puzzle cell's dot, or of one line piece: a bar from the centre of the
// line's previous cell to the centre of its own cell, in the line's colour.
//
// The same template serves both: the dot layer holds one per cell (dots show a disc, the
// other cells the empty look of index 0), the line layer one per cell a line has entered.
// With the colour aid on, a dot shows its colour's number and a line carries it faintly.
#pragma once

#include <string>
#include <vector>

#include "game3/Direction.h"
#include "game3/Node_type.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace ui {
class Text;
}

class G3Line : public ui::Component {
 public:
  // Bars reach past both cell centres by this share of the cell, so that they overlap.
  static constexpr float kOverlap = 0.15f;
  // The colour-aid label on a line piece is this faint.
  static constexpr float kLineLabelAlpha = 0.5f;

  // Template fields.
  ui::Image* img_block = nullptr;
  ui::Image* img_star = nullptr;
  ui::Text* txt_label = nullptr;
  // By index: 1 dot, 2 horizontal bar, 3 vertical bar; index 0 may be empty.
  std::vector<std::string> sprites;
  // By colour number; index 0 is the look of an empty cell.
  std::vector<ui::Color> colors;
  // The dot's diameter and the stroke's thickness, as shares of the cell.
  float dotShare = 0.72f;
  float strokeShare = 0.36f;

  int index = 0;
  int color = 0;
  Node_type type = Node_type::NONE;
  Direction direction = Direction::NONE;
  float width = 0;
  float height = 0;
  // Board coordinates to the layer's (the controller's boardScale).
  float boardScale = 1.0f;

  void Init(int idx, int colour, Node_type t);
  void SetPosition(int cell);
  void SetPosition(int row, int col);
  void SetColor(int idx);
  void SetType(Node_type t);
  void SetDirection(Direction d);
  // Shapes the image for the type and, for a line piece, its direction.
  void ReloadBlock();
  void SetContentSize(float x, float y);
  void SetContentSize(ui::Vec2 v) { SetContentSize(v.x, v.y); }
  void ShowStar();
  void HideStar();
  ui::Vec2 GetPosition() const;
  // The colour-aid label, shown while `on`: a dot's own colour, or on a dot-layer view of a
  // line cell the colour of the line there (SetLineLabel), faintly.
  void SetColorAid(bool on);
  void SetLineLabel(int colour);
  bool ColorAidShown() const;

  // The colour of colour number `idx` in this view's palette (transparent outside it).
  ui::Color PaletteColor(int idx) const;
  // Dark ink on light colours and white on dark ones, for a label on that colour.
  static ui::Color LabelInk(ui::Color on);

 private:
  void ShapeImage(ui::Vec2 size, ui::Vec2 offset);
  void RefreshLabel();
  bool m_colorAid = false;
  int m_lineColour = 0;
};
