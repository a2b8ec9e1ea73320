// The modal stack: backdrops, the pop-in, closing the top dialog.
#include "shell/DialogManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/AudioManager.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ease.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Template.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "shell/ShellViews.h"

// Keeps the open dialogs as a stack of view references, the last one on top. Opening builds a
// backdrop, hangs the dialog under it and pushes the pair; Close pops the pair and destroys the
// backdrop. Views can also vanish with their screen, so the queries pass over entries whose
// backdrop is no longer live. After attaching the layer this method dereferences m_instance at
// once, so the layer's Awake must have set it by then.
DialogManager& DialogManager::GetInstance() {
  if (!m_instance) AttachModalLayer(ui::Canvas::Current().Root());
  return *m_instance;
}

void DialogManager::Awake() {
  if (!m_parent) m_parent = &Owner();
  m_instance = this;
}

void DialogManager::Start() {
  // The mask is never pushed onto m_childs, so Count and Close leave it out.
  m_mask = &MakeBackdrop();
  m_mask->SetName("mask");
  m_mask->SetActive(false);
}

void DialogManager::OnDestroy() {
  // Another layer may have registered itself since, and its pointer must survive this one's end.
  if (m_instance == this) m_instance = nullptr;
}

ui::View& DialogManager::MakeBackdrop() {
  ui::View& backdrop = ui::Template::Instantiate(m_backdrop.path, *m_parent);
  backdrop.SetLocalPosition({0, 0});
  // Keyboard focus stays inside the top dialog.
  backdrop.AddComponent<ui::FocusScope>();
  return backdrop;
}

ui::View& DialogManager::show(std::unique_ptr<ui::View> obj, bool isIgnoreBack) {
  DropClosedEntries();
  // A screen built after the layer would otherwise draw over the dialogs.
  Owner().SetAsLastSibling();
  ui::View& backdrop = MakeBackdrop();
  ui::View& dialog = backdrop.AddChild(std::move(obj));
  PopIn(dialog);
  m_childs.push_back({backdrop.Ref(), dialog.Ref(), isIgnoreBack});
  AudioManager::GetInstance().PlayEffect(kPopupSound);
  return dialog;
}

ui::View& DialogManager::show(ui::View& obj, bool isIgnoreBack) {
  if (!obj.Parent()) {
    spdlog::warn("DialogManager: the canvas root cannot be shown as a dialog");
    return obj;
  }
  // Detach takes the view from its parent as an owning pointer, which the other overload passes on
  // to the backdrop.
  return show(obj.Detach(), isIgnoreBack);
}

ui::View& DialogManager::Show(std::string_view templatePath, bool isIgnoreBack) {
  return show(ui::Template::Instantiate(templatePath), isIgnoreBack);
}

void DialogManager::PopIn(ui::View& dialog) {
  if (ui::Motion::Reduced()) {
    dialog.SetScale(1.0f);  // the dialog is there at once, without growing in
    return;
  }
  // The dialog grows from 0.5 to 1.1 in 0.2 s and settles at 1.0 in another 0.1 s.
  dialog.SetScale(kOpenScale);
  ui::NewSequence(&dialog)
      .Append(dialog.DOScale(kOvershootScale, kGrowSeconds))
      .Append(dialog.DOScale(1.0f, kSettleSeconds).SetEase(ui::Ease::InOutBack));
}

void DialogManager::Close(std::function<void()> callfunc) {
  DropClosedEntries();
  if (m_childs.empty()) return;
  // Copied, because pop_back destroys the element.
  const DialogData top = m_childs.back();
  // The entry goes before `callfunc` runs, so a callback that opens or closes a dialog works on
  // the stack without this one.
  m_childs.pop_back();
  if (ui::View* dialog = top.child.Get()) dialog->DOKill();
  if (ui::View* backdrop = top.parent.Get()) {
    backdrop->DOKill();
    backdrop->Destroy();
  }
  if (callfunc) callfunc();
}

bool DialogManager::isIgnoreBack() const {
  for (auto it = m_childs.rbegin(); it != m_childs.rend(); ++it) {
    // Dead entries are skipped here, not erased, as the method is const.
    if (it->parent.Live()) return it->isIgnoreBack;
  }
  return false;
}

ui::View* DialogManager::Top() const {
  for (auto it = m_childs.rbegin(); it != m_childs.rend(); ++it) {
    if (it->parent.Live()) return it->child.Live();
  }
  return nullptr;
}

// A dialog torn down with its screen (not through Close) leaves an entry without views;
// such entries are not dialogs any more.
void DialogManager::DropClosedEntries() {
  std::erase_if(m_childs, [](const DialogData& d) { return !d.parent.Live(); });
}

bool DialogManager::IsShow() const {
  return std::any_of(m_childs.begin(), m_childs.end(), [](const DialogData& d) { return d.parent.Live() != nullptr; });
}
