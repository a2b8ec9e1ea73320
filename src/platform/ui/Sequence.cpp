// Sequences: placing tweens and callbacks on a time line and playing it either way.
#include "platform/ui/Sequence.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/TweenManager.h"

namespace ui {

// Builds one time line out of tweens and callbacks and plays it in either direction. Placing
// methods turn a tween or callback into an item with a start and an end and stretch m_duration to
// cover it. Begin then sorts the items, and Render maps the two times through the ease and walks
// the items forward or backward between them. Tweens have to be placed before the sequence starts,
// because the walks rely on that sorted order.
Sequence::Sequence() : Tween(0, Ease::Linear) {}

Sequence& Sequence::Append(Tween& tween) { return Place(m_duration, tween); }

Sequence& Sequence::Join(Tween& tween) { return Place(m_lastStart, tween); }

Sequence& Sequence::Insert(Seconds at, Tween& tween) { return Place(std::max(0.0, at.value), tween); }

Sequence& Sequence::AppendInterval(Seconds interval) {
  // Moves the end of the time line without adding an item. With one 0.5 s tween, an interval of
  // 0.25 makes the next Append start at 0.75.
  m_duration += std::max(0.0, interval.value);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) { return InsertCallback(m_duration, std::move(callback)); }

Sequence& Sequence::InsertCallback(Seconds at, Callback callback) {
  const double time = std::max(0.0, at.value);
  // A callback is an item of zero length. m_lastStart stays as it was, so a Join after a callback
  // still lines up with the last tween.
  m_items.push_back({time, time, nullptr, std::move(callback)});
  m_duration = std::max(m_duration, time);
  return *this;
}

Sequence& Sequence::Place(double at, Tween& tween) {
  if (IsStarted()) {
    spdlog::error("ui: a sequence cannot take tweens once it has started");
    return *this;
  }
  std::unique_ptr<Tween> owned = Canvas::Current().GetTweens().Adopt(tween);
  if (!owned) return *this;
  if (!owned->Finite()) {
    spdlog::warn("ui: an endless tween placed in a sequence plays one pass there");
    // Has to come before FullDuration is read below, so that the item gets a finite end.
    owned->m_loops = 1;
  }
  owned->m_nested = true;
  const double end = at + owned->FullDuration().value;
  m_items.push_back({at, end, std::move(owned), nullptr});
  m_lastStart = at;
  m_duration = std::max(m_duration, end);
  return *this;
}

void Sequence::Begin() {
  // The sort lets RenderForward stop at the first item that starts too late. Being stable, it
  // keeps items with equal starts in the order they were placed.
  std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

double Sequence::MapTime(double t) const {
  if (m_ease == Ease::Linear || m_duration <= 0) return t;
  // An ease may overshoot or turn back. The clamp keeps the result on the time line, and a turn
  // back makes Render choose the backward walk.
  return std::clamp(EasedAt(t).value * m_duration, 0.0, m_duration);
}

void Sequence::Render(double from, double to, bool fromIncluded) {
  from = MapTime(from);
  to = MapTime(to);
  if (to >= from) RenderForward(from, to, fromIncluded);
  else RenderBackward(from, to, fromIncluded);
}

// Items in start order; each tween that has begun by `to` and had not ended by `from`
// is driven to `to`, each callback in (from, to] runs.
void Sequence::RenderForward(double from, double to, bool fromIncluded) {
  // The epsilon decides about items on the edge: a callback at 0.5 already run by a step ending
  // there is skipped when the next step starts from 0.5, unless fromIncluded is set.
  const double after = fromIncluded ? from - kTimeEpsilon : from + kTimeEpsilon;
  for (size_t i = 0; i < m_items.size() && !StoppedByCallback(); ++i) {
    Item& item = m_items[i];
    if (item.start > to + kTimeEpsilon) break;
    if (item.end < after) continue;
    if (item.callback) {
      if (item.start >= after) item.callback();
      continue;
    }
    Tween& tween = *item.tween;
    if (tween.m_dead) continue;
    if (tween.TargetGone()) {
      tween.m_dead = true;
      continue;
    }
    tween.GoTo(std::min(to - item.start, item.end - item.start));
  }
}

void Sequence::RenderBackward(double from, double to, bool fromIncluded) {
  const double before = fromIncluded ? from + kTimeEpsilon : from - kTimeEpsilon;
  for (size_t i = m_items.size(); i-- > 0 && !StoppedByCallback();) {
    Item& item = m_items[i];
    if (item.start > before) continue;
    // Skips instead of stopping, since the items are sorted by start and an earlier one may still
    // end later.
    if (item.end < to - kTimeEpsilon) continue;
    if (item.callback) {
      if (item.start <= before) item.callback();
      continue;
    }
    Tween& tween = *item.tween;
    if (tween.m_dead) continue;
    if (tween.TargetGone()) {
      tween.m_dead = true;
      continue;
    }
    tween.GoTo(std::max(0.0, to - item.start));
  }
}

void Sequence::Rewind() {
  // Goes from last to first, so where several tweens drive the same value, the earliest one has
  // the last word.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    if (!it->tween || it->tween->m_dead) continue;
    if (it->tween->TargetGone()) it->tween->m_dead = true;
    else it->tween->ResetToStart();
  }
}

}  // namespace ui
