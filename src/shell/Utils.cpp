// The dialog entry points, the back key and quitting.
#include "shell/Utils.h"

#include <spdlog/spdlog.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "progression/LoginRewards.h"
#include "shell/DialogManager.h"
#include "shell/Pause.h"

namespace {

constexpr const char* kConfirm = "Prefabs/confirm";
constexpr const char* kVideoConfirm = "Prefabs/confirm02";
constexpr const char* kPause = "Prefabs/pause";
constexpr const char* kLoginRewards = "Prefabs/activity";
constexpr const char* kWinAds = "Prefabs/ADSimulator";

// Builds a dialog template whose root carries a T, and opens it.
template <typename T>
T& OpenDialog(const char* path, bool isIgnoreBack) {
  // The view is built on its own and checked before DialogManager takes it over, so a template
  // without a T on its root throws with nothing shown. After the move the returned reference
  // points into a view that DialogManager owns; callers set it up at once.
  std::unique_ptr<ui::View> view = ui::Template::Instantiate(path);
  T* component = view->GetComponent<T>();
  if (!component) throw platform::ResourceError(std::string("template ") + path + " has no dialog component on its root");
  DialogManager::GetInstance().show(std::move(view), isIgnoreBack);
  return *component;
}

// Opens a template that a later part of the game ships; until then one log line.
void OpenIfShipped(const char* path, bool isIgnoreBack) {
  if (!ui::Template::Exists(path)) {
    spdlog::info("dialog {} is not part of this build yet", path);
    return;
  }
  DialogManager::GetInstance().Show(path, isIgnoreBack);
}

}  // namespace

Confirm& Utils::ShowConfirm(Action confirmCallFunc, const std::string& text, bool /*isID*/) {
  Confirm& confirm = OpenDialog<Confirm>(kConfirm, false);
  confirm.SetType(ConfirmType::OK);
  confirm.SetText(text, true);
  confirm.SetCallFunc(std::move(confirmCallFunc), nullptr);
  return confirm;
}

Confirm& Utils::ShowConfirmOrCancel(Action confirmCallFunc, Action cancelConfirm, const std::string& text, bool /*isID*/) {
  // There is no SetType call here, unlike in ShowConfirm: the dialog keeps the type it was opened
  // with.
  Confirm& confirm = OpenDialog<Confirm>(kConfirm, false);
  confirm.SetText(text, true);
  confirm.SetCallFunc(std::move(confirmCallFunc), std::move(cancelConfirm));
  return confirm;
}

Confirm& Utils::ShowVideoConfirm(int value, const std::string& txtID, ConfirmType type) {
  Confirm& confirm = OpenDialog<Confirm>(kVideoConfirm, false);
  confirm.SetText(txtID, true);
  confirm.SetValue(value);
  confirm.SetType(type);
  // The caller gets no callback of its own: the confirm action is an empty function, and what the
  // dialog grants rests on the value and type set above.
  confirm.SetCallFunc([] {}, nullptr);
  return confirm;
}

Pause& Utils::ShowPause(long long score, Action homeCallFunc, Action refreshCallFunc, Action continueCallFunc) {
  Pause& pause = OpenDialog<Pause>(kPause, false);
  pause.OnClickHomeHandle = std::move(homeCallFunc);
  pause.OnClickRefreshHandle = std::move(refreshCallFunc);
  pause.OnClickContinueHandle = std::move(continueCallFunc);
  pause.SetScore(score);
  return pause;
}

// This only asks for the offer. The page itself is opened by OpenLoginRewards, which
// ConnectProgression hooks to LoginRewards::OpenDialogHandle.
void Utils::ShowLoginRewards() { LoginRewards::Show(); }

void Utils::OpenLoginRewards() { OpenIfShipped(kLoginRewards, true); }

void Utils::ConnectProgression() {
  // Removing first keeps a single connection however often this runs; a second Add alone could
  // open the page twice for one offer.
  LoginRewards::OpenDialogHandle.Remove(&Utils::OpenLoginRewards);
  LoginRewards::OpenDialogHandle.Add(&Utils::OpenLoginRewards);
}

void Utils::ShowWinAds() { OpenIfShipped(kWinAds, false); }

void Utils::AndroidBack(const Action& action) {
  DialogManager* dialogs = DialogManager::Instance();
  // An open dialog uses up the key even when it ignores it, so the page's action does not run
  // underneath. With the login rewards on top, for example, a back press neither closes them nor
  // leaves the page behind.
  if (dialogs && dialogs->IsShow()) {
    if (!dialogs->isIgnoreBack()) dialogs->Close();
    return;
  }
  if (action) action();
}

void Utils::BackListener(const ui::View& activty, const Action& action) {
  // Pages poll this every frame, so a page that is hidden, itself or through a parent, has to drop
  // out before the key is looked at; otherwise it would answer a press meant for the visible one.
  if (!activty.ActiveInHierarchy()) return;
  if (!ui::Canvas::Current().GetInput().BackReleased()) return;
  AndroidBack(action);
}

void Utils::ExitGame() {
  spdlog::info("exit game");
  ExitGameHandle.Invoke();
}
