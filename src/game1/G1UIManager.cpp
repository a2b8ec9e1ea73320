// Game 1's result screen and its four buttons.
#include "game1/G1UIManager.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/Language.h"
#include "game1/Game1DataLoader.h"
#include "core/views/OverlayNumber.h"
#include "platform/KeyValueStore.h"
#include "platform/Settings.h"
#include "platform/WebAddress.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "shell/Pause.h"
#include "shell/ToastManager.h"

namespace {
constexpr const char* kNotEnoughDiamonds = "TXT_NO_50001";
constexpr int kMaxDoublings = 30;  // past this the price stays where it is

Pause* FindPause(const ui::View& screen) {
  ui::View* named = screen.FindInDescendants("pause");
  if (!named || !named->ActiveInHierarchy()) named = ui::Canvas::Current().FindNamed("pause");
  return named && named->ActiveInHierarchy() ? named->GetComponent<Pause>() : nullptr;
}
}  // namespace

void G1UIManager::Load(long long score, long long maxScore) {
  m_score = score;
  if (m_txt_score_value) m_txt_score_value->value = OverlayNumber::ScoreText(score);
  if (m_txt_record_value) m_txt_record_value->value = OverlayNumber::ScoreText(maxScore);
}

double G1UIManager::ContinuePrice(int consumeCount) {
  const int doublings = consumeCount < 0 ? 0 : (consumeCount > kMaxDoublings ? kMaxDoublings : consumeCount);
  return Constant::CONSATNT_CONSUME_BASE * std::pow(2.0, doublings);
}

void G1UIManager::Start() {
  m_pause = FindPause(Owner());
  GM& gm = GM::GetInstance();
  m_needGEM = ContinuePrice(gm.ConsumeCount());
  if (m_txt_needGEM) m_txt_needGEM->value = OverlayNumber::ScoreText(static_cast<long long>(m_needGEM));
  gm.SetSavedGameID(0);
  gm.SaveScore(1, 0);
  Game1DataLoader::GetInstance().SetFinishCount(0);
  AudioManager::GetInstance().PlayEffect("sound_eff_victory");
}

void G1UIManager::OnClickDiamond() {
  GM& gm = GM::GetInstance();
  if (gm.diamond < m_needGEM) {
    ToastManager::Show(kNotEnoughDiamonds, true);
    return;
  }
  gm.SetSavedGameID(1);
  gm.ConsumeGEM(static_cast<int>(m_needGEM));
  gm.AddConsumeCount();
  Game1DataLoader& model = Game1DataLoader::GetInstance();
  model.FillLife(false);
  model.DoFillLife();
  DialogManager::GetInstance().Close();
}

// Leaving a finished game, like the pause dialog's home and restart, clears the cash
// layer's running-score flag: the old board's cells must not pay as the next board replaces them.
void G1UIManager::ResetGame() {
  Pause::ClearDollarNumHandle.Invoke();
  GM& gm = GM::GetInstance();
  gm.SaveScore(1, 0);
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  Game1DataLoader::GetInstance().SetScore(0);
}

void G1UIManager::OnClickHome() {
  ResetGame();
  DialogManager::GetInstance().Close();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void G1UIManager::OnClickAgain() {
  ResetGame();
  if (m_pause) {
    m_pause->OnClickRefresh();
  } else {
    DialogManager::GetInstance().Close();
  }
  Game1DataLoader::GetInstance().StartNewGame();
  DialogManager::GetInstance().Close();
  ResetLevel();
  GM::GetInstance().SetDieThree(0);
}

// Play again starts the player over at level 1.
void G1UIManager::ResetLevel() {
  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  store.SetInt(Constant::LOCAL_DATA_EXP, 0);
  store.SetInt(Constant::LOCAL_DATA_LEVEL, 1);
  GM& gm = GM::GetInstance();
  gm.lv = 1;
  gm.exp = 1;
  gm.AddExp(10);
}

std::string G1UIManager::ShareText(long long score, const std::string& url) {
  std::string text = Language::GetText(kShareText);
  const auto put = [&text](std::string_view mark, const std::string& value) {
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  };
  put("{0}", OverlayNumber::ScoreText(score));
  put("{1}", url);
  return text;
}

// On the desktop a share is a text on the clipboard, said so by a toast; the store page
// opens as well only when the setting holds a real address (not the shipped placeholder).
void G1UIManager::OnClickShare() {
  const std::string url = platform::Settings::GetString(kStoreUrlSetting);
  if (CopyTextHandle && CopyTextHandle(ShareText(m_score, url))) ToastManager::Show(kShareCopied, true);
  if (!platform::IsRealWebAddress(url)) {
    spdlog::info("share: the store address is a placeholder; not opened");
    return;
  }
  if (OpenUrlHandle) OpenUrlHandle(url);
}
