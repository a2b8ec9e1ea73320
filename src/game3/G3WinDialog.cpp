// The win dialog of the dot puzzles: award, tip, next, next with diamonds, and home.
#include "game3/G3WinDialog.h"

#include <spdlog/spdlog.h>

#include "core/AnalyticsSink.h"
#include "core/AudioManager.h"
#include "core/Configs.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/views/LanguageComponent.h"
#include "game3/G3BoardGenerator.h"
#include "game3/G3BoardManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"

namespace {
constexpr const char* kAwardPanel = "panel_award";
constexpr const char* kLevelListPage = "G003";
}  // namespace

void G3WinDialog::Load(int score, int next, int lv, int award, int exp) {
  m_level = score;
  m_next = next;
  m_lv = lv;
  m_award = award;
  m_exp = exp;
  if (m_txt_coin) m_txt_coin->value = "+ " + std::to_string(award);
  GM::GetInstance().SetFirstFinishGame();
  // A won level is the end of a game, as every game's result screen reports it.
  AnalyticsSink::Current().SendEvent("end-game", "end-game");
  // One of the tips, by the level, so that it changes from win to win.
  if (m_txt_tips && !m_tips_content.empty()) {
    const size_t tip = static_cast<size_t>(score < 0 ? -score : score) % m_tips_content.size();
    if (auto* language = m_txt_tips->Owner().GetComponent<LanguageComponent>()) language->SetText(m_tips_content[tip]);
  }
}

void G3WinDialog::IsShowAward(bool flag) {
  isShowAward = flag;
  if (ui::View* panel = Owner().Find(kAwardPanel)) panel->SetActive(flag);
}

void G3WinDialog::GrantAward() {
  if (m_granted) return;
  m_granted = true;
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(0);
  if (!isShowAward) return;
  gm.AddDiamond(m_award, true);
  gm.AddExp(m_exp);
}

void G3WinDialog::Start() { AudioManager::GetInstance().PlayEffect("sound_eff_popup"); }

void G3WinDialog::OnDestroy() {
  if (m_img_circle) m_img_circle->Owner().DOKill();
}

bool G3WinDialog::HasNextLevel() const { return m_next != m_level && Configs::TG00301.Find(m_next) != nullptr; }

void G3WinDialog::GoNext() {
  GM::GetInstance().SetSavedGameID(gameID);
  G3BoardGenerator::GetInstance().DestroyMap();
  GlobalEventHandle::EmitDoRefreshCheckPoint(m_lv);
  AudioManager::GetInstance().PlayEffect("sound_eff_button");
  DialogManager::GetInstance().Close();
  if (!HasNextLevel()) {
    // The last level: nothing new to play, so the level list rather than the solved board.
    spdlog::info("Game 3 level {} is the last one; back to the level list", m_level);
    GM::GetInstance().SetSavedGameID(0);
    GlobalEventHandle::EmitClickPageButtonHandle(kLevelListPage, 0);
    return;
  }
  G3BoardManager::StartLevel(m_next);
}

void G3WinDialog::OnClickNext() {
  if (m_clicked) return;
  m_clicked = true;
  GoNext();
}

void G3WinDialog::OnClickAgain() {
  if (m_clicked) return;
  m_clicked = true;
  GM::GetInstance().AddDiamond(kAgainDiamonds, true);
  GlobalEventHandle::EmitDoRefreshCheckPoint(m_lv);
  GoNext();
}

void G3WinDialog::OnClickHome() {
  if (m_clicked) return;
  m_clicked = true;
  G3BoardGenerator::GetInstance().DestroyMap();
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
  GlobalEventHandle::EmitDoRefreshCheckPoint(m_lv);
  AudioManager::GetInstance().PlayEffect("sound_eff_button");
  DialogManager::GetInstance().Close();
}
