// The language dialog: the toggle map, the current language's toggle, switching.
#include "shell/SettingLanguage.h"

#include "core/EventCenter.h"
#include "core/Language.h"
#include "platform/ui/Toggle.h"
#include "shell/DialogManager.h"
#include "shell/Setting.h"

// Links toggle positions to language ids in both directions: m_dicts, filled here, turns a clicked
// toggle into a language, and ToggleOf finds the toggle for the current one. Both must follow the
// order of m_toggles. The map is filled before the first selection is shown.
void SettingLanguage::Start() {
  m_dicts = {{0, Language::kEnglish},    {1, Language::kChinese},  {2, Language::kChineseTraditional},
             {3, Language::kIndonesian}, {4, Language::kPortuguese}, {5, Language::kJapanese},
             {6, Language::kRussian}};
  SelectLanguage();
}

// Two Chinese ids share toggle 1, and an id without a case falls back to toggle 0, English.
int SettingLanguage::ToggleOf(int languageId) {
  switch (languageId) {
    case Language::kChinese:
    case Language::kChineseSimplified: return 1;
    case Language::kChineseTraditional: return 2;
    case Language::kIndonesian: return 3;
    case Language::kPortuguese: return 4;
    case Language::kJapanese: return 5;
    case Language::kRussian: return 6;
    default: return 0;
  }
}

void SettingLanguage::Hide() {
  for (ui::Toggle* toggle : m_toggles) {
    // Set without notifying, so refreshing the display doesn't run the change handler and switch
    // languages.
    if (toggle) toggle->SetIsOnWithoutNotify(false);
  }
}

void SettingLanguage::SelectLanguage() {
  Hide();
  const size_t current = static_cast<size_t>(ToggleOf(Language::GetInstance().Id()));
  if (current < m_toggles.size() && m_toggles[current]) m_toggles[current]->SetIsOnWithoutNotify(true);
}

void SettingLanguage::OnClickToggle(bool /*isOn*/) {
  for (size_t i = 0; i < m_toggles.size(); ++i) {
    ui::Toggle* toggle = m_toggles[i];
    auto language = m_dicts.find(static_cast<int>(i));
    // Toggles being switched off also report a change; scanning for those that are on makes the
    // argument unnecessary.
    if (!toggle || !toggle->IsOn() || language == m_dicts.end()) continue;
    // Choosing the current language again neither sets it nor raises the event.
    if (Language::GetInstance().Id() != language->second) {
      Language::GetInstance().Set(language->second);
      EventCenter::Getinstate().EventTrigger(Setting::kSettingsChanged);
    }
  }
}

void SettingLanguage::OnClickClose() { DialogManager::GetInstance().Close(); }
