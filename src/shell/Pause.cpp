// The pause dialog: score formats and the three actions.
#include "shell/Pause.h"

#include <fmt/format.h>

#include "core/GM.h"
#include "core/Language.h"
#include "core/views/LanguageComponent.h"
#include "platform/ui/Text.h"
#include "shell/DialogManager.h"

std::string Pause::FormatScore(long long score) {
  if (score < 1000) return std::to_string(score);
  std::string digits = std::to_string(score);
  std::string grouped;
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i >= lead && (i - lead) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

void Pause::SetScore(long long score) {
  if (m_lb_score_value) m_lb_score_value->value = FormatScore(score);
}

void Pause::SetTitle(const std::string& id) {
  if (m_lb_score) m_lb_score->SetText(id);
}

bool Pause::DrawPasses() { return !GM::GetInstance().IsRandomStatus(50); }

void Pause::OnClickHome() {
  std::function<void()> action = OnClickHomeHandle;
  ClearDollarNumHandle.Invoke();
  if (action) action();
  DialogManager::GetInstance().Close();
}

void Pause::OnClickRefresh() {
  std::function<void()> action = OnClickRefreshHandle;
  ClearDollarNumHandle.Invoke();
  if (DrawPasses() && action) action();
  DialogManager::GetInstance().Close();
}

void Pause::OnClickContinue() {
  std::function<void()> action = OnClickContinueHandle;
  if (DrawPasses() && action) action();
  DialogManager::GetInstance().Close();
}
