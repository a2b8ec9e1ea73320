// A tween made of tweens and callbacks placed on one time line:
//   auto& seq = ui::NewSequence(view);
//   seq.Append(a).Join(b).AppendInterval(0.5f).AppendCallback(fn).Insert(0.6f, c);
// A tween placed in a sequence belongs to it from then on: set its own delay, loops and
// ease before placing it. The sequence's time runs linearly unless it is given an ease.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Tween.h"

namespace ui {

class Sequence : public Tween {
 public:
  Sequence();

  // At the current end of the time line.
  Sequence& Append(Tween& tween);
  // At the start of the tween placed last (with Append, Join or Insert).
  Sequence& Join(Tween& tween);
  // At a time from the sequence's start.
  Sequence& Insert(Seconds at, Tween& tween);
  Sequence& AppendInterval(Seconds interval);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(Seconds at, Callback callback);

  // Tween's setters, returning the sequence so that a chain can go on placing.
  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetDelay(Seconds delay) { Tween::SetDelay(delay); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetTarget(View& target) { Tween::SetTarget(target); return *this; }
  Sequence& OnStart(Callback callback) { Tween::OnStart(std::move(callback)); return *this; }
  Sequence& OnUpdate(Callback callback) { Tween::OnUpdate(std::move(callback)); return *this; }
  Sequence& OnComplete(Callback callback) { Tween::OnComplete(std::move(callback)); return *this; }

 protected:
  void Begin() override;
  void Render(double from, double to, bool fromIncluded) override;
  void Rewind() override;

 private:
  struct Item {
    double start = 0;
    double end = 0;
    std::unique_ptr<Tween> tween;  // or
    Callback callback;
  };

  Sequence& Place(double at, Tween& tween);
  void RenderForward(double from, double to, bool fromIncluded);
  void RenderBackward(double from, double to, bool fromIncluded);
  double MapTime(double t) const;

  std::vector<Item> m_items;
  double m_lastStart = 0;
};

}  // namespace ui
