// Pointer routing: hit tests, handler lookup up the tree, drag versus click.
#include "platform/ui/Input.h"

#include <algorithm>

#include "platform/ui/Toggle.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

// Queues window input between frames and turns it into view events and polled state when Process
// runs. Press looks up the press, click and drag targets once, and Move and Release reuse them
// until the gesture ends. Send delivers each event, and UpdateLook runs last, so the hover and
// pressed looks match what the samples left behind. Targets are kept as ViewRef and asked for
// Live() before use, because a handler may destroy views in the middle of a gesture.
View* HandlerFor(View* hit, PointerKind kind) {
  for (View* view = hit; view; view = view->Parent()) {
    if (view->HandlesPointer(kind)) return view;
  }
  return nullptr;
}

// Handling any one of the three drag kinds is enough to claim the gesture. A kind the chosen view
// lacks is dropped in Send, not passed on to an ancestor.
View* DragHandlerFor(View* hit) {
  for (View* view = hit; view; view = view->Parent()) {
    if (view->HandlesPointer(PointerKind::BeginDrag) || view->HandlesPointer(PointerKind::Drag) ||
        view->HandlesPointer(PointerKind::EndDrag)) {
      return view;
    }
  }
  return nullptr;
}

ViewRef RefTo(View* view) { return view ? view->Ref() : ViewRef{}; }

}  // namespace

void ScreenMapping::SetWindowSize(Vec2 pixels) {
  m_window = pixels;
  // The smaller ratio makes the whole canvas fit. A 1440 x 1280 window gives min(2, 1) = 1, and
  // the offset becomes (360, 0): a bar of 360 pixels on each side.
  m_scale = std::min(pixels.x / kDesignSize.x, pixels.y / kDesignSize.y);
  // A window with a zero side would give scale 0, and ToDesign divides by the scale.
  if (m_scale <= 0) m_scale = 1;
  m_offset = (pixels - kDesignSize * m_scale) / 2;
}

Vec2 ScreenMapping::ToDesign(Vec2 screen) const {
  const Vec2 canvas = (screen - m_offset) / m_scale;
  // Moves the origin to the centre and flips y. In the 1440 x 1280 window, pixel (360, 0) is
  // canvas (0, 0) and so design (-360, 640), the top left corner.
  return {canvas.x - kDesignSize.x / 2, kDesignSize.y / 2 - canvas.y};
}

Vec2 ScreenMapping::ToScreen(Vec2 design) const {
  const Vec2 canvas{design.x + kDesignSize.x / 2, kDesignSize.y / 2 - design.y};
  return canvas * m_scale + m_offset;
}

void Input::PointerDown(Vec2 screen, PointerSource source) { m_fed.push_back({Sample::Down, screen, source}); }
void Input::PointerMove(Vec2 screen) { m_fed.push_back({Sample::Move, screen}); }
void Input::PointerUp(Vec2 screen) { m_fed.push_back({Sample::Up, screen}); }
// The position stored here goes unused: a cancelled Release keeps the last known one.
void Input::PointerCancel() { m_fed.push_back({Sample::Cancel, m_screen}); }
void Input::PointerHover(Vec2 screen) { m_fed.push_back({Sample::Hover, screen}); }
void Input::PointerLeave() { m_fed.push_back({Sample::Leave, m_screen}); }
void Input::BackKey() { ++m_backFed; }
void Input::KeyDown(Key key) { m_keysFed.push_back(key); }

bool Input::KeyPressed(Key key) const {
  return std::find(m_keysThisFrame.begin(), m_keysThisFrame.end(), key) != m_keysThisFrame.end();
}

bool Input::ConsumeKey(Key key) {
  auto it = std::find(m_keysThisFrame.begin(), m_keysThisFrame.end(), key);
  if (it == m_keysThisFrame.end()) return false;
  // Removes only the first match: taking Tab from Tab, Enter, Tab leaves Enter, Tab.
  m_keysThisFrame.erase(it);
  return true;
}

View* Input::HitTest(View& root, Vec2 design) {
  if (!root.ActiveInHierarchy() || root.IsDestroying()) return nullptr;
  // Goes from the last child to the first, so later siblings win, and any child wins over its
  // parent. The parent's rectangle is tested only afterwards, so a child that sticks out of it can
  // still be hit.
  for (size_t i = root.ChildCount(); i-- > 0;) {
    if (View* hit = HitTest(root.Child(i), design)) return hit;
  }
  return root.TakesPointer() && root.ContainsWorldPoint(design) ? &root : nullptr;
}

void Input::Process(View& root) {
  m_pressedThisFrame = false;
  m_releasedThisFrame = false;
  // Several back presses fed between two frames count as one.
  m_backThisFrame = m_backFed > 0;
  m_backFed = 0;
  m_keysThisFrame = std::move(m_keysFed);
  m_keysFed.clear();
  m_textThisFrame = std::move(m_textFed);
  m_textFed.clear();
  // The samples are moved out first, so input fed by a handler waits for the next Process and
  // cannot disturb this loop.
  const std::vector<Fed> fed = std::move(m_fed);
  m_fed.clear();
  for (const Fed& sample : fed) {
    switch (sample.kind) {
      case Sample::Down: Press(root, sample.screen, sample.source); break;
      case Sample::Move: Move(root, sample.screen); break;
      case Sample::Up: Release(root, sample.screen, false); break;
      case Sample::Cancel: Release(root, sample.screen, true); break;
      case Sample::Hover:
        m_hoverKnown = true;
        m_hoverScreen = sample.screen;
        break;
      case Sample::Leave: m_hoverKnown = false; break;
    }
  }
  UpdateLook(root);
}

