// Keyboard focus: the top scope, its candidates, Tab order, arrow moves and presses.
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

// Keeps one view focused within the topmost active scope and turns navigation keys into moves or
// presses. Update works out the scope and its candidates afresh from the tree, replaces a focus
// that no longer belongs there, and only then hands the keys to HandleKey. The focus and its
// visibility are separate state: a pointer press hides the focus but does not forget it, so the
// next key resumes from the same view.
bool OnCanvas(const View& view) {
  const Vec2 centre = view.Position();
  const Vec2 half = Canvas::kDesignSize * 0.5f;
  return std::fabs(centre.x) < half.x && std::fabs(centre.y) < half.y;
}

// The checks fall through, so a view whose button is not interactable can still qualify by its
// toggle or by an enabled Focusable.
bool TakesFocus(const View& view) {
  if (const Button* button = view.GetButton(); button && button->interactable) return true;
  if (const Toggle* toggle = view.GetToggle(); toggle && toggle->interactable) return true;
  const Focusable* focusable = view.GetComponent<Focusable>();
  return focusable && focusable->Enabled();
}

// An inactive view or an inner scope cuts off its whole subtree, while a view that merely fails
// the focus or canvas test still has its children visited. The starting scope is exempt from the
// scope test, or nothing would be collected.
void Collect(View& view, View& scope, std::vector<View*>& out) {
  if (!view.ActiveInHierarchy() || view.IsDestroying()) return;
  if (&view != &scope && view.GetComponent<FocusScope>()) return;
  if (TakesFocus(view) && OnCanvas(view)) out.push_back(&view);
  for (size_t i = 0; i < view.ChildCount(); ++i) Collect(view.Child(i), scope, out);
}

// The last active scope in drawing order under `view`.
void FindTopScope(View& view, View*& top) {
  if (!view.ActiveInHierarchy() || view.IsDestroying()) return;
  // Later matches overwrite earlier ones, so a nested scope beats its parent and a later sibling
  // beats an earlier one.
  if (view.GetComponent<FocusScope>()) top = &view;
  for (size_t i = 0; i < view.ChildCount(); ++i) FindTopScope(view.Child(i), top);
}

bool IsArrow(Key key) { return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down; }

}  // namespace

void FocusNavigator::Awake() { m_instance = this; }

void FocusNavigator::OnDestroy() {
  // A navigator that has already been replaced must not clear its successor's registration.
  if (m_instance == this) m_instance = nullptr;
}

View* FocusNavigator::Focused() const { return m_visible ? m_focused.Live() : nullptr; }

// The choice lasts only while the view is among the top scope's candidates; otherwise the next
// Update replaces it.
void FocusNavigator::Focus(View& view) {
  m_focused = view.Ref();
  m_visible = true;
}

View& FocusNavigator::TopScope(View& root) {
  View* top = &root;
  FindTopScope(root, top);
  return *top;
}

std::vector<View*> FocusNavigator::Candidates(View& scope) {
  std::vector<View*> out;
  Collect(scope, scope, out);
  return out;
}

View* FocusNavigator::Nearest(const std::vector<View*>& candidates, const View& from, Key arrow) {
  const Vec2 origin = from.Position();
  const Vec2 dir = arrow == Key::Left ? Vec2{-1, 0} : arrow == Key::Right ? Vec2{1, 0} : arrow == Key::Up ? Vec2{0, 1} : Vec2{0, -1};
  View* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (View* view : candidates) {
    if (view == &from) continue;
    const Vec2 d = view->Position() - origin;
    const float along = d.x * dir.x + d.y * dir.y;
    // Drops views behind, level with or barely ahead of the origin, so that an arrow never moves
    // the focus backwards.
    if (along <= 1.0f) continue;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Straight ahead wins over a nearer one far off to the side.
    const float score = along + 2.0f * across;
    // For Right, a view at offset (100, 0) scores 100 and one at (60, 40) scores 60 + 2 * 40 =
    // 140, so the first wins. On equal scores the earlier candidate stays.
    if (score < bestScore) {
      bestScore = score;
      best = view;
    }
  }
  return best;
}

