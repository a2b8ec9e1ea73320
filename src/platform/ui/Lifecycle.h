// The frame's view of the components: which to start, update and destroy. One per
// canvas; components register with the current canvas's when attached.
#pragma once

#include <vector>

#include "platform/ui/Time.h"
#include "platform/ui/ViewRef.h"

namespace ui {

class Component;
class View;

class Lifecycle {
 public:
  Lifecycle() = default;
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  void Add(Component& component);
  void Remove(Component& component);

  // Awake (in order), then OnEnable where due: how a new component or a template's
  // components come alive.
  static void Wake(const std::vector<Component*>& components);

  void RunStarts();
  void RunFixedUpdates(Seconds step);
  void RunUpdates(Seconds frameTime);
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  void QueueDestroy(View& view);
  // Destroys the views queued this frame (and any their OnDestroy queues).
  void FlushDestroys();

  size_t ComponentCount() const { return m_components.size() - m_holes; }

 private:
  template <typename Fn>
  void ForEachRunnable(Fn&& fn);
  template <typename Step>
  static void Guard(Component& component, Step&& step);
  void Compact();

  std::vector<Component*> m_components;  // attach order; nullptr where one was removed
  size_t m_holes = 0;
  int m_iterating = 0;
  std::vector<ViewRef> m_destroyQueue;
};

}  // namespace ui
