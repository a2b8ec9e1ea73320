// The tween makers of views, images and texts: moves, scales, rotations, fades, fills,
// jumps and shakes, each targeting the view it changes.
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

// Creates tweens in the current canvas's manager, which owns them; callers get a reference for
// further set-up. Most makers pass MakeOn a getter and a setter for one property, while jumps and
// shakes have their own classes that record the start in Begin, place the view in Render and
// restore it in Rewind. Each tween is targeted at the view concerned, for images and texts their
// owner, so stopping a view's tweens covers its parts as well.
TweenManager& Tweens() { return Canvas::Current().GetTweens(); }

// Callers name T, which selects the kind of PropertyTween and converts `end` to it. The getter and
// setter hold plain pointers to the changed object, so they must not run after it is freed; the
// target is what ties the tween to the view.
template <typename T, typename Get, typename Set>
Tween& MakeOn(View& target, Get get, Set set, T end, Seconds duration) {
  return Tweens().Make<PropertyTween<T>>(std::move(get), std::move(set), end, duration).SetTarget(target);
}

// Straight to the end point with `jumps` arcs of `height` on top. The line follows the
// ease; the arcs follow the raw time, so each lands where the line is at that moment.
class JumpTween final : public Tween {
 public:
  // Zero or negative `jumps` becomes one arc.
  JumpTween(View& view, bool world, Vec2 to, float height, int jumps, Seconds duration)
      : Tween(duration), m_view(&view), m_world(world), m_end(to), m_height(height), m_jumps(std::max(1, jumps)) {}

 protected:
  // The start is read here and not in the constructor, so it is the view's position when the tween
  // begins. A relative end is added to that start.
  void Begin() override {
    m_from = Read();
    m_to = m_relative ? m_from + m_end : m_end;
  }
  void Render(double, double to, bool) override {
    // A zero duration counts as finished, which avoids dividing by zero and puts the view on the
    // end point.
    const double raw = m_duration > 0 ? to / m_duration : 1.0;
    // The fraction of the current arc. With 2 jumps, a quarter of the time gives 0.5 and so the
    // full height; half of the time gives 0, a landing.
    const double arcTime = raw * m_jumps - std::floor(raw * m_jumps);
    // Beyond the end the fraction would start to climb again, so the height is held at 0.
    const double arc = raw >= 1.0 ? 0.0 : 4.0 * arcTime * (1.0 - arcTime);
    const Vec2 line = Lerp(m_from, m_to, EasedAt(to).ToFloat());
    Write(line + Vec2{0, m_height * static_cast<float>(arc)});
  }
  void Rewind() override { Write(m_from); }

 private:
  Vec2 Read() const { return m_world ? m_view->Position() : m_view->LocalPosition(); }
  void Write(Vec2 p) const {
    if (m_world) m_view->SetPosition(p);
    else m_view->SetLocalPosition(p);
  }

  View* m_view;
  // When set, start and end stay in world space and each write converts through the parent as it
  // is then, so a moving parent does not shift the path.
  bool m_world;
  Vec2 m_end;
  float m_height;
  int m_jumps;
  Vec2 m_from;
  Vec2 m_to;
};

// Moves through points drawn once at the start: each turns about 180 degrees from the
// last, give or take `randomness`; the last point is the start again.
class ShakeTween final : public Tween {
 public:
  // Linear ease, so each move takes an equal share of the duration.
  ShakeTween(View& view, Seconds duration, float strength, int vibrato, float randomness, bool fadeOut)
      : Tween(duration, Ease::Linear),
        m_view(&view),
        m_strength(strength),
        m_vibrato(vibrato),
        m_randomness(randomness),
        m_fadeOut(fadeOut) {}

 protected:
  void Begin() override {
    m_origin = m_view->LocalPosition();
    // For example, 10 per second over 0.5 seconds gives 5 moves. At least 2 are needed, one out
    // and one back.
    const int moves = std::max(2, static_cast<int>(m_vibrato * m_duration));
    platform::Random random;
    double angle = random.Value01() * 360.0;
    m_offsets.assign(1, Vec2{});
    for (int i = 1; i < moves; ++i) {
      const double spread = (random.Value01() * 2.0 - 1.0) * m_randomness;
      // The first point keeps the random starting angle. With a `randomness` of 90, later ones
      // turn by 90 to 270 degrees.
      if (i > 1) angle += 180.0 + spread;
      const double radians = angle * std::numbers::pi / 180.0;
      // With 5 moves the four outer points get 1, 0.8, 0.6 and 0.4 of the strength.
      const float size = m_fadeOut ? m_strength * (1.0f - static_cast<float>(i - 1) / static_cast<float>(moves)) : m_strength;
      m_offsets.push_back({size * static_cast<float>(std::cos(radians)), size * static_cast<float>(std::sin(radians))});
    }
    m_offsets.push_back(Vec2{});
  }
  void Render(double, double to, bool) override {
    // Progress measured in moves: halfway through 5 moves is 2.5, midway between points 2 and 3.
    const double along = EasedAt(to).value * static_cast<double>(m_offsets.size() - 1);
    // At the very end of 5 moves `along` is 5, and the cap gives index 4 with part 1, which is the
    // last point. Without it, index + 1 would run past the list.
    const auto index = std::min(static_cast<size_t>(along), m_offsets.size() - 2);
    const float part = static_cast<float>(along - static_cast<double>(index));
    // Placed from the recorded origin, so offsets do not add up; any other change to the local
    // position during the shake is overwritten.
    m_view->SetLocalPosition(m_origin + Lerp(m_offsets[index], m_offsets[index + 1], part));
  }
  void Rewind() override { m_view->SetLocalPosition(m_origin); }

