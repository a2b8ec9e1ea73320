// The focus ring follows the navigator's focused view.
#include "shell/FocusRing.h"

#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/View.h"

// Lays the ring's first child over the focused view each frame, and hides that child when nothing
// has the focus. A Focusable can name another view to be ringed in its place. AttachFocusLayer
// builds the navigator first and then the ring with its shape.
void FocusRing::Update(ui::Seconds) {
  ui::View& ring = Owner();
  ui::FocusNavigator* navigator = ui::FocusNavigator::Instance();
  ui::View* focused = navigator ? navigator->Focused() : nullptr;
  ui::View* shape = ring.ChildCount() > 0 ? &ring.Child(0) : nullptr;
  if (!shape) return;
  shape->SetActive(focused != nullptr);
  if (!focused) return;
  if (const ui::Focusable* focusable = focused->GetComponent<ui::Focusable>(); focusable && focusable->ringTarget) {
    focused = focusable->ringTarget;
  }
  // Reordered only when something was added after the ring, not on every frame.
  if (ring.Parent() && ring.SiblingIndex() != static_cast<int>(ring.Parent()->ChildCount()) - 1) ring.SetAsLastSibling();
  const ui::Vec2 scale = focused->WorldScale();
  shape->SetPosition(focused->Position());
  // A 100 by 50 view at scale 2 gets a ring of 220 by 120.
  shape->SetSize({focused->Size().x * scale.x + 2 * kMargin, focused->Size().y * scale.y + 2 * kMargin});
}

void AttachFocusLayer(ui::View& root) {
  ui::View& focus = root.AddChild("focus");
  focus.SetSize({720, 1280});
  focus.AddComponent<ui::FocusNavigator>();
  ui::View& ring = root.AddChild("focus_ring");
  ring.SetSize({720, 1280});
  ui::View& shape = ring.AddChild("ring");
  ui::Image& image = shape.AddImage();
  image.sprite = "shape/frame?r=32&t=6";
  image.color = *ui::Color::FromHex("#FFD08A");
  // Presses pass through the ring to the view beneath.
  shape.SetTakesPointer(false);
  shape.SetActive(false);
  ring.AddComponent<FocusRing>();
}
