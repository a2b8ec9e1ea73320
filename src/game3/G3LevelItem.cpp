// A level item of a dot-puzzle category's grid.
#include "game3/G3LevelItem.h"

#include "core/AudioManager.h"
#include "game3/G3MapData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

// Keeps a level item's number, colour and marks in step with two flags, playable and done. The
// setters store their value and then redraw through UpdateUI, so they may be called in either
// order; Init leaves both flags as they were.
void G3LevelItem::UpdateUI() {
  if (m_text) m_text->value = std::to_string(number);
  // Locked wins over done: a won level that is locked takes colour 1 and shows no done mark.
  const size_t look = !activity ? 1 : (done ? 2 : 0);
  if (m_image && look < m_colors.size()) m_image->color = m_colors[look];
  if (m_done) m_done->SetActive(activity && done);
  if (m_lock) m_lock->SetActive(!activity);
  if (m_text) m_text->Owner().SetActive(activity);
}

void G3LevelItem::Init(int num, int idx, const std::string& levelKey) {
  number = num;
  index = idx;
  key = levelKey;
  UpdateUI();
}

void G3LevelItem::SetNumber(int num) {
  number = num;
  UpdateUI();
}

void G3LevelItem::SetCheckpointStatus(bool isActivity) {
  activity = isActivity;
  UpdateUI();
}

void G3LevelItem::SetDone(bool isDone) {
  done = isDone;
  UpdateUI();
}

void G3LevelItem::OnClick() {
  if (!activity) return;
  AudioManager::GetInstance().PlayEffect("sound_eff_button");
  if (G3MapData* model = G3MapData::GetInstance()) model->DoClickCheckPointHandler.Invoke(this);
}
