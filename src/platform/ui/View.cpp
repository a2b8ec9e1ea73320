// The view tree: ownership, lookup, activity, placement and the cached world transform.
#include "platform/ui/View.h"

#include <algorithm>
#include <array>

#include <spdlog/spdlog.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Component.h"
#include "platform/ui/Lifecycle.h"
#include "platform/ui/Scheduler.h"

namespace ui {

// Builds and maintains a tree in which each parent owns its children and each child keeps a plain
// pointer back. Children enter through Adopt and leave through Detach, which renew two cached
// results: the world matrix, rebuilt on demand, and the effective active flag, pushed down at
// once. Changes of that flag reach components as OnEnable and OnDisable. Destroy marks a whole
// subtree and passes its root to the canvas's lifecycle; TearDown gives components their last
// callbacks once, and the destructor then empties the cell that weak references share.
struct View::PointerHandlers {
  std::array<PointerHandler, kPointerKindCount> handlers;
  std::array<std::string, kPointerKindCount> sources;
};

// Between Destroy() and the actual freeing, Get() still returns the view; this treats such a view
// as gone already.
View* ViewRef::Live() const {
  View* view = Get();
  return view && !view->IsDestroying() ? view : nullptr;
}

View::View(std::string name) : m_name(std::move(name)) {}

View::~View() {
  // Runs while the children and parts still exist, so the last callbacks can use them. It does
  // nothing when the view was torn down earlier.
  TearDown();
  // The cell is shared with the ViewRefs handed out, so clearing it turns all of them empty at
  // once. It comes after TearDown so that refs still resolve inside OnDestroy.
  if (m_refCell) *m_refCell = nullptr;
}

// --- Tree --------------------------------------------------------------------------

View& View::AddChild(std::unique_ptr<View> child) {
  if (!child) {
    spdlog::error("ui: AddChild without a view under \"{}\"", m_name);
    return *this;
  }
  if (child->m_parent) {
    spdlog::error("ui: \"{}\" already has a parent; use SetParent", child->m_name);
    return *child.release();  // its parent owns it: this pointer must not delete it
  }
  return Adopt(std::move(child));
}

View& View::AddChild(std::string name) { return Adopt(std::make_unique<View>(std::move(name))); }

// `child` must not be null. The parent link is set before the two refreshes because the active
// flag is worked out from the parent.
View& View::Adopt(std::unique_ptr<View> child) {
  View& adopted = *child;
  child->m_parent = this;
  m_children.push_back(std::move(child));
  // Keeps the rule that a clean view has a clean parent: a matrix cached under another parent, or
  // under none, is stale here.
  adopted.MarkWorldDirty();
  adopted.RefreshActiveInHierarchy();
  return adopted;
}

std::unique_ptr<View> View::Detach() {
  if (!m_parent) return nullptr;
  auto& siblings = m_parent->m_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // Ownership moves out before the erase; erasing a slot that still owned the view would delete it
  // in the middle of this call.
  std::unique_ptr<View> self = std::move(*it);
  siblings.erase(it);
  m_parent = nullptr;
  MarkWorldDirty();
  RefreshActiveInHierarchy();
  return self;
}

void View::SetParent(View& parent, bool keepWorld) {
  if (!m_parent) {
    spdlog::error("ui: \"{}\" has no parent to move from; its owner must AddChild it", m_name);
    return;
  }
  // Without this check the view would end up owned by its own subtree, cut off from the rest of
  // the tree.
  if (&parent == this || parent.IsDescendantOf(*this)) {
    spdlog::error("ui: \"{}\" cannot move under itself", m_name);
    return;
  }
  // Copied by value and before Detach, because WorldMatrix returns a reference to the cache, which
  // is rebuilt once the parent changes.
  const Affine world = WorldMatrix();
  std::unique_ptr<View> self = Detach();
  parent.Adopt(std::move(self));
  if (!keepWorld) return;
  // Solves parent * local = world. Under an unrotated parent at (100, 0) with scale 2, a view at
  // world (300, 0) with scale 1 gets local position (100, 0) and scale 0.5.
  const Affine local = parent.WorldMatrix().Inverse() * world;
  m_localPosition = local.Translation();
  m_rotation = local.RotationDegrees();
  m_scale = local.ScaleFactors();
  MarkWorldDirty();
}

bool View::IsDescendantOf(const View& ancestor) const {
  for (const View* view = m_parent; view; view = view->m_parent) {
    if (view == &ancestor) return true;
  }
  return false;
}

int View::SiblingIndex() const {
  if (!m_parent) return 0;
  const auto& siblings = m_parent->m_children;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void View::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  const int last = static_cast<int>(siblings.size()) - 1;
  const int from = SiblingIndex();
  // Out-of-range indexes go to the nearest end. `to` is the index after the move: taking A from A
  // B C D to 2 leaves B C D, and inserting at 2 gives B C A D.
  const int to = std::clamp(index, 0, last);
  if (from == to) return;
  std::unique_ptr<View> self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

void View::SetAsLastSibling() {
  if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()) - 1);
}

