// The design canvas the app owns: the root view (720 x 1280 design units, named
// "Canvas") and the services its views run on: components, tweens, timers and input.
// Constructing a canvas makes it the current one, which views and components use (one
// at a time: the current canvas is cleared when it is destroyed).
//
// Tick(frameTime) runs one frame, in this order:
//   1. the frame clock advances; timers and tweens made before now join in;
//   2. Start of components that are due;
//   3. fixed steps of 0.02 s while the accumulated time allows: FixedUpdate, fixed ticks;
//   4. input: the fed pointer and back key become events and polled state;
//   5. Update of components, then per-frame ticks;
//   6. delayed calls and routines that are due;
//   7. tweens;
//   8. the views destroyed during the frame are torn down and freed.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/Input.h"
#include "platform/ui/Lifecycle.h"
#include "platform/ui/Scheduler.h"
#include "platform/ui/Time.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"

namespace ui {

class Canvas {
 public:
  static constexpr Vec2 kDesignSize = ScreenMapping::kDesignSize;
  static constexpr double kFixedStep = 0.02;

  Canvas();
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The current canvas; using views' services without one is a programming error.
  static Canvas& Current();
  static Canvas* CurrentOrNull();

  View& Root() { return *m_root; }
  // The first view of this name anywhere under the root (depth first).
  View* FindNamed(std::string_view name) { return m_root->FindInDescendants(name); }

  void Tick(Seconds frameTime);
  const FrameTime& Time() const { return m_time; }
  // From the main loop: the app went to the background (true) or came back (false), or
  // is quitting. Active and enabled components are told at once.
  void ApplicationPaused(bool paused) { m_lifecycle.BroadcastPause(paused); }
  void ApplicationQuitting() { m_lifecycle.BroadcastQuit(); }

  ui::Input& GetInput() { return m_input; }
  TweenManager& GetTweens() { return m_tweens; }
  Scheduler& GetScheduler() { return m_scheduler; }
  Lifecycle& GetLifecycle() { return m_lifecycle; }

 private:
  FrameTime m_time;
  double m_fixedAccumulator = 0;
  // Declared before the root so they outlive it: components tear down using them.
  Lifecycle m_lifecycle;
  Scheduler m_scheduler;
  TweenManager m_tweens;
  ui::Input m_input;
  std::unique_ptr<View> m_root;
};

}  // namespace ui
