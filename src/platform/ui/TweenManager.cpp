// The tween list: adding, stepping, killing by target and handing tweens to sequences.
#include "platform/ui/TweenManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"

namespace ui {

// Owns the tweens in two lists: new ones wait in m_pending until Step moves them to m_running,
// advances them and frees the dead. Killing only marks a tween dead, so its memory lasts until a
// later sweep. Adopt takes a tween out of the pending list for a sequence to own, and the free
// functions at the end forward to the current canvas's manager.
Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
  Tween& added = *tween;
  m_pending.push_back(std::move(tween));
  return added;
}

Sequence& TweenManager::NewSequence(View* target) {
  Sequence& sequence = Make<Sequence>();
  if (target) sequence.SetTarget(*target);
  return sequence;
}

void TweenManager::Step(Seconds frameTime) {
  for (auto& tween : m_pending) {
    if (tween) m_running.push_back(std::move(tween));
  }
  // Emptied before any tween advances, because callbacks may add tweens; those wait here and take
  // their first step in the next Step.
  m_pending.clear();
  const size_t count = m_running.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& tween = *m_running[i];
    if (tween.m_dead) continue;
    if (tween.TargetGone()) {
      // Ends without completion or any further render, so its setter is not run for a destroyed
      // view.
      tween.m_dead = true;
      continue;
    }
    tween.Advance(frameTime.value);
  }
  // Erased only after the loop, so a tween killed by a callback, even its own, still exists while
  // its step unwinds.
  std::erase_if(m_running, [](const std::unique_ptr<Tween>& tween) { return tween->m_dead; });
}

std::vector<Tween*> TweenManager::Matching(const std::function<bool(const Tween&)>& wanted) const {
  std::vector<Tween*> found;
  for (const auto* list : {&m_running, &m_pending}) {
    for (const auto& tween : *list) {
      if (tween && !tween->m_dead && wanted(*tween)) found.push_back(tween.get());
    }
  }
  return found;
}

int TweenManager::Kill(const View& target, bool complete) {
  // Collected first: a completion may make or kill tweens.
  const std::vector<Tween*> found = Matching([&target](const Tween& t) { return t.Target() == &target; });
  // Tween::Kill ignores a dead tween, so one already ended by an earlier completion in this loop
  // does not complete twice, though the returned count includes it.
  for (Tween* tween : found) tween->Kill(complete);
  return static_cast<int>(found.size());
}

int TweenManager::KillAll(bool complete) {
  // Tweens that completions create during the loop are not in this list and stay alive.
  const std::vector<Tween*> found = Matching([](const Tween&) { return true; });
  for (Tween* tween : found) tween->Kill(complete);
  return static_cast<int>(found.size());
}

bool TweenManager::IsTweening(const View& target) const {
  for (const auto* list : {&m_running, &m_pending}) {
    for (const auto& tween : *list) {
      // A tween whose view is gone does not count, even before Step has marked it dead.
      if (tween && !tween->m_dead && tween->Target() == &target && !tween->TargetGone()) return true;
    }
  }
  return false;
}

size_t TweenManager::Count() const {
  size_t count = 0;
  for (const auto* list : {&m_running, &m_pending}) {
    for (const auto& tween : *list) count += tween && !tween->m_dead ? 1 : 0;
  }
  return count;
}

std::unique_ptr<Tween> TweenManager::Adopt(Tween& tween) {
  auto it = std::find_if(m_pending.begin(), m_pending.end(), [&tween](const auto& t) { return t.get() == &tween; });
  // Only a live, unstarted tween still in m_pending can be handed over; otherwise the lists stay
  // as they are and the caller gets null.
  if (it == m_pending.end() || tween.m_started || tween.m_dead) {
    spdlog::error("ui: only a tween made in this frame can be placed in a sequence");
    return nullptr;
  }
  // Once moved out and erased, the tween is no longer advanced by Step, leaving its new owner to
  // drive it.
  std::unique_ptr<Tween> owned = std::move(*it);
  m_pending.erase(it);
  return owned;
}

Sequence& NewSequence(View* target) { return Canvas::Current().GetTweens().NewSequence(target); }

namespace {

template <typename T, typename Get, typename Set>
Tween& MakeTo(Get get, Set set, T end, Seconds duration) {
  // The lambda adapts a setter taking its value by copy to the const reference PropertyTween
  // passes.
  return Canvas::Current().GetTweens().Make<PropertyTween<T>>(
      std::move(get), [set = std::move(set)](const T& value) { set(value); }, end, duration);
}

}  // namespace

Tween& To(std::function<float()> get, std::function<void(float)> set, float end, Seconds duration) {
  return MakeTo<float>(std::move(get), std::move(set), end, duration);
}

Tween& To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, Seconds duration) {
  return MakeTo<Vec2>(std::move(get), std::move(set), end, duration);
}

Tween& To(std::function<Color()> get, std::function<void(Color)> set, Color end, Seconds duration) {
  return MakeTo<Color>(std::move(get), std::move(set), end, duration);
}

int KillTweens(const View& target, bool complete) {
  Canvas* canvas = Canvas::CurrentOrNull();
  // With no current canvas there is nothing to kill, so the count is 0.
  return canvas ? canvas->GetTweens().Kill(target, complete) : 0;
}

bool IsTweening(const View& target) {
  Canvas* canvas = Canvas::CurrentOrNull();
  return canvas && canvas->GetTweens().IsTweening(target);
}

}  // namespace ui
