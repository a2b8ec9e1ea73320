// Icon and label of a button centred together with a fixed gap.
#include "core/views/IconLabel.h"

#include <algorithm>

#include "platform/ui/Text.h"
#include "platform/ui/View.h"

void IconLabel::Start() {
  m_icon = Owner().Find("icon");
  ui::View* label = Owner().Find("label");
  m_label = label ? label->GetText() : nullptr;
  if (m_icon && label) {
    // The room reaches as far left of the button's middle as the label's box reaches right
    // of it (or to the icon, if further): a plain button centres the pair, one with a price
    // at its right end keeps the pair left of the price.
    const float iconLeft = m_icon->LocalPosition().x - m_icon->Size().x / 2;
    const float right = label->LocalPosition().x + label->Size().x / 2;
    m_roomCentre = (std::min(iconLeft, -right) + right) / 2;
  }
  Layout();
}

void IconLabel::Update(ui::Seconds) { Layout(); }

void IconLabel::Layout() {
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
