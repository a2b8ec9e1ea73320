// A node of the view tree: name, active flag, owned children, a rectangle placed by
// local position (y up, origin at the parent's centre, design units), size, scale and
// rotation; optional image, text, button, toggle; components; pointer handlers.
// Children are drawn in sibling order, after their parent, so the last child is on top.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"
#include "platform/ui/Time.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ViewRef.h"

namespace ui {

class Component;
class Tween;

class View {
 public:
  explicit View(std::string name = "View");
  ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // --- Name and tree ---------------------------------------------------------------
  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  View* Parent() const { return m_parent; }
  size_t ChildCount() const { return m_children.size(); }
  View& Child(size_t index) const { return *m_children[index]; }
  const std::vector<std::unique_ptr<View>>& Children() const { return m_children; }

  // Takes `child` as the last (topmost) child, keeping its local placement.
  View& AddChild(std::unique_ptr<View> child);
  // A new empty child with this name.
  View& AddChild(std::string name);
  // Takes this view out of its parent (keeping its local placement) and hands it over.
  std::unique_ptr<View> Detach();
  // Moves this view under `parent` as its last child. With `keepWorld` its world position,
  // rotation and scale stay as they are; without, its local values stay.
  void SetParent(View& parent, bool keepWorld = true);
  bool IsDescendantOf(const View& ancestor) const;

  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // A descendant by names separated by '/': "panel/txt". ".." is the parent, "" and "."
  // this view. The first child of a name wins. nullptr when absent.
  View* Find(std::string_view path) const;
  // The first descendant (depth first, in drawing order) with this name.
  View* FindInDescendants(std::string_view name) const;
  // The path from `from` to this view, usable with from.Find() ("a/b", "../c", ".").
  std::string PathFrom(const View& from) const;

  // --- Activity --------------------------------------------------------------------
  bool ActiveSelf() const { return m_activeSelf; }
  // Active itself and every ancestor active.
  bool ActiveInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  // --- Placement -------------------------------------------------------------------
  Vec2 LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec2 position);
  // World position: canvas design space.
  Vec2 Position() const { return WorldMatrix().Translation(); }
  void SetPosition(Vec2 world);

  // The point of the parent's rectangle the anchored position is measured from:
  // (0, 0) bottom left, (0.5, 0.5) centre (the default), (1, 1) top right.
  Vec2 Anchor() const { return m_anchor; }
  void SetAnchor(Vec2 anchor);  // keeps the local position
  Vec2 AnchoredPosition() const { return m_localPosition - AnchorOffset(); }
  void SetAnchoredPosition(Vec2 position) { SetLocalPosition(position + AnchorOffset()); }

  Vec2 Size() const { return m_size; }
  void SetSize(Vec2 size) { m_size = size; }
  Vec2 Scale() const { return m_scale; }
  void SetScale(Vec2 scale);
  void SetScale(float uniform) { SetScale(Vec2{uniform, uniform}); }
  // Degrees about z, counter-clockwise.
  float Rotation() const { return m_rotation; }
  void SetRotation(float degrees);

  // Group opacity: multiplies the alpha of this view and its subtree when drawn.
  float Alpha() const { return m_alpha; }
  void SetAlpha(float alpha) { m_alpha = alpha; }
  float EffectiveAlpha() const;

  const Affine& WorldMatrix() const;
  Vec2 LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  float WorldRotation() const { return WorldMatrix().RotationDegrees(); }
  Vec2 WorldScale() const { return WorldMatrix().ScaleFactors(); }
  // Whether a world point lies in this view's rectangle (edges included).
  bool ContainsWorldPoint(Vec2 world) const;

  // --- Parts -----------------------------------------------------------------------
  Image& AddImage();
  Image* GetImage() const { return m_image.get(); }
  Text& AddText();
  Text* GetText() const { return m_text.get(); }
  Button& AddButton();
  Button* GetButton() const { return m_button.get(); }
  void RemoveButton() { m_button.reset(); }
  Toggle& AddToggle();
  Toggle* GetToggle() const { return m_toggle.get(); }
  ToggleGroup& AddToggleGroup();
  ToggleGroup* GetToggleGroup() const { return m_toggleGroup.get(); }

  // --- Pointer input ---------------------------------------------------------------
  // One handler per kind; setting one again replaces it, an empty one removes it.
  void SetPointerHandler(PointerKind kind, PointerHandler handler, std::string source = {});
  void OnPointerDown(PointerHandler handler) { SetPointerHandler(PointerKind::Down, std::move(handler)); }
  void OnBeginDrag(PointerHandler handler) { SetPointerHandler(PointerKind::BeginDrag, std::move(handler)); }
  void OnDrag(PointerHandler handler) { SetPointerHandler(PointerKind::Drag, std::move(handler)); }
  void OnEndDrag(PointerHandler handler) { SetPointerHandler(PointerKind::EndDrag, std::move(handler)); }
  void OnPointerUp(PointerHandler handler) { SetPointerHandler(PointerKind::Up, std::move(handler)); }
  void OnPointerClick(PointerHandler handler) { SetPointerHandler(PointerKind::Click, std::move(handler)); }
  bool HandlesPointer(PointerKind kind) const;
  // The handler and its template text (empty when set by code).
  const PointerHandler* GetPointerHandler(PointerKind kind) const;
  const std::string& PointerHandlerSource(PointerKind kind) const;

