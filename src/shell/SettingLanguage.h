// The language dialog: seven toggles, one per language, the current one on.
#pragma once

#include <map>
#include <vector>

#include "platform/ui/Component.h"

namespace ui {
class Toggle;
}

class SettingLanguage : public ui::Component {
 public:
  static constexpr int kToggleCount = 7;

  // Template field: the toggles in the order English, Chinese, traditional Chinese,
  // Indonesian, Portuguese, Japanese, Russian.
  std::vector<ui::Toggle*> m_toggles;
  // Toggle position -> language id.
  std::map<int, int> m_dicts;

  // Every toggle's change handler: the language of each toggle that is on, in list order.
  void OnClickToggle(bool isOn);
  void OnClickClose();
  // All toggles off, then the current language's on.
  void SelectLanguage();
  void Hide();

  // The toggle position of a language id.
  static int ToggleOf(int languageId);

 protected:
  void Start() override;
  void Update(ui::Seconds frameTime) override;

 private:
  // Each toggle's name in the font of its own language: 日本語 in Japanese shapes and
  // 繁體中文 in Traditional ones whatever the current language (the names' localisation
  // gives them the current language's font when it starts and on every change).
  void ShowNamesInTheirFonts();
  bool m_selecting = false;
};
