// The level-up dialog.
#include "progression/LevelUp.h"

#include <fmt/format.h>

#include "core/AdSeams.h"
#include "core/Configs.h"
#include "core/GM.h"
#include "core/Language.h"
#include "game2/G2BoardGenerator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "progression/OwnDialog.h"
#include "shell/DialogManager.h"

namespace {
constexpr int kGame2 = 2;
}  // namespace

std::string LevelUp::LevelText(int level) {
  const std::string word = Language::GetText(kLevelTextId);
  if (word.empty() || word.starts_with(Language::kMissingText)) return fmt::format(fmt::runtime(kLevelFormat), level);
  return fmt::format("{} {}", word, level);
}

void LevelUp::Start() {
  m_level = GM::GetInstance().lv;
  const int level = m_level;
  if (m_txt_lv_value) m_txt_lv_value->value = LevelText(level);
  if (const TPlayer* player = Configs::TPlayers.Find(level); player && m_txt_awards) {
    m_txt_awards->value = fmt::format("+{0}", player->Item);
  }
  Pulse();
}

void LevelUp::Pulse() {
  if (!m_img_cirlce || ui::Motion::Reduced()) return;
  ui::View& glow = m_img_cirlce->Owner();
  ui::NewSequence(&glow)
      .AppendCallback([&glow] {
        glow.SetScale(0.8f);
        glow.SetAlpha(1);
      })
      .Append(glow.DOFade(0, 1.0f))
      .Join(glow.DOScale(1.2f, 1.0f))
      .AppendInterval(1.0f)
      .SetLoops(ui::kEndless);
}

void LevelUp::Settle() {
  if (m_settled) return;
  m_settled = true;
  AdSeams::AddInterstitialWeight();
  // The diamonds this dialog showed: a second level gained meanwhile has its own dialog.
  const int level = m_level > 0 ? m_level : GM::GetInstance().lv;
  if (const TPlayer* player = Configs::TPlayers.Find(level)) GM::GetInstance().AddDiamond(player->Item, true);
  if (GM::GetInstance().m_gameId == kGame2) G2BoardGenerator::GetInstance().SetIsPuase(false);
}

void LevelUp::OnClickOK() {
  Settle();
  OwnDialog::Close(Owner());
}

// Closed another way while the game runs (the back key closes the top dialog): the same
// as OK, so the level's diamonds are paid and Game 2 is never left paused. Not when the
// whole screen is torn down at the end of a run (the modal stack goes first).
void LevelUp::OnDestroy() {
  if (DialogManager::Instance()) Settle();
}
