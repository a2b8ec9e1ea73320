// Closing one's own dialog.
#include "progression/OwnDialog.h"

#include "platform/ui/View.h"
#include "shell/DialogManager.h"

bool OwnDialog::IsDialog(const ui::View& view) {
  const DialogManager* dialogs = DialogManager::Instance();
  const ui::View* backdrop = view.Parent();
  if (!dialogs || !backdrop || backdrop == dialogs->Mask()) return false;
  return backdrop->Parent() == dialogs->m_parent && !backdrop->IsDestroying();
}

void OwnDialog::Close(ui::View& view) {
  if (!IsDialog(view)) return;
  DialogManager& dialogs = *DialogManager::Instance();
  if (dialogs.Top() == &view) {
    dialogs.Close();
    return;
  }
  // A dialog opened above this one stays; the stack drops this entry once its backdrop goes.
  view.DOKill();
  view.Parent()->Destroy();
}
