// A dot or a line piece of the dot-puzzle board: place, colour, shape, star and colour aid.
#include "game3/G3Line.h"

#include <algorithm>
#include <string>

#include "game3/G3BoardGenerator.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace {

constexpr float kLabelShare = 0.42f;      // a dot's label, of the dot's cell
constexpr float kLineLabelShare = 0.26f;  // a line piece's label
constexpr float kStarShare = 0.34f;       // the connected mark, of the cell
constexpr float kStarOffset = 0.27f;      // its place towards the dot's top right

size_t Slot(Node_type t) { return static_cast<size_t>(t); }

}  // namespace

void G3Line::Init(int idx, int colour, Node_type t) {
  index = idx;
  color = colour;
  type = t;
  direction = Direction::NONE;
  SetPosition(idx);
  SetColor(colour);
  SetType(t);
  HideStar();
}

void G3Line::SetPosition(int cell) {
  const G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  SetPosition(model.GetRow(cell), model.GetCol(cell));
}

void G3Line::SetPosition(int row, int col) {
  const G3BoardGenerator& model = G3BoardGenerator::GetInstance();
  const BoardPos centre = model.GetCellCenter(model.GetIndex(row, col));
  Owner().SetLocalPosition({centre.x * boardScale, centre.y * boardScale});
}

ui::Color G3Line::PaletteColor(int idx) const {
  if (idx < 0 || static_cast<size_t>(idx) >= colors.size()) return ui::Color{0, 0, 0, 0};
  return colors[static_cast<size_t>(idx)];
}

void G3Line::SetColor(int idx) {
  color = idx;
  if (img_block) img_block->color = PaletteColor(idx);
  RefreshLabel();
}

void G3Line::SetType(Node_type t) {
  if (Slot(t) < sprites.size()) {
    type = t;
    if (img_block) img_block->sprite = sprites[Slot(t)];
  }
  ReloadBlock();
  RefreshLabel();
}

void G3Line::SetDirection(Direction d) {
  direction = d;
  ReloadBlock();
}

void G3Line::ShapeImage(ui::Vec2 size, ui::Vec2 offset) {
  if (!img_block) return;
  img_block->Owner().SetSize(size);
  img_block->Owner().SetLocalPosition(offset);
}

void G3Line::ReloadBlock() {
  const float w = width;
  const float h = height;
  const float cell = std::min(w, h);
  if (type == Node_type::TARGET) {
    ShapeImage({cell * dotShare, cell * dotShare}, {0, 0});
    return;
  }
  if (type != Node_type::SEGMENT) {
    ShapeImage({w, h}, {0, 0});
    return;
  }
  // A bar from the previous cell's centre to this one's, with rounded ends that reach
  // past both centres so that the bars of a turn meet without a notch.
  const float stroke = cell * strokeShare;
  const float along = std::max(kOverlap * cell, stroke);
  const auto bar = [this](size_t slot) {
    if (img_block && slot < sprites.size()) img_block->sprite = sprites[slot];
  };
  switch (direction) {
    case Direction::UP:
      bar(3);
      ShapeImage({stroke, h + along}, {0, -0.5f * h});
      break;
    case Direction::DOWN:
      bar(3);
      ShapeImage({stroke, h + along}, {0, 0.5f * h});
      break;
    case Direction::RIGHT:
      bar(2);
      ShapeImage({w + along, stroke}, {-0.5f * w, 0});
      break;
    case Direction::LEFT:
      bar(2);
      ShapeImage({w + along, stroke}, {0.5f * w, 0});
      break;
    case Direction::NONE:
      ShapeImage({stroke, stroke}, {0, 0});
      break;
  }
}

void G3Line::SetContentSize(float x, float y) {
  width = x;
  height = y;
  Owner().SetSize({x, y});
  ReloadBlock();
  const float cell = std::min(x, y);
  if (img_star) {
    img_star->Owner().SetSize({cell * kStarShare, cell * kStarShare});
    img_star->Owner().SetLocalPosition({cell * kStarOffset, cell * kStarOffset});
  }
  RefreshLabel();
}

void G3Line::ShowStar() {
  if (img_star) img_star->Owner().SetActive(true);
}

void G3Line::HideStar() {
  if (img_star) img_star->Owner().SetActive(false);
}

ui::Vec2 G3Line::GetPosition() const { return Owner().LocalPosition(); }

void G3Line::SetColorAid(bool on) {
  m_colorAid = on;
  RefreshLabel();
}

bool G3Line::ColorAidShown() const { return txt_label && txt_label->Owner().ActiveSelf(); }

ui::Color G3Line::LabelInk(ui::Color on) {
  const float luminance = 0.2126f * on.r + 0.7152f * on.g + 0.0722f * on.b;
  return luminance > 0.45f ? ui::Color{0.106f, 0.129f, 0.251f, 1.0f} : ui::Color::White();
}

void G3Line::SetLineLabel(int colour) {
  if (m_lineColour == colour) return;
  m_lineColour = colour;
  RefreshLabel();
}

void G3Line::RefreshLabel() {
  if (!txt_label) return;
  // A dot shows its colour; a cell of the dot layer that a line covers shows the line's
  // colour faintly (the dot layer draws above the line pieces, so nothing hides it).
  const bool dot = type == Node_type::TARGET;
  const int shownColour = dot ? color : (type == Node_type::NONE ? m_lineColour : 0);
  const bool shown = m_colorAid && shownColour > 0;
  txt_label->Owner().SetActive(shown);
  if (!shown) return;
  const float cell = std::min(width, height);
  txt_label->value = std::to_string(shownColour);
  txt_label->size = std::max(10, static_cast<int>(cell * (dot ? kLabelShare : kLineLabelShare)));
  ui::Color ink = LabelInk(PaletteColor(shownColour));
  if (!dot) ink.a = kLineLabelAlpha;
  txt_label->color = ink;
  txt_label->Owner().SetSize({width, height});
}
