// Delayed ad actions and the tip.
#include "monetisation/LoadAD.h"

#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"

// Keeps one component on the canvas root as the timer for delayed actions and tips. Instance adds
// it on demand, Awake records it and OnDestroy forgets it, so the next call makes a new one on the
// current canvas.
LoadAD& LoadAD::Instance() {
  if (m_instance) return *m_instance;
  ui::View& host = ui::Canvas::Current().Root().AddChild("LoadAD");
  return host.AddComponent<LoadAD>();
}

void LoadAD::OnDestroy() {
  if (m_instance == this) m_instance = nullptr;
}

void LoadAD::LoadBanner(float sleepTime, std::function<void()> action) { Invoke(sleepTime, std::move(action)); }

void LoadAD::ShowTips() {
  std::unique_ptr<ui::View> tip = ui::Template::Instantiate(kTipTemplate);
  tip->SetScale(1.0f);
  ui::View* parent = ui::Canvas::Current().FindNamed(kTipsParent);
  ui::View* placed = nullptr;
  if (parent && parent->ChildCount() == 0) {
    parent->SetAsLastSibling();
    placed = &parent->AddChild(std::move(tip));
  } else {
    placed = &Owner().AddChild(std::move(tip));
    // With no "TipsParent", or one that is already occupied, the new tip stays hidden under this
    // helper until the timer removes it.
    placed->SetActive(false);
  }
  // The tip may be gone before the timer fires, so the action holds a ViewRef and checks it.
  ui::ViewRef ref = placed->Ref();
  Invoke(kTipSeconds, [ref] {
    if (ui::View* view = ref.Live()) view->Destroy();
  });
}