bool Input::IsPressable(const View* view) {
  if (!view) return false;
  const Button* button = view->GetButton();
  const Toggle* toggle = view->GetToggle();
  return (button && button->interactable) || (toggle && toggle->interactable);
}

// Looked up every frame, not only when the pointer moves: a dialog that opens under a
// still mouse takes the hover from the button behind it.
void Input::UpdateLook(View& root) {
  m_hovered = {};
  m_pressedLook = {};
  if (m_down) {
    View* clicked = m_clickTarget.Live();
    // This is the same test Release makes for a click, so the pressed look goes when the pointer
    // slides off and returns when it slides back, until a drag begins.
    if (IsPressable(clicked) && !m_dragBegan && HandlerFor(HitTest(root, m_position), PointerKind::Click) == clicked) {
      m_pressedLook = clicked->Ref();
    }
    return;
  }
  if (!m_hoverKnown) return;
  View* under = HandlerFor(HitTest(root, m_mapping.ToDesign(m_hoverScreen)), PointerKind::Click);
  // Only the nearest click handler counts: if it is a disabled button, a pressable ancestor does
  // not get the hover instead.
  if (IsPressable(under)) m_hovered = under->Ref();
}

void Input::Press(View& root, Vec2 screen, PointerSource source) {
  if (m_down) return;  // one pointer: a second finger is ignored
  m_down = true;
  m_source = source;
  m_pressedThisFrame = true;
  m_movedFar = false;
  m_dragBegan = false;
  m_screen = screen;
  m_position = m_mapping.ToDesign(screen);
  m_pressPosition = m_position;
  // Starts the gesture with a delta of zero.
  m_lastPosition = m_position;
  View* hit = HitTest(root, m_position);
  m_pressTarget = RefTo(HandlerFor(hit, PointerKind::Down));
  m_clickTarget = RefTo(HandlerFor(hit, PointerKind::Click));
  m_dragTarget = RefTo(DragHandlerFor(hit));
  // Needs m_clickTarget, so it comes after the lookups.
  SetButtonPressed(true);
  Send(PointerKind::Down, m_pressTarget, hit);
}

void Input::Move(View& root, Vec2 screen) {
  m_screen = screen;
  m_position = m_mapping.ToDesign(screen);
  if (!m_down) return;
  // Stays set once reached, even if the pointer comes back. With a threshold of 10, a move of (6,
  // 8) has length 10 and counts.
  if (!m_movedFar && (m_position - m_pressPosition).Length() >= m_dragThreshold) m_movedFar = true;
  // Without a live drag target no drag begins, so a long move can still end in a click.
  if (m_movedFar && !m_dragBegan && m_dragTarget.Live()) {
    m_dragBegan = true;
    Send(PointerKind::BeginDrag, m_dragTarget, HitTest(root, m_position));
  }
  if (m_dragBegan) Send(PointerKind::Drag, m_dragTarget, HitTest(root, m_position));
  // Updated after the sends, so BeginDrag and the Drag that follows it in the same move carry the
  // same delta.
  m_lastPosition = m_position;
}

void Input::Release(View& root, Vec2 screen, bool cancelled) {
  if (!m_down) return;  // no release without a press
  // Cleared before any handler runs, so Held() is already false inside them.
  m_down = false;
  m_releasedThisFrame = true;
  if (!cancelled) {
    m_screen = screen;
    m_position = m_mapping.ToDesign(screen);
  }
  SetButtonPressed(false);
  View* hit = HitTest(root, m_position);
  Send(PointerKind::Up, m_pressTarget, hit);
  View* clicked = m_clickTarget.Live();
  // Pressing one button and releasing over another clicks neither.
  if (!cancelled && !m_dragBegan && clicked && HandlerFor(hit, PointerKind::Click) == clicked) {
    const ViewRef clickedRef = m_clickTarget;
    if (Button* button = clicked->GetButton()) button->Click();
    // The button's click may have destroyed the view, so the reference is checked again before
    // each further step.
    if (clickedRef.Live() && clicked->GetToggle()) clicked->GetToggle()->Click();
    if (clickedRef.Live()) Send(PointerKind::Click, clickedRef, hit);
  }
  // Also sent on a cancel, so a drag that began gets its end. m_dragBegan is still set here, which
  // makes the event report dragging.
  if (m_dragBegan) Send(PointerKind::EndDrag, m_dragTarget, hit);
  m_pressTarget = {};
  m_clickTarget = {};
  m_dragTarget = {};
  m_dragBegan = false;
}

void Input::Send(PointerKind kind, const ViewRef& to, View* hit) {
  View* target = to.Live();
  if (!target) return;
  const PointerHandler* handler = target->GetPointerHandler(kind);
  if (!handler) return;
  PointerEvent event;
  event.kind = kind;
  event.position = m_position;
  event.screenPosition = m_screen;
  event.pressPosition = m_pressPosition;
  event.delta = m_position - m_lastPosition;
  event.dragging = m_dragBegan;
  event.source = m_source;
  event.target = target;
  event.hit = hit;
  const PointerHandler call = *handler;  // the handler may replace itself
  call(event);
}

void Input::SetButtonPressed(bool pressed) {
  if (View* clicked = m_clickTarget.Live()) {
    if (Button* button = clicked->GetButton()) button->m_pressed = pressed;
  }
}

}  // namespace ui