View* FocusNavigator::Preferred(const std::vector<View*>& candidates) const {
  for (View* view : candidates) {
    if (const Focusable* focusable = view->GetComponent<Focusable>(); focusable && focusable->preferred) return view;
  }
  return candidates.empty() ? nullptr : candidates.front();
}

void FocusNavigator::Update(Seconds) {
  Canvas& canvas = Canvas::Current();
  Input& input = canvas.GetInput();
  // Done before the keys are handled, so a key arriving in the same frame as a press shows the
  // focus again.
  if (input.Pressed()) m_visible = false;
  View& scope = TopScope(canvas.Root());
  // A root without a FocusScope navigates as usual. Otherwise the early return leaves the keys
  // unconsumed, and clearing the focus makes the next navigable scope start from its preferred
  // view.
  if (const FocusScope* own = scope.GetComponent<FocusScope>(); own && !own->navigate) {
    m_scope = scope.Ref();
    m_focused = ViewRef();
    return;
  }
  std::vector<View*> candidates = Candidates(scope);
  View* focused = m_focused.Live();
  // The focus stays inside the top scope on something that can still take it.
  if (m_scope.Live() != &scope || !focused || std::find(candidates.begin(), candidates.end(), focused) == candidates.end()) {
    m_scope = scope.Ref();
    View* preferred = Preferred(candidates);
    m_focused = preferred ? preferred->Ref() : ViewRef();
  }
  // Looping over a local copy keeps the iteration valid whatever ConsumeKey does to the input's
  // own list.
  const std::vector<Key> keys = input.Keys();
  for (Key key : keys) {
    if (HandleKey(key, scope, candidates)) input.ConsumeKey(key);
  }
}

// Returns true when the key is to be consumed, which includes keys that only reveal the focus or
// find nowhere to move.
bool FocusNavigator::HandleKey(Key key, View&, std::vector<View*>& candidates) {
  const bool navigation = IsArrow(key) || key == Key::Tab || key == Key::BackTab || key == Key::Enter || key == Key::Space;
  if (!navigation || candidates.empty()) return false;
  View* focused = m_focused.Live();
  const bool wasVisible = m_visible;
  m_visible = true;
  if (!focused) {
    focused = Preferred(candidates);
    m_focused = focused->Ref();
    // With nothing focused before, Tab and arrows stop at the preferred view, while Enter and
    // Space go on to press it.
    if (key != Key::Enter && key != Key::Space) return true;
  }
  // onKey comes before the visibility check, so a Focusable can act on a key even while its focus
  // is hidden.
  if (const Focusable* focusable = focused->GetComponent<Focusable>(); focusable && focusable->onKey && focusable->onKey(key)) {
    return true;
  }
  if (!wasVisible && key != Key::Enter && key != Key::Space) return true;  // the first key only shows where the focus is
  if (key == Key::Enter || key == Key::Space) {
    Press(*focused);
    return true;
  }
  if (key == Key::Tab || key == Key::BackTab) {
    auto it = std::find(candidates.begin(), candidates.end(), focused);
    const long count = static_cast<long>(candidates.size());
    long index = it - candidates.begin();
    // Adding count - 1 steps back without a negative remainder: with 3 candidates, BackTab from
    // index 0 gives (0 + 2) % 3 = 2.
    index = (index + (key == Key::Tab ? 1 : count - 1)) % count;
    m_focused = candidates[static_cast<size_t>(index)]->Ref();
    return true;
  }
  if (View* next = Nearest(candidates, *focused, key)) m_focused = next->Ref();
  return true;
}

// A Focusable's onPress takes precedence over the view's own button or toggle, so only one of them
// acts.
void FocusNavigator::Press(View& view) {
  if (const Focusable* focusable = view.GetComponent<Focusable>(); focusable && focusable->onPress) {
    focusable->onPress();
    return;
  }
  if (Button* button = view.GetButton()) {
    button->Click();
    return;
  }
  if (Toggle* toggle = view.GetToggle()) toggle->Click();
}

}  // namespace ui
