// A clickable view: its listeners run on a click while it is interactable. A button
// takes the click even when not interactable, so the click does not reach views behind it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

class View;

class Button {
 public:
  using Listener = std::function<void()>;

  explicit Button(View& owner) : m_owner(&owner) {}
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  View& Owner() const { return *m_owner; }

  bool interactable = true;

  // `source` is the template's text of a listener bound by a template (kept to write the
  // template back); code leaves it empty.
  void AddListener(Listener listener, std::string source = {});
  void RemoveAllListeners() { m_listeners.clear(); }
  // What the pointer's click does: runs the listeners when interactable.
  void Click();
  // Held down by the pointer right now (for the renderer's pressed look).
  bool IsPressed() const { return m_pressed; }

  struct Entry {
    Listener listener;
    std::string source;
  };
  const std::vector<Entry>& Listeners() const { return m_listeners; }

 private:
  friend class Input;
  View* m_owner;
  std::vector<Entry> m_listeners;
  bool m_pressed = false;
};

}  // namespace ui
