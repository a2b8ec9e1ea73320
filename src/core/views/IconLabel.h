// The one spacing rule of icon-plus-label buttons: the icon sits a fixed gap left of the
// label's text as drawn, and the two are centred together in the room the template gave
// them (around the button's middle, up to the label box's right edge, so that a price
// or badge beside stays clear; a label box that reaches under such a part is narrowed to
// end a gap before it).
#pragma once

#include <string>

#include "platform/ui/Component.h"

namespace ui {
class Text;
class View;
}  // namespace ui

class IconLabel : public ui::Component {
 public:
  static constexpr float kGap = 12.0f;  // between the icon's right edge and the text
  // A part at least this share of the button's width is its background, not a neighbour.
  static constexpr float kBackgroundShare = 0.6f;

  // Lays the icon and the label out again when the text, its size or the view changed
  // (also before the component has started: a check of every language can call it).
  void Layout();

 protected:
  void Start() override;
  void Update(ui::Seconds frameTime) override;

 private:
  // Finds the icon and the label and the room the template gave them, once.
  void Resolve();

  bool m_resolved = false;
  ui::View* m_icon = nullptr;
  ui::Text* m_label = nullptr;
  float m_roomCentre = 0;  // the middle of the template's icon-and-label room
  std::string m_laidOut;  // the text, font and size last laid out
};
