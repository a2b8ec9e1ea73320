// A one-line text field: shows its text (or a placeholder key when empty) and, while it
// has the focus, takes the typed text and the erase key.
#pragma once

#include <string>

#include "platform/ui/Component.h"

namespace ui {
class Text;
}

class FeedbackField : public ui::Component {
 public:
  static constexpr size_t kMaxBytes = 500;

  ui::Text* m_text = nullptr;
  std::string m_placeholder;  // a key of the language table

  const std::string& Text() const { return m_value; }
  void SetText(const std::string& value);
  // Appends typed text (UTF-8), up to kMaxBytes; control characters are dropped.
  void Type(const std::string& utf8);
  // Erases the last character.
  void Backspace();
  void Focus() { m_focused = true; }
  bool Focused() const { return m_focused; }

 protected:
  void Start() override { Show(); }
  void Update(ui::Seconds frameTime) override;

 private:
  void Show();

  std::string m_value;
  bool m_focused = false;
  double m_blink = 0;
};
