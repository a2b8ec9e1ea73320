// The continue offer: countdown, continue, coins and decline, and the way to the result screen.
#include "game1/Finish.h"

#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "core/AdSeams.h"
#include "core/GM.h"
#include "game1/G1Analytics.h"
#include "game1/G1Block.h"
#include "game1/G1UIManager.h"
#include "game1/Game1DataLoader.h"
#include "game2/G2BoardGenerator.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Template.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "shell/ToastManager.h"

namespace {
// Runs the offer to continue after a lost game. Load fills in the game and number, and Start
// begins the countdown. From there the rewarded video or the coins lead to Continue, while a
// decline or an expired countdown leads to ShowFinish. Both ends set m_finished, which the
// handlers check first, so a late tap or callback cannot add a second outcome.
constexpr const char* kNotEnoughDiamonds = "TXT_NO_50001";
}

void Finish::Load(int gameId, int number) {
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(0);
  gm.SaveScore(gameId, 0);
  m_gameID = gameId;
  m_number = number;
  const bool game1 = gameId == 1;
  if (m_g00101) {
    m_g00101->Owner().SetActive(game1);
    if (game1) m_g00101->setNum(number);
  }
  if (m_g00201) {
    m_g00201->SetActive(!game1);
    // The hook draws the number as a Game 2 cell; without it the number goes into the text child,
    // if there is one.
    if (!game1 && ShowGame2Number) {
      ShowGame2Number(*m_g00201, number);
    } else if (ui::View* label = m_g00201->FindInDescendants("txt_number"); label && label->GetText() && !game1) {
      label->GetText()->value = std::to_string(number);
    }
  }
}

void Finish::Start() {
  GM& gm = GM::GetInstance();
  // ShowFinish sets m_finished, so although the rest of Start still runs, the countdown started
  // below ends in OnClickAgain without effect.
  if (gm.DieThree() == kContinuesInARow) ShowFinish();
  if (m_btn_continue) m_btn_continue->SetActive(false);
  if (m_btn_coins) m_btn_coins->SetActive(false);
  if (m_progress) {
    m_progress->fillAmount = 1.0f;
    // The ease has to be linear: ResumeCountdown reads the time left from fillAmount, which holds
    // only while the bar empties at a constant rate.
    m_progress->DOFillAmount(0.0f, kCountdownSeconds).SetEase(ui::Ease::Linear).OnComplete([this] { OnClickAgain(); });
  }
  // Any other type leaves both buttons hidden.
  ui::View* offered = m_type == 1 ? m_btn_continue : m_type == 2 ? m_btn_coins : nullptr;
  if (offered) {
    offered->SetActive(true);
    if (!ui::Motion::Reduced()) offered->DOScale(1.1f, 1.0f).SetLoops(ui::kEndless, ui::LoopType::Yoyo);
  }
  if (m_btn_no) {
    m_btn_no->SetScale(0.0f);
    m_btn_no->DOScale(1.0f, 0.2f).SetDelay(2.0f);
  }
  gm.SetFirstFinishGame();
}

// The continue is a rewarded video: the countdown holds while it plays, goes on when it is
// closed early, and the continue is granted when it ran to its reward.
void Finish::OnClickAds() {
  if (m_finished || m_watching) return;
  m_watching = true;
  // Stopping the tween leaves fillAmount where it stands, and ResumeCountdown picks up from there.
  if (m_progress) m_progress->Owner().DOKill();
  // The view may be gone by the time the video ends; the callback checks this reference before it
  // touches any member.
  ui::ViewRef self = Owner().Ref();
  AdSeams::ShowRewardedVideo(ADType::LIVE, [this, self](bool completed) {
    if (!self.Live()) return;
    m_watching = false;
    if (completed) {
      GrantContinue();
    } else {
      ResumeCountdown();
    }
  });
}

void Finish::ResumeCountdown() {
  if (m_finished || !m_progress) return;
  // A bar stopped at 0.4 gives 0.4 x 10 = 4 seconds more.
  const float left = m_progress->fillAmount * kCountdownSeconds;
  m_progress->DOFillAmount(0.0f, left).SetEase(ui::Ease::Linear).OnComplete([this] { OnClickAgain(); });
}

void Finish::GrantContinue() {
  if (m_finished) return;
  GM& gm = GM::GetInstance();
  // Counts 1, 2, 3 over successive videos; at 3 the next offer ends in Start. Continues paid with
  // coins do not pass here and leave the count alone.
  gm.SetDieThree(gm.DieThree() == kContinuesInARow ? 0 : gm.DieThree() + 1);
  G1Analytics::SendEvent("enter-resurrection");
  Continue();
}

void Finish::OnClickCoin() {
  if (m_finished) return;
  GM& gm = GM::GetInstance();
  if (gm.diamond < kCoinPrice) {
    ToastManager::Show(kNotEnoughDiamonds, true);
    return;
  }
  gm.ConsumeGEM(kCoinPrice);
  Continue();
}

void Finish::Continue() {
  m_finished = true;
  if (m_progress) m_progress->Owner().DOKill();
  GM& gm = GM::GetInstance();
  if (m_gameID == 2) {
    // Load reset the saved game id to 0; going on with the game puts it back.
    gm.SetSavedGameID(2);
    DialogManager::GetInstance().Close();
    G2BoardGenerator::GetInstance().DoVedioRefresh.Invoke();
    return;
  }
  gm.SetSavedGameID(1);
  Game1DataLoader& model = Game1DataLoader::GetInstance();
  model.FillLife(false);
  model.DoFillLife();
  DialogManager::GetInstance().Close();
}

void Finish::OnClickAgain() {
  if (m_finished || m_watching) return;
  ShowFinish();
}

void Finish::ShowFinish() {
  if (m_finished) return;
  m_finished = true;
  if (m_progress) m_progress->Owner().DOKill();
  // The id is copied and OpenResult is static, so the callback needs nothing from this component
  // once the dialog has closed.
  const int gameId = m_gameID;
  DialogManager::GetInstance().Close([gameId] { OpenResult(gameId); });
}

void Finish::OpenResult(int gameId) {
  // Every game's result screen counts as an ended game.
  G1Analytics::SendEvent("end-game");
  if (gameId == 2) {
    if (!ui::Template::Exists(kGame2Result)) {
      spdlog::info("Game 2's result screen is not part of this build yet");
      return;
    }
    std::unique_ptr<ui::View> result = ui::Template::Instantiate(kGame2Result);
    if (LoadGame2Result) LoadGame2Result(*result);
    DialogManager::GetInstance().show(std::move(result), true);
    return;
  }
  std::unique_ptr<ui::View> result = ui::Template::Instantiate(kGame1Result);
  const Game1DataLoader& model = Game1DataLoader::GetInstance();
  // The scores are loaded before the dialog manager takes ownership of the view.
  if (auto* screen = result->GetComponent<G1UIManager>()) screen->Load(model.Score(), model.MaxScore());
  DialogManager::GetInstance().show(std::move(result), true);
}
