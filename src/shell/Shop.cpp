// The shop page: balance, the video offer and the way back.
#include "shell/Shop.h"

#include <spdlog/spdlog.h>

#include "core/ADType.h"
#include "core/AdSeams.h"
#include "core/AudioManager.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/views/LanguageComponent.h"
#include "core/views/OverlayNumber.h"
#include "game3/G3BoardGenerator.h"
#include "platform/ui/View.h"
#include "shell/GameList.h"
#include "shell/MainScene.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"

void Shop::OnEnable() {
  m_waiting = false;
  m_backToGame = GameUnderneath();
  ShowBackLabel();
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

bool Shop::GameUnderneath() {
  MainScene* menu = MainScene::Instance();
  GameList* list = menu ? menu->gameContral : nullptr;
  if (!list || !list->content || !list->content->ActiveSelf()) return false;
  const int game = GM::GetInstance().m_gameId;
  if (game == G3BoardGenerator::kGameId) return G3BoardGenerator::GetInstance().HasBoard();
  return game != 0;
}

void Shop::ShowBackLabel() {
  ui::View* button = Owner().Find("btn_back");
  if (auto* label = button ? button->GetComponent<LanguageComponent>() : nullptr) {
    label->SetText(m_backToGame ? kBackToLevelKey : kBackToMenuKey);
  }
}

// The menu's game page holds the game that opened the shop: showing that page again shows
// the game as it was left (its board, its lines, its time). A game that ended meanwhile
// leaves the cards there, as the menu shows them.
void Shop::OnClickBack() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }
