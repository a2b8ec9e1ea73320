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

 private:
  bool m_selecting = false;
};
