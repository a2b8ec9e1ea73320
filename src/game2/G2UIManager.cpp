// Game 2's result view and its buttons.
#include "game2/G2UIManager.h"

#include <spdlog/spdlog.h>

#include "core/AudioManager.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/views/LanguageComponent.h"
#include "core/views/OverlayNumber.h"
#include "game2/G2BoardGenerator.h"
#include "platform/Settings.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"

// Fills the result view and clears what is left of the finished game. Start zeroes the saved game
// id, the saved score and the finish count, then PlayTips starts two endless loops, the ring's
// pulse and the change of tips, which ShowTip keeps on the same entry through m_tip. Load brings
// the scores in separately. Play again and home both prepare the next state before they close the
// dialog.
void G2UIManager::Start() {
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(0);
  gm.SaveScore(gameID, 0);
  G2BoardGenerator::GetInstance().SetFinishCount(0);
  AudioManager::GetInstance().PlayEffect("sound_eff_victory");
  PlayTips();
}

void G2UIManager::OnDestroy() {
  // The pulse repeats endlessly and runs on the ring, so it is ended here.
  if (m_img_circle) m_img_circle->DOKill();
}

void G2UIManager::Load(long long score, long long maxScore) {
  if (m_txt_score_value) m_txt_score_value->value = OverlayNumber::ScoreText(score);
  if (m_txt_record_value) m_txt_record_value->value = OverlayNumber::ScoreText(maxScore);
}

void G2UIManager::OnClickAgain() {
  // Start set the saved id to 0, so a replay has to put this game's id back.
  GM::GetInstance().SetSavedGameID(gameID);
  G2BoardGenerator::GetInstance().StartNewGame();
  DialogManager::GetInstance().Close();
}

void G2UIManager::OnClickHome() {
  GM& gm = GM::GetInstance();
  G2BoardGenerator::GetInstance().SetScore(0);
  gm.SaveScore(gameID, 0);
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  DialogManager::GetInstance().Close();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

std::string G2UIManager::RateUrl(const std::string& storeUrl, const std::string& package) {
  if (storeUrl.empty()) return {};
  const bool hasQuery = storeUrl.find('?') != std::string::npos;
  const char last = storeUrl.back();
  // "shop" becomes "shop?id=p" and "shop?a=1" becomes "shop?a=1&id=p", while "shop?" already ends
  // in a joint and gets none.
  const std::string joint = !hasQuery ? "?" : (last == '?' || last == '&') ? "" : "&";
  return storeUrl + joint + "id=" + package;
}

void G2UIManager::OnClickRate() {
  const std::string url = RateUrl(platform::Settings::GetString(kStoreUrlSetting),
                                  platform::Settings::GetString(kPackageSetting, kDefaultPackage));
  if (OpenUrlHandle) {
    OpenUrlHandle(url);
    return;
  }
  spdlog::info("rate: the store page {} would open here", url);
}

void G2UIManager::PlayTips() {
  if (m_img_circle) {
    ui::View& ring = *m_img_circle;
    ring.SetActive(true);
    ring.DOKill();
    const bool still = ui::Motion::Reduced();
    // The pulse starts at 0.3, the value each round ends on, so the repeat shows no jump; with
    // reduced motion the ring stays fully visible.
    ring.SetAlpha(still ? 1.0f : 0.3f);
    if (!still) {
      ui::NewSequence(&ring)
          .Append(ring.DOFade(1.0f, kRingPulseSeconds))
          .Append(ring.DOFade(0.3f, kRingPulseSeconds))
          .SetLoops(ui::kEndless);
    }
  }
  // Three places and five texts give three tips. A count of zero has to leave here, because the
  // loop below divides by it.
  const size_t count = std::min(m_tips_component.size(), m_tips_content.size());
  if (count == 0 || !m_txt_tips) return;
  m_tip = 0;
  ShowTip(0);
  // The loop lives on the tips text, so it ends with the view.
  ui::NewSequence(m_txt_tips)
      .AppendInterval(kTipSeconds)
      .AppendCallback([this, count] {
        m_tip = static_cast<int>((static_cast<size_t>(m_tip) + 1) % count);
        ShowTip(static_cast<size_t>(m_tip));
      })
      .SetLoops(ui::kEndless);
}

void G2UIManager::ShowTip(size_t i) {
  if (i >= m_tips_component.size() || i >= m_tips_content.size()) return;
  if (m_img_circle && m_tips_component[i]) {
    m_img_circle->SetLocalPosition(m_tips_component[i]->LocalPosition());
    // The margin is added once per axis: a 100 by 50 button gets a 120 by 70 ring.
    m_img_circle->SetSize(m_tips_component[i]->Size() + ui::Vec2{kRingMargin, kRingMargin});
  }
  if (!m_txt_tips) return;
  if (auto* language = m_txt_tips->GetComponent<LanguageComponent>()) language->SetText(m_tips_content[i]);
}
