// Typing into the feedback field.
#include "monetisation/FeedbackField.h"

#include "core/Language.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

// Edits a UTF-8 byte string and redraws it with a blinking caret. While the field has the focus,
// Update feeds in typed text and the erase key. SetText goes through Type, so a set value gets the
// same filter and limit, and each change ends in Show.
void FeedbackField::SetText(const std::string& value) {
  m_value.clear();
  Type(value);
}

void FeedbackField::Type(const std::string& utf8) {
  for (unsigned char c : utf8) {
    if (c < 0x20 || c == 0x7F) continue;
    if (m_value.size() >= kMaxBytes) break;
    m_value += static_cast<char>(c);
  }
  // Never end inside a character cut by the limit.
  while (!m_value.empty()) {
    // Steps back over continuation bytes to the lead byte and compares the length it announces
    // with the bytes present. With 499 bytes held, a two-byte character gets just its first byte
    // in: 500 - 499 = 1 is less than 2, so that byte is erased.
    size_t start = m_value.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(m_value[start]) & 0xC0) == 0x80) --start;
    const unsigned char lead = static_cast<unsigned char>(m_value[start]);
    const size_t need = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (m_value.size() - start >= need) break;
    m_value.erase(start);
  }
  Show();
}

void FeedbackField::Backspace() {
  if (m_value.empty()) return;
  size_t start = m_value.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(m_value[start]) & 0xC0) == 0x80) --start;
  m_value.erase(start);
  Show();
}

void FeedbackField::Update(ui::Seconds frameTime) {
  if (!m_focused) return;
  m_blink += frameTime.value;
  ui::Input& input = ui::Canvas::Current().GetInput();
  if (!input.TypedText().empty()) Type(input.TypedText());
  if (input.ConsumeKey(ui::Key::Backspace)) Backspace();
  // Keys that arrive with typed text belong to the text, not to the buttons around.
  input.ConsumeKey(ui::Key::Space);
  for (int d = 0; d <= 9; ++d) input.ConsumeKey(ui::DigitKey(d));
  Show();
}

void FeedbackField::Show() {
  if (!m_text) return;
  m_text->font = Language::GetFont();
  if (m_value.empty() && !m_focused) {
    m_text->value = Language::GetText(m_placeholder);
    return;
  }
  // The caret flips every half second: 0.3 s gives 0 and shows it, 0.7 s gives 1 and hides it.
  const bool caret = m_focused && static_cast<long>(m_blink * 2) % 2 == 0;
  m_text->value = m_value + (caret ? "|" : "");
}
