// The one-call entry points the rest of the game uses for dialogs, the back key and quitting.
#pragma once

#include <functional>
#include <string>

#include "core/EventSlot.h"
#include "shell/Confirm.h"

namespace ui {
class View;
}
class Pause;

class Utils {
 public:
  using Action = std::function<void()>;

  // The app connects its quit here; ExitGame() raises it.
  static inline EventSlot<> ExitGameHandle{SlotLifetime::Process};

  // A confirmation with only its confirm button; the text is always a key.
  static Confirm& ShowConfirm(Action confirmCallFunc, const std::string& text, bool isID);
  // A confirmation with ok and cancel; the text is always a key.
  static Confirm& ShowConfirmOrCancel(Action confirmCallFunc, Action cancelConfirm, const std::string& text, bool isID);
  // The video confirmation: its ok button grants `value` diamonds.
  static Confirm& ShowVideoConfirm(int value, const std::string& txtID, ConfirmType type);
  static Pause& ShowPause(long long score, Action homeCallFunc, Action refreshCallFunc, Action continueCallFunc);
  // Offers the login rewards (nothing for a new user or with nothing to claim).
  static void ShowLoginRewards();
  // The simulated advertisement.
  static void ShowWinAds();

  // The back key acts on what is on top: a back page drawn over the dialogs runs its way
  // out; else the top dialog closes unless it ignores the key; with neither it runs `action`.
  static void AndroidBack(const Action& action);
  // Called every frame by the pages that handle the back key: acts on a released back
  // key while `activty` is active. Once a back page took the key, the frame's other
  // listeners do not see it.
  static void BackListener(const ui::View& activty, const Action& action);
  // A page that stands over the screens outside the dialog stack (the ad layer's offers):
  // while it shows and nothing is drawn above it, the back key runs `wayOut`, which is
  // what its dismissing button does. The entry goes with the page.
  static void AddBackPage(const ui::View& page, Action wayOut);
  static void ExitGame();

  // Connects the login-reward offer of the daily refresh to its dialog. At start-up.
  static void ConnectProgression();
  // Opens the login-reward page as a dialog that ignores the back key.
  static void OpenLoginRewards();
};
