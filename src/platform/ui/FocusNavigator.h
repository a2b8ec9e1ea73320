// Keyboard focus for menus and dialogs: Tab and Shift+Tab go through the active buttons of
// the topmost screen or dialog in tree order, the arrows move to the nearest one in their
// direction, Enter and Space press the focused one. Escape stays the back key.
//
// One navigator per canvas, on a view made before the screens (its Update runs before
// theirs, so the keys it takes never reach a game below). The focus is shown only after a
// key has moved it and hides when the pointer is pressed; how it looks is up to whoever
// draws Focused() (the ring is not part of this class, nor are hover or pressed looks).
#pragma once

#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Key.h"
#include "platform/ui/ViewRef.h"

namespace ui {

class View;

class FocusNavigator : public Component {
 public:
  // The navigator of the current canvas, or nullptr.
  static FocusNavigator* Instance() { return m_instance; }

  // The focused view when the focus is to be shown, else nullptr.
  View* Focused() const;
  // Whether keys have been used since the last pointer press.
  bool Visible() const { return m_visible; }
  // Moves the focus to `view` (a button or a Focusable of the top scope) and shows it.
  void Focus(View& view);

  // The topmost active scope (a view with a FocusScope), or the canvas root.
  static View& TopScope(View& root);
  // What can take the focus in `scope`, in tree order: active views with an interactable
  // button or toggle, or an enabled Focusable, whose centre is on the canvas, outside
  // inner scopes.
  static std::vector<View*> Candidates(View& scope);
  // The candidate nearest to `from` in the direction of an arrow key, or nullptr.
  static View* Nearest(const std::vector<View*>& candidates, const View& from, Key arrow);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update(Seconds frameTime) override;

 private:
  bool HandleKey(Key key, View& scope, std::vector<View*>& candidates);
  void Press(View& view);
  View* Preferred(const std::vector<View*>& candidates) const;

  ViewRef m_focused;
  ViewRef m_scope;
  bool m_visible = false;

  static inline FocusNavigator* m_instance = nullptr;
};

}  // namespace ui
