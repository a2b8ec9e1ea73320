// Toggle state changes and group exclusivity.
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/Guarded.h"

namespace ui {

// Keeps toggles and their groups pointing at each other: SetGroup maintains both sides, and either
// destructor undoes the link. Turning on through SetIsOn, or joining a group while on, makes the
// group switch its other toggles off.
Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::SetIsOn(bool on) {
  if (m_isOn == on) return;
  m_isOn = on;
  if (on && m_group) m_group->TurnOthersOff(*this);
  Notify();
}

void Toggle::Click() {
  if (!interactable) return;
  // Only a click is refused here; SetIsOn(false) from code can still leave the group with none on.
  if (m_isOn && m_group && !m_group->allowSwitchOff) return;
  RunGuarded("a switch", [this] { SetIsOn(!m_isOn); });
}

void Toggle::AddListener(Listener listener, std::string source) {
  m_listeners.push_back({std::move(listener), std::move(source)});
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (m_group == group) return;
  if (m_group) std::erase(m_group->m_toggles, this);
  m_group = group;
  if (!m_group) return;
  m_group->m_toggles.push_back(this);
  // A toggle that joins while on wins over the one already on.
  if (m_isOn) m_group->TurnOthersOff(*this);
}

void Toggle::Notify() {
  // Iterates over a copy, so a listener may add or clear listeners; one added now first hears the
  // next change.
  const std::vector<Entry> listeners = m_listeners;
  for (const Entry& entry : listeners) entry.listener(m_isOn);
}

ToggleGroup::~ToggleGroup() {
  for (Toggle* toggle : m_toggles) toggle->m_group = nullptr;
}

Toggle* ToggleGroup::FirstOn() const {
  auto on = std::find_if(m_toggles.begin(), m_toggles.end(), [](const Toggle* t) { return t->IsOn(); });
  return on == m_toggles.end() ? nullptr : *on;
}

void ToggleGroup::TurnOthersOff(Toggle& keep) {
  const std::vector<Toggle*> toggles = m_toggles;
  for (Toggle* toggle : toggles) {
    if (toggle != &keep && toggle->m_isOn) {
      toggle->m_isOn = false;
      toggle->Notify();
    }
  }
}

}  // namespace ui
