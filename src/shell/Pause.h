// The pause dialog of the games: the running score and home, restart and continue.
// Restart and continue run their action only on a draw of 50 or more (1 to 99); the
// dialog closes either way.
#pragma once

#include <functional>
#include <string>

#include "core/EventSlot.h"
#include "platform/ui/Component.h"

namespace ui {
class Text;
class View;
}
class LanguageComponent;

class Pause : public ui::Component {
 public:
  // Template fields.
  ui::Text* m_lb_title = nullptr;
  LanguageComponent* m_lb_score = nullptr;
  ui::Text* m_lb_score_value = nullptr;
  ui::View* m_btn_home = nullptr;
  ui::View* m_btn_refresh = nullptr;
  ui::View* m_btn_continue = nullptr;

  // Home and restart clear the cash layer's running-score flag (`isDollarNum` = 0 on the
  // reward controller of "PScripts"); the cash layer connects here.
  static inline EventSlot<> ClearDollarNumHandle{SlotLifetime::Process};

  std::function<void()> OnClickHomeHandle;
  std::function<void()> OnClickRefreshHandle;
  std::function<void()> OnClickContinueHandle;

  // "{0}" below 1000, thousands separated from 1000 on.
  void SetScore(long long score);
  // The score label shows the text of key `id`.
  void SetTitle(const std::string& id);

  void OnClickHome();
  void OnClickRefresh();
  void OnClickContinue();

  // The score as SetScore shows it.
  static std::string FormatScore(long long score);

 private:
  // The draw of 1 to 99: whether it came out at 50 or more.
  static bool DrawPasses();
};
