// Component state and the owner shortcuts.
#include "platform/ui/Component.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Lifecycle.h"

namespace ui {

// Ties a component to its owner view and the current canvas. The shortcuts use the owner without
// checking it, so they need an attached component; SetEnabled and IsActiveAndEnabled also work
// without one. Destruction takes the component off its lifecycle, if it has one.
Component::~Component() {
  if (m_lifecycle) m_lifecycle->Remove(*this);
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // Without an owner only the flag changes.
  if (m_owner) m_owner->RefreshComponents();
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_owner && m_owner->ActiveInHierarchy(); }

View* Component::Find(std::string_view path) const { return m_owner->Find(path); }

void Component::Invoke(Seconds delay, std::function<void()> call) const { m_owner->Invoke(delay, std::move(call)); }

Sequence& Component::NewSequence() const { return Canvas::Current().GetTweens().NewSequence(m_owner); }

void Component::StartRoutine(Routine routine) const {
  Canvas::Current().GetScheduler().StartRoutine(*m_owner, std::move(routine));
}

}  // namespace ui
