// The stand-in host of Game 1: prop overlay, diamonds panel, back key and home.
#include "game1/Game1Host.h"

#include <string>

#include "core/views/LanguageComponent.h"
#include "game1/G1CashLayer.h"
#include "game1/Game1DataLoader.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "shell/Pause.h"
#include "shell/PropOverlay.h"
#include "shell/Utils.h"

// Ties Game 1 to the shell for as long as this component lives: prop selection, page buttons, the
// pause dialog's clear request and the back key. Awake subscribes and OnDestroy takes off the same
// callbacks, so the global handles keep no pointer to a destroyed host. Results go on to
// PropOverlay, G1CashLayer or Game1DataLoader; the host keeps no game state itself.
void Game1Host::Awake() {
  GlobalEventHandle::add_DoUseProps(Callback<bool, const GlobalEventHandle::ViewList&>(this, &Game1Host::OnDoUseProps));
  GlobalEventHandle::add_OnClickPageButtonHandle(Callback<const std::string&, int>(this, &Game1Host::OnClickPageButton));
  Pause::ClearDollarNumHandle.Remove(&Game1Host::ClearDollarNum);
  Pause::ClearDollarNumHandle.Add(&Game1Host::ClearDollarNum);
}

void Game1Host::OnDestroy() {
  GlobalEventHandle::remove_DoUseProps(Callback<bool, const GlobalEventHandle::ViewList&>(this, &Game1Host::OnDoUseProps));
  GlobalEventHandle::remove_OnClickPageButtonHandle(Callback<const std::string&, int>(this, &Game1Host::OnClickPageButton));
  Pause::ClearDollarNumHandle.Remove(&Game1Host::ClearDollarNum);
}

void Game1Host::ClearDollarNum() { G1CashLayer::Find().SetIsDollarNum(0); }

void Game1Host::Update(ui::Seconds) {
  Utils::BackListener(Owner(), [] { Game1DataLoader::GetInstance().OnClickReturnHandle(nullptr); });
}

void Game1Host::OnDoUseProps(bool isDel, const GlobalEventHandle::ViewList& objs) {
  // Without a dimmed layer the event is ignored.
  if (!panel_handle) return;
  PropOverlay::Apply(*panel_handle, isDel, objs);
  // The tip key is built from the current prop id, so the sender must set that id before it emits
  // the event.
  if (!isDel) PropOverlay::ShowTip(*panel_handle, PropOverlay::TipKey(1, Game1DataLoader::GetInstance().CurPropId()));
}

// Until the main menu exists there is no home to go to: a fresh game takes its place.
void Game1Host::OnClickPageButton(const std::string& name, int) {
  if (name == "main") Game1DataLoader::GetInstance().StartNewGame();
}

void Game1Host::OnClickCloseDontMoney() {
  if (dontMoney) dontMoney->SetActive(false);
}