  // Whether the pointer can hit this view. By default views with an image, a button, a
  // toggle or a pointer handler can; texts and empty views let the pointer through.
  bool TakesPointer() const;
  void SetTakesPointer(bool takes) { m_takesPointer = takes ? 1 : 0; }
  void ResetTakesPointer() { m_takesPointer = -1; }
  // Children are drawn only inside this view's rectangle (for an unrotated view).
  bool ClipsChildren() const { return m_clipsChildren; }
  void SetClipsChildren(bool clips) { m_clipsChildren = clips; }
  bool TakesPointerSet() const { return m_takesPointer >= 0; }

  // --- Components ------------------------------------------------------------------
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  // Attaches a component. It wakes (Awake, then OnEnable when active) at once unless a
  // template is still filling its fields.
  Component& AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

  template <typename T>
  T* GetComponent() const;
  // On this view or the first descendant that has one (depth first, drawing order).
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // On this view or the nearest ancestor that has one.
  template <typename T>
  T* GetComponentInParent() const;

  // --- Lifetime --------------------------------------------------------------------
  // Marks the view and its subtree for destruction at the end of the frame. From now on
  // its tweens, delayed calls and routines never run again and it takes no input.
  void Destroy();
  bool IsDestroying() const { return m_destroying; }
  ViewRef Ref() const;

  // --- Tweens (their target is this view) -------------------------------------------
  Tween& DOLocalMove(Vec2 to, Seconds duration);
  Tween& DOLocalMoveX(float to, Seconds duration);
  Tween& DOLocalMoveY(float to, Seconds duration);
  Tween& DOMove(Vec2 worldTo, Seconds duration);
  Tween& DOAnchorPos(Vec2 to, Seconds duration);
  Tween& DOAnchorPosX(float to, Seconds duration);
  Tween& DOAnchorPosY(float to, Seconds duration);
  Tween& DOScale(float to, Seconds duration);
  Tween& DOScale(Vec2 to, Seconds duration);
  Tween& DOScaleX(float to, Seconds duration);
  Tween& DOScaleY(float to, Seconds duration);
  // To an angle in degrees (straight, no wrapping); with SetRelative() by an angle.
  Tween& DORotate(float degrees, Seconds duration);
  Tween& DOFade(float alpha, Seconds duration);  // the group alpha
  // Jumps to a world (DOJump) or local (DOLocalJump) point: `jumps` arcs of `height`.
  Tween& DOJump(Vec2 worldTo, float height, int jumps, Seconds duration);
  Tween& DOLocalJump(Vec2 to, float height, int jumps, Seconds duration);
  // Shakes the local position around where it starts and comes back there: `vibrato`
  // moves per second of `strength` units, each turning 180 degrees give or take up to
  // `randomness` degrees, shrinking to nothing when `fadeOut`.
  Tween& DOShakePosition(Seconds duration, float strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
  // Stops the tweens whose target is this view; with `complete` they jump to their end
  // and run their completion first. The number stopped.
  int DOKill(bool complete = false);
  bool IsTweening() const;

  // --- Timers (owned by this view: they end with it) --------------------------------
  void Invoke(Seconds delay, std::function<void()> call);
  void CancelInvokes();

 private:
  friend class Component;
  friend class Lifecycle;
  friend class Template;

  Vec2 AnchorOffset() const;
  Component& AttachComponent(std::unique_ptr<Component> component, bool wake);
  void MarkWorldDirty();
  void RefreshActiveInHierarchy();
  void RefreshComponents();
  View& Adopt(std::unique_ptr<View> child);
  void TearDown();

  std::string m_name;
  View* m_parent = nullptr;
  std::vector<std::unique_ptr<View>> m_children;

  Vec2 m_localPosition;
  Vec2 m_anchor{0.5f, 0.5f};
  Vec2 m_size{100, 100};
  Vec2 m_scale{1, 1};
  float m_rotation = 0;
  float m_alpha = 1;
  mutable Affine m_world;
  mutable bool m_worldDirty = true;

  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroying = false;
  bool m_tornDown = false;
  int m_takesPointer = -1;  // -1: by default, 0: never, 1: always
  bool m_clipsChildren = false;

  std::unique_ptr<Image> m_image;
  std::unique_ptr<Text> m_text;
  std::unique_ptr<Button> m_button;
  std::unique_ptr<Toggle> m_toggle;
  std::unique_ptr<ToggleGroup> m_toggleGroup;
  struct PointerHandlers;
  std::unique_ptr<PointerHandlers> m_pointer;

  std::vector<std::unique_ptr<Component>> m_components;
  mutable std::shared_ptr<View*> m_refCell;
};

}  // namespace ui

#include "platform/ui/Component.h"

namespace ui {

template <typename T, typename... Args>
T& View::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  AddComponent(std::move(component));
  return added;
}

template <typename T>
T* View::GetComponent() const {
  for (const auto& component : m_components) {
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  }
  return nullptr;
}

template <typename T>
T* View::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : m_children) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> View::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !m_activeInHierarchy) return found;
  for (const auto& component : m_components) {
    if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
  }
  for (const auto& child : m_children) {
    std::vector<T*> below = child->GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

template <typename T>
T* View::GetComponentInParent() const {
  for (const View* view = this; view; view = view->m_parent) {
    if (T* found = view->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace ui
