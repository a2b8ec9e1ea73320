// The canvas: the current-canvas pointer and the frame order.
#include "platform/ui/Canvas.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

namespace ui {
namespace {
// Runs each frame through the services in a fixed order and tracks the canvas constructed last.
Canvas* g_current = nullptr;
}  // namespace

Canvas::Canvas() : m_root(std::make_unique<View>("Canvas")) {
  m_root->SetSize(kDesignSize);
  g_current = this;
}

Canvas::~Canvas() {
  // The views go while this canvas can still be the current one, since components tear down using
  // its services.
  m_root.reset();
  // Destroying an older canvas leaves a newer one current.
  if (g_current == this) g_current = nullptr;
}

Canvas& Canvas::Current() {
  if (!g_current) {
    spdlog::critical("ui: no canvas; create a ui::Canvas before using views' tweens, timers or input");
    throw std::logic_error("ui: no current canvas");
  }
  return *g_current;
}

Canvas* Canvas::CurrentOrNull() { return g_current; }

void Canvas::Tick(Seconds frameTime) {
  const Seconds dt = std::max(0.0, frameTime.value);
  m_time.delta = dt;
  m_time.total += dt;
  ++m_time.frame;
  m_scheduler.BeginFrame();

  m_lifecycle.RunStarts();

  m_fixedAccumulator += dt.value;
  // The remainder carries over: from zero, a 0.05 s frame runs two steps and leaves 0.01 s.
  while (m_fixedAccumulator >= kFixedStep - kTimeEpsilon) {
    m_fixedAccumulator -= kFixedStep;
    m_lifecycle.RunFixedUpdates(kFixedStep);
    m_scheduler.RunFixedTicks(kFixedStep);
  }

  m_input.Process(*m_root);

  m_lifecycle.RunUpdates(dt);
  m_scheduler.RunFrameTicks(dt);
  m_scheduler.RunTimers(dt);
  m_tweens.Step(dt);
  m_lifecycle.FlushDestroys();
}

}  // namespace ui
