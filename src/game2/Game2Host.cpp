// The stand-in host of Game 2: prop overlay, back key and home.
#include "game2/Game2Host.h"

#include <array>
#include <string>

#include "core/views/LanguageComponent.h"
#include "game2/G2BoardGenerator.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "shell/Utils.h"

namespace {
// The overlay's hint for props 1, 2 and 3.
constexpr std::array<const char*, 3> kPropTips = {"TXT_NO_76005", "TXT_NO_76006", "TXT_NO_76007"};
}  // namespace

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
  panel_handle->SetAsLastSibling();
  panel_handle->SetActive(!isDel);
  if (isDel) return;
  for (ui::View* view : objs) {
    if (view && view->Parent()) view->SetParent(*panel_handle, true);
  }
  ShowTips();
}

void Game2Host::ShowTips() {
  ui::View* tips = panel_handle->Find(kTipsName);
  if (!tips) return;
  const int prop = G2BoardGenerator::GetInstance().CurPropId();
  if (prop >= 1 && prop <= 3) {
    if (auto* language = tips->GetComponent<LanguageComponent>()) language->SetText(kPropTips[static_cast<size_t>(prop - 1)]);
  }
  tips->DOKill();
  tips->SetAlpha(1.0f);
  ui::NewSequence(tips).Append(tips->DOFade(0.5f, 1.0f)).Append(tips->DOFade(1.0f, 1.0f)).SetLoops(ui::kEndless);
}

// Until the main menu exists there is no home to go to: a fresh game takes its place.
void Game2Host::OnClickPageButton(const std::string& name, int) {
  if (name == "main") G2BoardGenerator::GetInstance().StartNewGame();
}
