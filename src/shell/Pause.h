// The pause dialog of the games: the running score and home, restart and continue.
// Restart and continue run their action only on a draw of 50 or more (1 to 99); the
// dialog closes either way. While the game has a score above 0, home and restart first
// ask in a confirmation: only its yes goes on; no and the back key keep the game paused.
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

  // Keys of the questions home and restart ask: about a game's score, or (a game of
  // levels, whose pause shows the level) about the level's lines.
  static constexpr const char* kAskHome = "TXT_NO_81001";
  static constexpr const char* kAskRefresh = "TXT_NO_81002";
  static constexpr const char* kAskLeaveLevel = "TXT_NO_81005";
  static constexpr const char* kAskRestartLevel = "TXT_NO_81006";

  // "{0}" below 1000, thousands separated from 1000 on; the score also decides whether
  // home and restart ask first.
  void SetScore(long long score);
  // The score label shows the text of key `id`.
  void SetTitle(const std::string& id);
  // The keys of the questions home and restart ask (kAskHome and kAskRefresh unless set).
  void SetQuestions(std::string home, std::string refresh);

  void OnClickHome();
  void OnClickRefresh();
  void OnClickContinue();

  // The score as SetScore shows it.
  static std::string FormatScore(long long score);

 private:
  // The draw of 1 to 99: whether it came out at 50 or more.
  static bool DrawPasses();
  // Runs `go` at once for a game without score, else after a yes to the question `key`.
  void AskFirst(const std::string& key, void (Pause::*go)());
  void GoHome();
  void GoRefresh();

  long long m_score = 0;
  std::string m_askHome = kAskHome;
  std::string m_askRefresh = kAskRefresh;
};
