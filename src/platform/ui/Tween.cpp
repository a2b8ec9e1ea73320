// The tween clock: delay, passes and loops, callbacks, completion and kill.
#include "platform/ui/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/View.h"

namespace ui {
namespace {

// At most this many whole passes are replayed within one step; a longer jump (a huge
// frame time over a short endless loop) skips to the last of them.
constexpr long kMaxReplayedPasses = 64;

}  // namespace

// A negative duration becomes 0, and such a tween shows its end value as soon as its delay has
// passed.
Tween::Tween(Seconds duration, Ease ease) : m_ease(ease), m_duration(std::max(0.0, duration.value)) {}

Tween& Tween::SetEase(Ease ease) {
  m_ease = ease;
  return *this;
}

Tween& Tween::SetDelay(Seconds delay) {
  m_delay = std::max(0.0, delay.value);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any count below 1 other than kEndless means one pass, so 0 and -5 both become 1.
  m_loops = loops == kEndless ? kEndless : std::max(1, loops);
  m_loopType = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  m_relative = relative;
  return *this;
}

Tween& Tween::SetTarget(View& target) {
  m_target = target.Ref();
  // Tells a tween that never had a target from one whose view is gone; TargetGone() is true only
  // for the latter.
  m_hasTarget = true;
  return *this;
}

Tween& Tween::OnStart(Callback callback) {
  m_onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
  m_onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  m_onComplete = std::move(callback);
  return *this;
}

Seconds Tween::FullDuration() const {
  if (!Finite()) return Seconds::Forever();
  return m_delay + PlayLength();
}

Progress Tween::EasedAt(double t) const {
  return Evaluate(m_ease, Progress(m_duration > 0 ? t / m_duration : 1.0));
}

void Tween::Kill(bool complete) {
  if (m_dead) return;
  if (complete && !TargetGone()) {
    if (Finite()) {
      // Goes through the normal step, so a tween still in its delay also reads its start values
      // and runs OnStart, OnUpdate and OnComplete.
      GoTo(FullDuration().value);
    } else {
      // An endless tween has no end to go to, so it is started if necessary and its current pass
      // is shown to the end. With delay 1, duration 2 and position 6, play time is 5: pass 2,
      // rendered from 1 to 2.
      if (!m_started) GoTo(m_delay);
      const double play = std::max(0.0, m_position - m_delay);
      const long pass = PassAt(play);
      if (!m_dead) RenderPass(pass, play - static_cast<double>(pass) * m_duration, m_duration, false);
      if (!StoppedByCallback() && m_onComplete) m_onComplete();
    }
  }
  m_dead = true;
}

bool Tween::StoppedByCallback() {
  if (!m_dead && TargetGone()) m_dead = true;
  return m_dead;
}

long Tween::PassAt(double play) const {
  if (m_duration <= 0) return 0;
  // The epsilon counts a time just short of a boundary as the next pass. The cap below keeps the
  // exact end in the last pass: three passes of 1 s at play time 3 give pass 2, not 3.
  const long pass = static_cast<long>(std::floor((play + kTimeEpsilon) / m_duration));
  return Finite() ? std::min<long>(pass, m_loops - 1) : pass;
}

void Tween::GoTo(double position) {
  if (m_dead) return;
  if (Finite()) {
    const double full = FullDuration().value;
    if (position > full - kTimeEpsilon) position = full;
  }
  const double previous = m_position;
  m_position = std::max(0.0, position);

  bool fromStart = false;
  if (!m_started) {
    // The position is already stored, so the delay keeps counting down over later steps.
    if (m_position < m_delay - kTimeEpsilon) return;
    m_started = true;
    fromStart = true;
    // Start values are read before OnStart runs, so changes made by that callback do not alter
    // them.
    Begin();
    if (m_onStart) m_onStart();
    if (StoppedByCallback()) return;
  }
  const double fromPlay = fromStart ? 0.0 : std::max(0.0, previous - m_delay);
  const double toPlay = std::max(0.0, m_position - m_delay);
  RenderSpan(fromPlay, toPlay, fromStart || m_atPassStart);
  m_atPassStart = false;
  if (StoppedByCallback()) return;
  if (m_onUpdate) m_onUpdate();
  if (StoppedByCallback()) return;

  const bool atEnd = Finite() && toPlay >= PlayLength() - kTimeEpsilon;
  if (!atEnd) {
    // A nested tween moved back from its end may complete again when it next gets there.
    m_completed = false;
    return;
  }
  if (m_completed) return;
  m_completed = true;
  if (m_onComplete) m_onComplete();
  // A nested tween stays: its sequence may loop it again.
  if (!m_nested) m_dead = true;
}

// Shows every pass between two play times, so a sequence fires what lies between.
void Tween::RenderSpan(double fromPlay, double toPlay, bool fromIncluded) {
  if (m_duration <= 0) {
    Render(0, 0, fromIncluded);
    return;
  }
  const auto localIn = [this](double play, long pass) {
    // The clamp absorbs PassAt's epsilon, which can put a play time slightly before the start of
    // its pass.
    return std::clamp(play - static_cast<double>(pass) * m_duration, 0.0, m_duration);
  };
  const long fromPass = PassAt(fromPlay);
  const long toPass = PassAt(toPlay);
  if (toPass == fromPass) {
    RenderPass(toPass, localIn(fromPlay, fromPass), localIn(toPlay, toPass), fromIncluded);
    return;
  }
  if (toPass < fromPass) {  // driven backwards by a yoyo sequence: just show the point
    RenderPass(toPass, localIn(toPlay, toPass), localIn(toPlay, toPass), true);
    return;
  }
  // Finishes the old pass, then shows the passes between and the part of the new one. With
  // duration 1, going from 0.5 to 2.25 renders 0.5 to 1, 0 to 1, then 0 to 0.25.
  RenderPass(fromPass, localIn(fromPlay, fromPass), m_duration, fromIncluded);
  // A jump from pass 0 to pass 1000 resumes at 936: 64 whole passes, then the partial one.
  const long firstFull = std::max(fromPass + 1, toPass - kMaxReplayedPasses);
  for (long pass = firstFull; pass <= toPass; ++pass) {
    const bool restart = m_loopType == LoopType::Restart;
    if (restart) Rewind();
    // A yoyo pass begins where the previous one ended, a point already shown, so only a restarting
    // pass includes its first edge.
    RenderPass(pass, 0, pass == toPass ? localIn(toPlay, toPass) : m_duration, restart);
    if (m_dead) return;
  }
}

void Tween::RenderPass(long pass, double from, double to, bool fromIncluded) {
  const bool backwards = m_loopType == LoopType::Yoyo && pass % 2 == 1;
  // Mirrors the times: in pass 1 of a 2 s yoyo, 0.5 to 1 is rendered as 1.5 to 1.
  if (backwards) Render(m_duration - from, m_duration - to, fromIncluded);
  else Render(from, to, fromIncluded);
}

// m_started stays set, so the next GoTo reuses the start values already read and does not repeat
// OnStart.
void Tween::ResetToStart() {
  if (!m_started) return;
  m_position = 0;
  m_completed = false;
  m_atPassStart = true;
  Rewind();
}

}  // namespace ui
