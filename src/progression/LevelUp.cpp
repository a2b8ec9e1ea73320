// The level-up dialog.
#include "progression/LevelUp.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/AdSeams.h"
#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/Language.h"
#include "core/StoredText.h"
#include "platform/KeyValueStore.h"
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

std::vector<int> LevelUp::UnpaidLevels() {
  const std::string text = platform::KeyValueStore::Current().GetString(kUnpaidKey, "");
  std::vector<int> levels;
  if (text.empty()) return levels;
  for (std::string_view part : StoredText::Split(text)) {
    const std::optional<int> level = StoredText::ParseInt(part);
    const bool valid = level && *level >= 1 && *level <= Constant::CONSTANT_MAXLV &&
                       std::find(levels.begin(), levels.end(), *level) == levels.end() && levels.size() < kMaxUnpaid;
    if (!valid) {
      StoredText::ReportDamaged(kUnpaidKey, text, "");
      return {};
    }
    levels.push_back(*level);
  }
  return levels;
}

void LevelUp::SetUnpaid(const std::vector<int>& levels) {
  platform::KeyValueStore::Current().SetString(kUnpaidKey, StoredText::JoinInts(levels));
}

void LevelUp::Start() {
  if (!s_announced.empty()) {
    m_level = s_announced.front();
    s_announced.pop_front();
  } else {
    m_level = GM::GetInstance().lv;
  }
  std::vector<int> unpaid = UnpaidLevels();
  if (std::find(unpaid.begin(), unpaid.end(), m_level) == unpaid.end() && unpaid.size() < kMaxUnpaid) {
    unpaid.push_back(m_level);
    SetUnpaid(unpaid);
  }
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
  std::vector<int> unpaid = UnpaidLevels();
  if (const auto it = std::find(unpaid.begin(), unpaid.end(), level); it != unpaid.end()) {
    unpaid.erase(it);
    SetUnpaid(unpaid);
  }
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