// Consumes the path one part at a time, moving `view` along; an empty path returns this view.
// Going above the root or missing a name makes `view` null, which ends the loop.
View* View::Find(std::string_view path) const {
  const View* view = this;
  while (view && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" and "a/b/" work like "a/b" and "a/b".
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      view = view->m_parent;
      continue;
    }
    const View* next = nullptr;
    for (const auto& child : view->m_children) {
      if (child->m_name == part) {
        next = child.get();
        break;
      }
    }
    view = next;
  }
  return const_cast<View*>(view);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct child further on.
View* View::FindInDescendants(std::string_view name) const {
  for (const auto& child : m_children) {
    if (child->m_name == name) return child.get();
    if (View* found = child->FindInDescendants(name)) return found;
  }
  return nullptr;
}

// Climbs from `from` to the common ancestor, adding ".." per step, then appends the names down to
// this view. From root/a/x to root/b/y it climbs twice and gives "../../b/y". Views in separate
// trees give an empty string.
std::string View::PathFrom(const View& from) const {
  if (this == &from) return ".";
  // Up from `from` to the nearest view that is this one or one of its ancestors.
  std::string up;
  const View* common = &from;
  while (common && common != this && !IsDescendantOf(*common)) {
    up += up.empty() ? ".." : "/..";
    common = common->m_parent;
  }
  if (!common) return {};
  std::vector<const View*> chain;
  // Collected from this view upward, hence the reversed walk below.
  for (const View* view = this; view != common; view = view->m_parent) chain.push_back(view);
  std::string path = up;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->m_name;
  }
  return path.empty() ? "." : path;
}

// --- Activity ----------------------------------------------------------------------

void View::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  RefreshActiveInHierarchy();
}

void View::RefreshActiveInHierarchy() {
  // A view without a parent counts as being under an active one.
  const bool now = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
  // Children depend on this flag alone, not on m_activeSelf, so an unchanged value means nothing
  // below can change. Activating a view under an inactive parent stops here.
  if (now == m_activeInHierarchy) return;
  m_activeInHierarchy = now;
  RefreshComponents();
  // Indexed, with the size read anew each time, because component callbacks may add children and
  // reallocate the vector.
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->RefreshActiveInHierarchy();
}

// Compares what each component should be with what it was last told, and calls only on a
// difference, so OnEnable and OnDisable alternate.
void View::RefreshComponents() {
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component& component = *m_components[i];
    const bool wanted = component.m_awake && !component.m_destroyed && !m_tornDown && component.m_enabled &&
                        m_activeInHierarchy;
    if (wanted == component.m_enabledCalled) continue;
    // Recorded before the callback: if OnEnable deactivates the view, the nested refresh sees the
    // component as enabled and sends its OnDisable.
    component.m_enabledCalled = wanted;
    if (wanted) component.OnEnable();
    else component.OnDisable();
  }
}

