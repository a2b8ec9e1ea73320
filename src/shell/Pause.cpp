// The pause dialog: score formats and the three actions.
#include "shell/Pause.h"

#include <fmt/format.h>

#include "core/GM.h"
#include "core/Language.h"
#include "core/views/LanguageComponent.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRef.h"
#include "shell/DialogManager.h"
#include "shell/Utils.h"

// Formats and stores the score, and carries out the dialog's three actions. Home and restart pass
// through AskFirst, which goes straight on without a score above 0 and otherwise waits for a
// confirmation; continue goes directly to its draw. SetScore therefore affects both the label and
// the questions, and has to be called before the player clicks.
std::string Pause::FormatScore(long long score) {
  if (score < 1000) return std::to_string(score);
  std::string digits = std::to_string(score);
  std::string grouped;
  // The length of the first group: "1234567" has 7 digits, 7 % 3 = 1, and becomes "1,234,567"; six
  // digits give a first group of 3.
  const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i >= lead && (i - lead) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

void Pause::SetScore(long long score) {
  m_score = score;
  if (m_lb_score_value) m_lb_score_value->value = FormatScore(score);
}

void Pause::SetTitle(const std::string& id) {
  if (m_lb_score) m_lb_score->SetText(id);
}

void Pause::SetQuestions(std::string home, std::string refresh) {
  m_askHome = std::move(home);
  m_askRefresh = std::move(refresh);
}

bool Pause::DrawPasses() { return !GM::GetInstance().IsRandomStatus(50); }

void Pause::AskFirst(const std::string& key, void (Pause::*go)()) {
  if (m_score <= 0) {
    (this->*go)();
    return;
  }
  // The confirmation opens over this dialog, which stays below it until the answer.
  ui::ViewRef self = Owner().Ref();
  Utils::ShowConfirmOrCancel(
      [this, self, go] {
        // The dialog may be gone by the time the answer comes, and `this` with it, so the
        // reference is tested before the member call.
        if (self.Live()) (this->*go)();
      },
      nullptr, key, true);
}

void Pause::OnClickHome() { AskFirst(m_askHome, &Pause::GoHome); }

void Pause::OnClickRefresh() { AskFirst(m_askRefresh, &Pause::GoRefresh); }

void Pause::GoHome() {
  std::function<void()> action = OnClickHomeHandle;
  ClearDollarNumHandle.Invoke();
  if (action) action();
  DialogManager::GetInstance().Close();
}

void Pause::GoRefresh() {
  std::function<void()> action = OnClickRefreshHandle;
  // The flag is cleared before the draw, so it happens even when the restart action is skipped.
  ClearDollarNumHandle.Invoke();
  if (DrawPasses() && action) action();
  DialogManager::GetInstance().Close();
}

void Pause::OnClickContinue() {
  std::function<void()> action = OnClickContinueHandle;
  if (DrawPasses() && action) action();
  DialogManager::GetInstance().Close();
}
