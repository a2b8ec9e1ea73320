// Lifting views into the prop layer and its pulsing tip.
#include "shell/PropOverlay.h"

#include <array>

#include "core/views/LanguageComponent.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"

namespace PropOverlay {
namespace {

constexpr const char* kTipsName = "txt_tips";
constexpr const char* kTipsPanelName = "tips_bg";
constexpr float kTipTextMargin = 20;  // the text's height below its panel's
constexpr std::array<const char*, 3> kGame1Tips = {"TXT_NO_50039", "TXT_NO_50040", "TXT_NO_50041"};
constexpr std::array<const char*, 3> kGame2Tips = {"TXT_NO_76005", "TXT_NO_76006", "TXT_NO_76007"};

}  // namespace

const char* TipKey(int gameId, int prop) {
  // Props count from 1, so this check must come before the cast: prop 0 would wrap to a huge
  // index.
  if (prop < 1 || prop > 3) return nullptr;
  const auto index = static_cast<size_t>(prop - 1);
  if (gameId == 1) return kGame1Tips[index];
  if (gameId == 2) return kGame2Tips[index];
  return nullptr;
}

TipPlace TipPlaceFor(int gameId) { return gameId == 2 ? kGame2Tip : kTopTip; }

// Only the height on screen and the panel's height change; x and width stay. A missing view is
// skipped. With kGame2Tip the panel becomes 116 high and the text 96, both centred at y -497.
void PlaceTip(ui::View& panel, TipPlace place) {
  if (ui::View* back = panel.Find(kTipsPanelName)) {
    back->SetLocalPosition({back->LocalPosition().x, place.y});
    back->SetSize({back->Size().x, place.height});
  }
  if (ui::View* tips = panel.Find(kTipsName)) {
    tips->SetLocalPosition({tips->LocalPosition().x, place.y});
    tips->SetSize({tips->Size().x, place.height - kTipTextMargin});
  }
}

void Apply(ui::View& panel, bool isDel, const GlobalEventHandle::ViewList& objs) {
  panel.SetAsLastSibling();
  panel.SetActive(!isDel);
  // Ending a selection ignores `objs` and moves no view back out of the layer.
  if (isDel) return;
  for (ui::View* view : objs) {
    if (view && view->Parent()) view->SetParent(panel, true);
  }
}

void ShowTip(ui::View& panel, const char* textKey) {
  ui::View* tips = panel.Find(kTipsName);
  if (!tips || !tips->GetText()) return;
  // A null key, as TipKey gives for an unknown game or prop, keeps the text already there.
  if (auto* language = tips->GetComponent<LanguageComponent>(); language && textKey) language->SetText(textKey);
  // Stopping the earlier pulse and restoring full alpha come before the reduced-motion return, so
  // a still tip is never left half faded.
  tips->DOKill();
  tips->SetAlpha(1.0f);
  if (ui::Motion::Reduced()) return;
  // One round lasts two seconds, down to half alpha and back, and repeats until the next DOKill.
  ui::NewSequence(tips).Append(tips->DOFade(0.5f, 1.0f)).Append(tips->DOFade(1.0f, 1.0f)).SetLoops(ui::kEndless);
}

}  // namespace PropOverlay