// --- Placement ---------------------------------------------------------------------

void View::SetLocalPosition(Vec2 position) {
  m_localPosition = position;
  MarkWorldDirty();
}

void View::SetPosition(Vec2 world) {
  SetLocalPosition(m_parent ? m_parent->WorldMatrix().Inverse().Apply(world) : world);
}

void View::SetAnchor(Vec2 anchor) { m_anchor = anchor; }

Vec2 View::AnchorOffset() const {
  if (!m_parent) return {};
  // Measured from the parent's centre: anchor (1, 1) in a 200 by 100 parent gives (100, 50), and
  // the default anchor gives zero.
  return (m_anchor - Vec2{0.5f, 0.5f}).Times(m_parent->m_size);
}

void View::SetScale(Vec2 scale) {
  m_scale = scale;
  MarkWorldDirty();
}

void View::SetRotation(float degrees) {
  m_rotation = degrees;
  MarkWorldDirty();
}

float View::EffectiveAlpha() const {
  float alpha = 1;
  for (const View* view = this; view; view = view->m_parent) alpha *= view->m_alpha;
  return alpha;
}

// A dirty view's descendants are all dirty (a clean one needs a clean parent), so marking
// stops at the first view that is dirty already.
void View::MarkWorldDirty() {
  if (m_worldDirty) return;
  m_worldDirty = true;
  for (const auto& child : m_children) child->MarkWorldDirty();
}

// Rebuilds only when dirty, and asks the parent first, so every ancestor is clean before this view
// is marked clean. The reference points at the cache, whose contents change with a later rebuild;
// copy it to keep a value.
const Affine& View::WorldMatrix() const {
  if (!m_worldDirty) return m_world;
  const Affine local = Affine::FromTrs(m_localPosition, m_rotation, m_scale);
  m_world = m_parent ? m_parent->WorldMatrix() * local : local;
  m_worldDirty = false;
  return m_world;
}

bool View::ContainsWorldPoint(Vec2 world) const {
  const Affine& matrix = WorldMatrix();
  // A scale of zero on an axis leaves no inverse to use, and the view covers no area to hit.
  if (matrix.Determinant() == 0.0f) return false;
  const Vec2 local = matrix.Inverse().Apply(world);
  return std::abs(local.x) <= m_size.x / 2 && std::abs(local.y) <= m_size.y / 2;
}

// --- Parts -------------------------------------------------------------------------

Image& View::AddImage() {
  // A repeated call returns the existing part instead of replacing it; the other parts below work
  // the same way.
  if (!m_image) m_image = std::make_unique<Image>(*this);
  return *m_image;
}

Text& View::AddText() {
  if (!m_text) m_text = std::make_unique<Text>(*this);
  return *m_text;
}

Button& View::AddButton() {
  if (!m_button) m_button = std::make_unique<Button>(*this);
  return *m_button;
}

Toggle& View::AddToggle() {
  if (!m_toggle) m_toggle = std::make_unique<Toggle>(*this);
  return *m_toggle;
}

ToggleGroup& View::AddToggleGroup() {
  if (!m_toggleGroup) m_toggleGroup = std::make_unique<ToggleGroup>(*this);
  return *m_toggleGroup;
}

// --- Pointer -----------------------------------------------------------------------

void View::SetPointerHandler(PointerKind kind, PointerHandler handler, std::string source) {
  if (!m_pointer) m_pointer = std::make_unique<PointerHandlers>();
  const auto index = static_cast<size_t>(kind);
  m_pointer->handlers[index] = std::move(handler);
  // Tests the stored handler, since `handler` has been moved from. Removing a handler also clears
  // its source text.
  m_pointer->sources[index] = m_pointer->handlers[index] ? std::move(source) : std::string{};
}

bool View::HandlesPointer(PointerKind kind) const {
  // True for a button or toggle even without a click handler, so GetPointerHandler may still
  // return nullptr for this kind.
  if (kind == PointerKind::Click && (m_button || m_toggle)) return true;
  return GetPointerHandler(kind) != nullptr;
}

