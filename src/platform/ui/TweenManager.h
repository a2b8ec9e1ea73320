// Owns every running tween of a canvas and advances them by the frame time it is given.
// Tweens are found by their target view (kill, is-tweening). A tween made while the
// tweens step (in a callback) first moves in the next step; one killed while they step is
// marked dead and swept after the step.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Sequence.h"
#include "platform/ui/Tween.h"

namespace ui {

class View;

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Takes a new tween; it first moves in the next Step.
  Tween& Add(std::unique_ptr<Tween> tween);
  template <typename T, typename... Args>
  T& Make(Args&&... args) {
    auto tween = std::make_unique<T>(std::forward<Args>(args)...);
    T& made = *tween;
    Add(std::move(tween));
    return made;
  }
  Sequence& NewSequence(View* target = nullptr);

  void Step(Seconds frameTime);

  // Stops the tweens whose target is `target` (not those nested in sequences); with
  // `complete` they jump to their end first. The number stopped.
  int Kill(const View& target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const View& target) const;
  size_t Count() const;

  // Hands a tween that has not moved yet to a sequence; nullptr (and an error in the log)
  // when it is not such a tween of this manager.
  std::unique_ptr<Tween> Adopt(Tween& tween);

 private:
  std::vector<Tween*> Matching(const std::function<bool(const Tween&)>& wanted) const;

  std::vector<std::unique_ptr<Tween>> m_running;
  std::vector<std::unique_ptr<Tween>> m_pending;
};

// The current canvas's tween services, for code without a view at hand.
Sequence& NewSequence(View* target = nullptr);
Tween& To(std::function<float()> get, std::function<void(float)> set, float end, Seconds duration);
Tween& To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, Seconds duration);
Tween& To(std::function<Color()> get, std::function<void(Color)> set, Color end, Seconds duration);
int KillTweens(const View& target, bool complete = false);
bool IsTweening(const View& target);

}  // namespace ui
