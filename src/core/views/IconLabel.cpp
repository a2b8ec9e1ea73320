// Icon and label of a button centred together with a fixed gap.
#include "core/views/IconLabel.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

void IconLabel::Start() { Layout(); }

void IconLabel::Resolve() {
  if (m_resolved) return;
  m_resolved = true;
  m_icon = Owner().Find("icon");
  ui::View* label = Owner().Find("label");
  m_label = label ? label->GetText() : nullptr;
  if (m_icon && label) {
    // The room reaches as far left of the button's middle as the label's box reaches right
    // of it (or to the icon, if further): a plain button centres the pair, one with a price
    // at its right end keeps the pair left of the price.
    const float iconLeft = m_icon->LocalPosition().x - m_icon->Size().x / 2;
    float right = label->LocalPosition().x + label->Size().x / 2;
    // A part beside the label (a price, a badge) that the label's box reaches under ends
    // the room a gap before it, and the room begins as far in from the button's left edge
    // as the part ends from its right edge; the box narrows so that a text that fits it
    // fits there with the icon.
    bool bounded = false;
    float partRight = 0;
    for (const auto& child : Owner().Children()) {
      ui::View& part = *child;
      if (&part == m_icon || &part == label || !part.ActiveSelf() || (!part.GetImage() && !part.GetText())) continue;
      const float half = part.Size().x * part.Scale().x / 2;
      if (half * 2 >= Owner().Size().x * kBackgroundShare) continue;  // a background or frame
      const float partLeft = part.LocalPosition().x - half;
      if (part.LocalPosition().x > label->LocalPosition().x && partLeft - kGap < right) {
        right = partLeft - kGap;
        partRight = part.LocalPosition().x + half;
        bounded = true;
      }
    }
    const float halfWidth = Owner().Size().x / 2;
    const float roomLeft =
        bounded ? std::min(iconLeft, -halfWidth + std::max(halfWidth - partRight, 0.0f)) : std::min(iconLeft, -right);
    if (bounded) {
      const float width = std::max(right - roomLeft - m_icon->Size().x * m_icon->Scale().x - kGap, 1.0f);
      label->SetSize({width, label->Size().y});
      label->SetLocalPosition({right - width / 2, label->LocalPosition().y});
    }
    m_roomCentre = (roomLeft + right) / 2;
  }
}

void IconLabel::Update(ui::Seconds) { Layout(); }

void IconLabel::Layout() {
  Resolve();
  if (!m_icon || !m_label || !m_icon->ActiveSelf() || !ui::Text::DrawnWidth) return;
  const std::string key = m_label->value + '|' + m_label->font + '|' + std::to_string(m_label->size);
  if (key == m_laidOut) return;
  m_laidOut = key;
  const float text = ui::Text::DrawnWidth(*m_label);
  if (text <= 0) return;
  // The label's box keeps its width (the text fits it); only where it stands moves.
  const float icon = m_icon->Size().x * m_icon->Scale().x;
  const float group = icon + kGap + text;
  const float left = m_roomCentre - group / 2;
  ui::View& label = m_label->Owner();
  m_icon->SetLocalPosition({left + icon / 2, m_icon->LocalPosition().y});
  label.SetLocalPosition({left + icon + kGap + text / 2, label.LocalPosition().y});
}
