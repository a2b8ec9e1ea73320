// Component start, update and destruction, and the end-of-frame destroy queue.
#include "platform/ui/Lifecycle.h"

#include <spdlog/spdlog.h>

#include "platform/ui/Component.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/View.h"

namespace ui {

// Keeps the attached components in a list and runs their start, update, pause and quit steps over
// it, then destroys queued views in FlushDestroys. Each component stores its own slot, so Remove
// only blanks an entry; Compact closes the gaps once no pass is running. Components that outlive
// the list have their back pointer cleared here.
Lifecycle::~Lifecycle() {
  for (Component* component : m_components) {
    if (component) component->m_lifecycle = nullptr;
  }
}

void Lifecycle::Add(Component& component) {
  component.m_lifecycle = this;
  component.m_slot = m_components.size();
  m_components.push_back(&component);
}

void Lifecycle::Remove(Component& component) {
  m_components[component.m_slot] = nullptr;
  component.m_lifecycle = nullptr;
  ++m_holes;
  // Compacting during a pass would shift entries under its index. Outside one it waits for more
  // than 64 holes that fill over half the list: 65 holes in 129 slots qualify, in 130 they do not.
  if (m_iterating == 0 && m_holes > 64 && m_holes * 2 > m_components.size()) Compact();
}

void Lifecycle::Wake(const std::vector<Component*>& components) {
  for (Component* component : components) {
    component->m_awake = true;
    component->Awake();
  }
  // A second loop, so every Awake in the group has run before the first component is enabled.
  for (Component* component : components) component->Owner().RefreshComponents();
}

// Runs `fn` on each component present when the pass began; one attached during the pass
// waits for the next frame.
// A component's step that stops on a missing or broken resource (a template it loads)
// is logged once for that component; the game goes on.
template <typename Step>
void Lifecycle::Guard(Component& component, Step&& step) {
  // The flag only silences the log: later steps still run, and a different fault in the same
  // component is not logged either.
  if (!RunGuarded("a component's step", step, component.m_resourceFault)) component.m_resourceFault = true;
}

template <typename Fn>
void Lifecycle::ForEachRunnable(Fn&& fn) {
  ++m_iterating;
  const size_t count = m_components.size();
  // Uses an index because a step may attach components and make the vector reallocate.
  for (size_t i = 0; i < count; ++i) {
    Component* component = m_components[i];
    if (component && !component->Owner().IsDestroying() && component->IsActiveAndEnabled()) fn(*component);
  }
  --m_iterating;
  if (m_iterating == 0 && m_holes > 0) Compact();
}

void Lifecycle::RunStarts() {
  ForEachRunnable([](Component& component) {
    if (!component.m_awake || component.m_started) return;
    // Set before Start runs, so a Start that stops on a resource fault is not tried again, and
    // updates still follow.
    component.m_started = true;
    Guard(component, [&] { component.Start(); });
  });
}

void Lifecycle::RunFixedUpdates(Seconds step) {
  ForEachRunnable([step](Component& component) {
    if (component.m_started) Guard(component, [&] { component.FixedUpdate(step); });
  });
}

void Lifecycle::RunUpdates(Seconds frameTime) {
  ForEachRunnable([frameTime](Component& component) {
    if (component.m_started) Guard(component, [&] { component.Update(frameTime); });
  });
}

void Lifecycle::BroadcastPause(bool paused) {
  ForEachRunnable([paused](Component& component) { component.OnApplicationPause(paused); });
}

void Lifecycle::BroadcastQuit() {
  ForEachRunnable([](Component& component) { component.OnApplicationQuit(); });
}

void Lifecycle::QueueDestroy(View& view) { m_destroyQueue.push_back(view.Ref()); }

void Lifecycle::FlushDestroys() {
  // The size is read on each turn because TearDown can queue more views.
  for (size_t i = 0; i < m_destroyQueue.size(); ++i) {
    View* view = m_destroyQueue[i].Get();
    // Skips views that are already gone, such as one queued twice, and views without a parent.
    if (!view || !view->Parent()) continue;
    view->TearDown();
    view->Detach().reset();
  }
  m_destroyQueue.clear();
}

void Lifecycle::Compact() {
  size_t kept = 0;
  for (Component* component : m_components) {
    if (!component) continue;
    component->m_slot = kept;
    // kept never passes the read position, so no unread entry is overwritten.
    m_components[kept++] = component;
  }
  m_components.resize(kept);
  m_holes = 0;
}

}  // namespace ui
