// The shop page: balance, the video offer and the way back.
#include "shell/Shop.h"

#include <spdlog/spdlog.h>

#include "core/ADType.h"
#include "core/AdSeams.h"
#include "core/AudioManager.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/views/OverlayNumber.h"
#include "game3/G3BoardGenerator.h"
#include "platform/ui/View.h"
#include "shell/GameList.h"
#include "shell/MainScene.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"

void Shop::OnEnable() {
  m_waiting = false;
  if (m_txt_diamond) m_txt_diamond->SetStartNumber(GM::GetInstance().diamond);
}

void Shop::Update(ui::Seconds) {
  if (m_txt_diamond && m_txt_diamond->Target() != GM::GetInstance().diamond) m_txt_diamond->setNum(GM::GetInstance().diamond);
  Utils::BackListener(Owner(), [this] { OnClickBack(); });
}

void Shop::OnClickVideo() {
  if (AudioManager::HasInstance()) AudioManager::GetInstance().PlayEffect("sound_eff_button");
  if (m_waiting) return;
  m_waiting = true;
  ui::ViewRef page = Owner().Ref();
  // LIVE: the shop pays its own reward (a COIN video would be paid by the advertising layer too).
  AdSeams::ShowRewardedVideo(ADType::LIVE, [page](bool completed) {
    ui::View* view = page.Live();
    Shop* shop = view ? view->GetComponent<Shop>() : nullptr;
    if (shop) shop->OnVideoDone(completed);
    else if (completed) GM::GetInstance().AddDiamond(kVideoDiamonds, true);
  });
}

void Shop::OnVideoDone(bool completed) {
  m_waiting = false;
  if (!completed) {
    ToastManager::Show("TXT_NO_78014", true);
    return;
  }
  spdlog::info("shop video: +{} diamonds", kVideoDiamonds);
  GM::GetInstance().AddDiamond(kVideoDiamonds, true);
}

void Shop::OnClickBack() {
  // A level left open under the shop ends as the pause's home ends it: the menu shows its
  // cards, not the board.
  MainScene* menu = MainScene::Instance();
  GameList* list = menu ? menu->gameContral : nullptr;
  if (list && list->content && list->content->ActiveSelf() && GM::GetInstance().m_gameId == G3BoardGenerator::kGameId &&
      G3BoardGenerator::GetInstance().HasBoard()) {
    G3BoardGenerator::GetInstance().LeaveLevelForMenu();
    list->HideTopBtn();
    return;
  }
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}
