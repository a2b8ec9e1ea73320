// Button listeners.
#include "platform/ui/Button.h"

#include "platform/ui/Guarded.h"

namespace ui {

void Button::AddListener(Listener listener, std::string source) {
  m_listeners.push_back({std::move(listener), std::move(source)});
}

void Button::Click() {
  if (!interactable) return;
  // A listener may add or remove listeners; run the ones present at the click.
  const std::vector<Entry> listeners = m_listeners;
  for (const Entry& entry : listeners) {
    if (!RunGuarded("a click", entry.listener)) return;
  }
}

}  // namespace ui
