// Closing the dialog a component sits in, rather than whichever dialog is on top.
#pragma once

namespace ui {
class View;
}

class OwnDialog {
 public:
  // Whether `view` (a dialog's root) is open as a dialog on the modal stack.
  static bool IsDialog(const ui::View& view);
  // Closes the dialog whose root is `view`: through the stack when it is the top one,
  // otherwise by taking its own backdrop away. Nothing when `view` is not a dialog (a page).
  static void Close(ui::View& view);
};