const PointerHandler* View::GetPointerHandler(PointerKind kind) const {
  if (!m_pointer) return nullptr;
  const PointerHandler& handler = m_pointer->handlers[static_cast<size_t>(kind)];
  return handler ? &handler : nullptr;
}

const std::string& View::PointerHandlerSource(PointerKind kind) const {
  static const std::string none;
  return m_pointer ? m_pointer->sources[static_cast<size_t>(kind)] : none;
}

bool View::TakesPointer() const {
  if (m_takesPointer >= 0) return m_takesPointer == 1;
  if (m_image || m_button || m_toggle) return true;
  if (!m_pointer) return false;
  return std::any_of(m_pointer->handlers.begin(), m_pointer->handlers.end(), [](const auto& h) { return bool(h); });
}

// --- Components --------------------------------------------------------------------

Component& View::AddComponent(std::unique_ptr<Component> component) {
  return AttachComponent(std::move(component), true);
}

// `component` must not be null. The owner is set and the component stored before it is registered
// and woken, so Awake can already reach its view. Without a current canvas it is still woken, just
// not registered.
Component& View::AttachComponent(std::unique_ptr<Component> component, bool wake) {
  Component& added = *component;
  added.m_owner = this;
  m_components.push_back(std::move(component));
  if (Canvas* canvas = Canvas::CurrentOrNull()) canvas->GetLifecycle().Add(added);
  if (wake) Lifecycle::Wake({&added});
  return added;
}

// --- Lifetime ----------------------------------------------------------------------

void View::Destroy() {
  // Descendants are marked too, so a later Destroy() on one of them stops here and is not queued
  // separately.
  if (m_destroying) return;
  if (!m_parent) {
    spdlog::error("ui: Destroy() on \"{}\", which has no parent; its owner frees it", m_name);
    return;
  }
  // The whole subtree stops running now; the tree itself goes at the end of the frame.
  std::vector<View*> pending{this};
  while (!pending.empty()) {
    View* view = pending.back();
    pending.pop_back();
    view->m_destroying = true;
    for (const auto& child : view->m_children) pending.push_back(child.get());
  }
  if (Canvas* canvas = Canvas::CurrentOrNull()) {
    canvas->GetLifecycle().QueueDestroy(*this);
  } else {
    // Torn down while still in the tree, so callbacks can see the parents; the refresh in Detach
    // then finds no component left to call.
    TearDown();
    // Deletes this view, so no member may be touched afterwards.
    Detach().reset();
  }
}

// OnDisable and OnDestroy of every awake component in the subtree, parents first.
void View::TearDown() {
  if (m_tornDown) return;
  // Set before the callbacks, so a nested call returns at once and RefreshComponents cannot enable
  // a component of this view again.
  m_tornDown = true;
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component& component = *m_components[i];
    if (component.m_enabledCalled) {
      component.m_enabledCalled = false;
      component.OnDisable();
    }
    // A component that never woke gets no OnDestroy.
    if (component.m_awake && !component.m_destroyed) {
      component.m_destroyed = true;
      component.OnDestroy();
    }
  }
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->TearDown();
}

ViewRef View::Ref() const {
  // Made on first use and then shared by every ref of this view. The refs own the cell, not the
  // view, so they do not keep the view alive.
  if (!m_refCell) m_refCell = std::make_shared<View*>(const_cast<View*>(this));
  return ViewRef(m_refCell);
}

// --- Timers ------------------------------------------------------------------------

void View::Invoke(Seconds delay, std::function<void()> call) {
  Canvas::Current().GetScheduler().Invoke(*this, delay, std::move(call));
}

void View::CancelInvokes() {
  // Without a current canvas there is no scheduler to ask, so nothing happens.
  if (Canvas* canvas = Canvas::CurrentOrNull()) canvas->GetScheduler().Cancel(*this);
}

}  // namespace ui