 private:
  View* m_view;
  float m_strength;
  int m_vibrato;
  float m_randomness;
  bool m_fadeOut;
  Vec2 m_origin;
  // One more point than there are moves, relative to m_origin, with zero at both ends. Begin must
  // fill it before Render runs.
  std::vector<Vec2> m_offsets;
};

}  // namespace

Tween& View::DOLocalMove(Vec2 to, Seconds duration) {
  return MakeOn<Vec2>(*this, [this] { return m_localPosition; }, [this](const Vec2& p) { SetLocalPosition(p); }, to,
                      duration);
}

// The setter reads the current y at each step, so an x tween and a y tween can run side by side.
// The other single-axis makers do the same.
Tween& View::DOLocalMoveX(float to, Seconds duration) {
  return MakeOn<float>(
      *this, [this] { return m_localPosition.x; }, [this](const float& x) { SetLocalPosition({x, m_localPosition.y}); },
      to, duration);
}

Tween& View::DOLocalMoveY(float to, Seconds duration) {
  return MakeOn<float>(
      *this, [this] { return m_localPosition.y; }, [this](const float& y) { SetLocalPosition({m_localPosition.x, y}); },
      to, duration);
}

Tween& View::DOMove(Vec2 worldTo, Seconds duration) {
  return MakeOn<Vec2>(*this, [this] { return Position(); }, [this](const Vec2& p) { SetPosition(p); }, worldTo,
                      duration);
}

// The anchor offset is worked out anew at each step, so a parent resized meanwhile is taken into
// account.
Tween& View::DOAnchorPos(Vec2 to, Seconds duration) {
  return MakeOn<Vec2>(*this, [this] { return AnchoredPosition(); }, [this](const Vec2& p) { SetAnchoredPosition(p); },
                      to, duration);
}

Tween& View::DOAnchorPosX(float to, Seconds duration) {
  return MakeOn<float>(
      *this, [this] { return AnchoredPosition().x; },
      [this](const float& x) { SetAnchoredPosition({x, AnchoredPosition().y}); }, to, duration);
}

Tween& View::DOAnchorPosY(float to, Seconds duration) {
  return MakeOn<float>(
      *this, [this] { return AnchoredPosition().y; },
      [this](const float& y) { SetAnchoredPosition({AnchoredPosition().x, y}); }, to, duration);
}

Tween& View::DOScale(float to, Seconds duration) { return DOScale(Vec2{to, to}, duration); }

Tween& View::DOScale(Vec2 to, Seconds duration) {
  return MakeOn<Vec2>(*this, [this] { return m_scale; }, [this](const Vec2& s) { SetScale(s); }, to, duration);
}

Tween& View::DOScaleX(float to, Seconds duration) {
  return MakeOn<float>(*this, [this] { return m_scale.x; }, [this](const float& x) { SetScale({x, m_scale.y}); }, to,
                       duration);
}

Tween& View::DOScaleY(float to, Seconds duration) {
  return MakeOn<float>(*this, [this] { return m_scale.y; }, [this](const float& y) { SetScale({m_scale.x, y}); }, to,
                       duration);
}

// Interpolates the plain number: from 350 to 10 turns back through 340 degrees, not on through 20.
Tween& View::DORotate(float degrees, Seconds duration) {
  return MakeOn<float>(*this, [this] { return m_rotation; }, [this](const float& r) { SetRotation(r); }, degrees,
                       duration);
}

// Written directly, as alpha is not part of the cached world matrix and EffectiveAlpha multiplies
// it afresh at each call.
Tween& View::DOFade(float alpha, Seconds duration) {
  return MakeOn<float>(*this, [this] { return m_alpha; }, [this](const float& a) { m_alpha = a; }, alpha, duration);
}

Tween& View::DOJump(Vec2 worldTo, float height, int jumps, Seconds duration) {
  return Tweens().Make<JumpTween>(*this, true, worldTo, height, jumps, duration).SetTarget(*this);
}

Tween& View::DOLocalJump(Vec2 to, float height, int jumps, Seconds duration) {
  return Tweens().Make<JumpTween>(*this, false, to, height, jumps, duration).SetTarget(*this);
}

Tween& View::DOShakePosition(Seconds duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return Tweens().Make<ShakeTween>(*this, duration, strength, vibrato, randomness, fadeOut).SetTarget(*this);
}

int View::DOKill(bool complete) { return KillTweens(*this, complete); }

// The ui:: is needed: inside the class the plain name finds this member, which takes no argument.
bool View::IsTweening() const { return ui::IsTweening(*this); }

// Changes this image's own alpha and leaves the view's group alpha, and so its children, alone.
Tween& Image::DOFade(float alpha, Seconds duration) {
  return MakeOn<float>(Owner(), [this] { return color.a; }, [this](const float& a) { color.a = a; }, alpha, duration);
}

// Writes the whole colour including alpha, so a DOFade on the same image at the same time competes
// with it.
Tween& Image::DOColor(Color to, Seconds duration) {
  return MakeOn<Color>(Owner(), [this] { return color; }, [this](const Color& c) { color = c; }, to, duration);
}

Tween& Image::DOFillAmount(float to, Seconds duration) {
  return MakeOn<float>(Owner(), [this] { return fillAmount; }, [this](const float& f) { fillAmount = f; }, to,
                       duration);
}

Tween& Text::DOFade(float alpha, Seconds duration) {
  return MakeOn<float>(Owner(), [this] { return color.a; }, [this](const float& a) { color.a = a; }, alpha, duration);
}

Tween& Text::DOColor(Color to, Seconds duration) {
  return MakeOn<Color>(Owner(), [this] { return color; }, [this](const Color& c) { color = c; }, to, duration);
}

}  // namespace ui
