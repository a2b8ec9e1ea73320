// A text view that shows one key of the language table, in the current language and its font.
//
// It takes the text of its view when it wakes, shows its key (followed by its suffix)
// from its first frame on, and refreshes whenever the language changes until its view is
// destroyed. Russian texts get their own line spacing; a spacing of 0 keeps the view's.
#pragma once

#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/Text.h"

class LanguageComponent : public ui::Component {
 public:
  static constexpr const char* kDefaultKey = "TXT_NO_10001";
  static constexpr float kDefaultLineSpacing = 0.5f;

  ui::Text* m_text = nullptr;
  std::string m_id = kDefaultKey;
  std::string m_suffix;
  float m_linespace_ru = kDefaultLineSpacing;
  float m_linespace_default = kDefaultLineSpacing;
  float m_linespace_en = kDefaultLineSpacing;  // kept with the view's data; no language reads it
  // A text that is in one language whatever the current one (a language's own name in the
  // language list) takes that language's font; 0: the current language's.
  int m_font_language = 0;

  // Shows the key's text with the suffix, in the current (or its own language's) font and line spacing.
  void Set();
  // Shows another key.
  void SetText(const std::string& id);
  // The language changed.
  void TransformLanuage() { Set(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_listening = false;
};
