// The stand-in host of Game 2: prop overlay, back key and home.
#include "game2/Game2Host.h"

#include <array>
#include <string>

#include "core/views/LanguageComponent.h"
#include "game2/G2BoardGenerator.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "shell/PropOverlay.h"
#include "shell/Utils.h"

void Game2Host::Awake() {
  GlobalEventHandle::add_DoUseProps(Callback<bool, const GlobalEventHandle::ViewList&>(this, &Game2Host::OnDoUseProps));
  GlobalEventHandle::add_OnClickPageButtonHandle(Callback<const std::string&, int>(this, &Game2Host::OnClickPageButton));
}

void Game2Host::OnDestroy() {
  GlobalEventHandle::remove_DoUseProps(Callback<bool, const GlobalEventHandle::ViewList&>(this, &Game2Host::OnDoUseProps));
  GlobalEventHandle::remove_OnClickPageButtonHandle(Callback<const std::string&, int>(this, &Game2Host::OnClickPageButton));
}

void Game2Host::Update(ui::Seconds) {
  Utils::BackListener(Owner(), [] { G2BoardGenerator::GetInstance().OnClickReturnHandle(nullptr); });
}

void Game2Host::OnDoUseProps(bool isDel, const GlobalEventHandle::ViewList& objs) {
  if (!panel_handle) return;
  PropOverlay::Apply(*panel_handle, isDel, objs);
  if (!isDel) PropOverlay::ShowTip(*panel_handle, PropOverlay::TipKey(2, G2BoardGenerator::GetInstance().CurPropId()));
}

// Until the main menu exists there is no home to go to: a fresh game takes its place.
void Game2Host::OnClickPageButton(const std::string& name, int) {
  if (name == "main") G2BoardGenerator::GetInstance().StartNewGame();
}
