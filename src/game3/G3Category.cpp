// A category item of the dot-puzzle level selection.
#include "game3/G3Category.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/AudioManager.h"
#include "core/views/LanguageComponent.h"
#include "game3/G3MapData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "shell/ToastManager.h"

// Fills one category item and keeps its locked look in step with how it answers a tap. Init stores
// the level total before the label is written, because SetLabel reads that stored total. The lock
// state is set apart from Init, through SetIsUnLock, and OnClick reads it to choose between the
// category's handler and a toast.
void G3Category::Init(int id, int lv, int num, int maxnum, const std::string& desc) {
  m_id = id;
  m_fullNum = maxnum;
  SetImgStar(lv);
  SetLabel(num);
  SetDesc(desc);
  SetProgress(num, maxnum);
}

void G3Category::SetImgStar(int star) {
  if (!Img_Star || star < 0 || star > kMaxStars) return;
  constexpr int half = STAR_WIDTH / 2;
  for (int k = 1; k <= kMaxStars; ++k) {
    ui::View* image = Img_Star->Find("img_star_" + std::to_string(k));
    if (!image) continue;
    image->SetActive(k <= star);
    // The shown stars form a centred row. With 3 stars, half is 17 after integer division, so the
    // places are -34, 1 and 36.
    image->SetLocalPosition({static_cast<float>((k - 1) * STAR_WIDTH - (star - 1) * half), 0.0f});
  }
}

void G3Category::SetLabel(int num) {
  if (Label) Label->value = fmt::format("{0}/{1}", num, m_fullNum);
}

void G3Category::SetDesc(const std::string& lang) {
  if (Desc) Desc->SetText(lang);
}

void G3Category::SetIsUnLock(bool isUnlock) {
  m_isActivity = isUnlock;
  const size_t look = isUnlock ? 0 : 1;
  if (Img_bg && look < colors.size()) Img_bg->color = colors[look];
  if (Img_lock) Img_lock->SetActive(!isUnlock);
}

void G3Category::SetProgress(float perc) {
  if (Progress) Progress->fillAmount = std::clamp(perc, 0.0f, 1.0f);
}

// The casts keep the fraction: 3 of 10 gives 0.3, where integer division would give 0.
void G3Category::SetProgress(int k, int n) { SetProgress(n > 0 ? static_cast<float>(k) / static_cast<float>(n) : 0.0f); }

void G3Category::OnClick() {
  if (m_isActivity) {
    if (G3MapData* model = G3MapData::GetInstance()) model->DoClickLvHandler.Invoke(this);
  } else {
    ToastManager::Show(kLockedToast, true);
  }
  AudioManager::GetInstance().PlayEffect("sound_eff_button");
}
