// A tween: a value driven from its start to its end over a duration, after a delay,
// with an ease, loops and callbacks. Tweens are made by the view helpers (DOLocalMove,
// DOScale, ...) or ui::To, owned by the canvas's TweenManager and configured by chaining:
//   view.DOLocalMove({0, 30}, 1.0f).SetEase(Ease::OutBack).OnComplete([&] { ... });
// The reference a maker returns is for that chain (or for a sequence's Append): the tween
// is freed in the frame after it ends, so keep its target, not the reference.
#pragma once

#include <functional>

#include "platform/ui/Ease.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Time.h"
#include "platform/ui/ViewRef.h"

namespace ui {

class Sequence;
class TweenManager;
class View;

enum class LoopType { Restart, Yoyo };
inline constexpr int kEndless = -1;

using Callback = std::function<void()>;

class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(Seconds delay);
  // `loops` passes (kEndless: forever); a yoyo pass runs back from the end.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the value at the start.
  Tween& SetRelative(bool relative = true);
  // The view whose destruction stops this tween and by which it is killed.
  Tween& SetTarget(View& target);
  // Once, when the delay has passed (start values are read then).
  Tween& OnStart(Callback callback);
  // After every step that moved it.
  Tween& OnUpdate(Callback callback);
  // When the last loop ends (or when killed with completion).
  Tween& OnComplete(Callback callback);

  // Stops it. With `complete` it first jumps to its end (an endless one to the end of
  // its current pass) and runs its completion.
  void Kill(bool complete = false);
  bool IsAlive() const { return !m_dead; }
  bool IsStarted() const { return m_started; }
  bool IsComplete() const { return m_completed; }

  View* Target() const { return m_target.Get(); }
  Seconds Duration() const { return m_duration; }  // one pass
  Seconds Delay() const { return m_delay; }
  int Loops() const { return m_loops; }
  Ease GetEase() const { return m_ease; }
  // Delay plus every pass; Seconds::Forever() when endless.
  Seconds FullDuration() const;
  // Time since it began (its delay included).
  Seconds Elapsed() const { return m_position; }

 protected:
  explicit Tween(Seconds duration, Ease ease = kDefaultEase);

  // The first start, after the delay: read the start values.
  virtual void Begin() {}
  // Shows the tween at `to` within one pass (0 to Duration()). The pass was last shown at
  // `from`; `fromIncluded` when `from` itself has not been shown yet (a pass's first edge).
  virtual void Render(double from, double to, bool fromIncluded) = 0;
  // Back to the start values without callbacks (a restarting loop of a sequence).
  virtual void Rewind() {}
  // Eased progress at `t` of a pass.
  Progress EasedAt(double t) const;

  Ease m_ease;
  bool m_relative = false;
  double m_duration;

 private:
  friend class Sequence;
  friend class TweenManager;

  void Advance(double dt) { GoTo(m_position + dt); }
  void GoTo(double position);
  void RenderSpan(double fromPlay, double toPlay, bool fromIncluded);
  void RenderPass(long pass, double from, double to, bool fromIncluded);
  void ResetToStart();
  long PassAt(double play) const;
  bool Finite() const { return m_loops != kEndless; }
  double PlayLength() const { return m_duration * m_loops; }
  bool TargetGone() const { return m_hasTarget && !m_target.Live(); }
  // Stops quietly when a callback has killed it or destroyed its target.
  bool StoppedByCallback();

  double m_delay = 0;
  double m_position = 0;
  int m_loops = 1;
  LoopType m_loopType = LoopType::Restart;
  bool m_started = false;
  bool m_completed = false;
  bool m_dead = false;
  bool m_nested = false;
  bool m_atPassStart = true;
  bool m_hasTarget = false;
  ViewRef m_target;
  Callback m_onStart;
  Callback m_onUpdate;
  Callback m_onComplete;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Color operator+(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A tween of any value read and written through a getter and a setter.
template <typename T>
class PropertyTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  PropertyTween(Getter get, Setter set, T end, Seconds duration)
      : Tween(duration), m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}

 protected:
  void Begin() override {
    m_from = m_get();
    m_to = m_relative ? m_from + m_end : m_end;
  }
  void Render(double, double to, bool) override { m_set(Lerp(m_from, m_to, EasedAt(to).ToFloat())); }
  void Rewind() override { m_set(m_from); }

 private:
  Getter m_get;
  Setter m_set;
  T m_end;
  T m_from{};
  T m_to{};
};

}  // namespace ui
