// The toast stack: making toasts, their places, their removal.
#include "shell/ToastManager.h"

#include <algorithm>

#include "core/Language.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/ShellViews.h"
#include "shell/Toast.h"

void ToastManager::Awake() {
  if (!m_parent) m_parent = &Owner();
  m_instance = this;
}

void ToastManager::OnDestroy() {
  if (m_instance == this) m_instance = nullptr;
  ToastList.clear();
}

void ToastManager::Show(const std::string& msg, bool isID) {
  if (!m_instance) AttachModalLayer(ui::Canvas::Current().Root());
  m_instance->CreatToast(isID ? Language::GetText(msg) : msg);
}

void ToastManager::CreatToast(const std::string& str) {
  // Toasts go over everything, dialogs included.
  ui::View* layer = &Owner();
  while (layer->Parent() && layer->Parent()->Parent()) layer = layer->Parent();
  layer->SetAsLastSibling();
  Owner().SetAsLastSibling();

  // The same text again while it shows starts that toast over at the bottom of the stack:
  // a button pressed again and again does not pile copies over the screen.
  auto same = std::find_if(ToastList.begin(), ToastList.end(), [&](Toast* t) { return t->text && t->text->value == str; });
  if (same != ToastList.end()) {
    Toast* toast = *same;
    ToastList.erase(same);
    ToastList.push_front(toast);
    toast->Restart();
    ToastMove(kMoveSeconds);
    return;
  }

  ui::View& view = ui::Template::Instantiate(ToastTemplate.path, *m_parent);
  Toast* toast = view.GetComponent<Toast>();
  if (!toast) toast = &view.AddComponent<Toast>();
  ToastList.push_front(toast);
  toast->InitToast(str, [this, toast] { Remove(toast); });
  ToastMove(kMoveSeconds);
}

void ToastManager::ToastMove(float speed) {
  float i = 0;
  for (Toast* toast : ToastList) {
    ++i;
    ui::View& view = toast->Owner();
    view.DOKill();
    toast->Move(speed, {view.LocalPosition().x, (toast->Height() + kGap) * i});
  }
}

void ToastManager::Remove(Toast* toast) { ToastList.remove(toast); }
