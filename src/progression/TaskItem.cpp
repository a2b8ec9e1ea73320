// A daily-task row: binding its task and claiming it.
#include "progression/TaskItem.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/Configs.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/Language.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/AchiveItem.h"
#include "progression/TaskData.h"
#include "shell/ToastManager.h"

namespace {
// Shows one daily task from TaskData and its table row, and answers the row's button. Binding runs
// on enable, in Start and when the refresh event names this id. A claim has to succeed in TaskData
// before the diamonds are added.
Callback<int> RefreshListener(TaskItem* item) { return Callback<int>(item, &TaskItem::DoRefresh); }
}  // namespace

bool TaskItem::Configured() const { return id != 0 && Configs::TTasks.Find(id) != nullptr; }

void TaskItem::OnEnable() { BindDataToUI(); }

void TaskItem::Start() {
  BindDataToUI();
  GlobalEventHandle::OnRefreshTaskHandle.Add(RefreshListener(this));
  m_listening = true;
}

void TaskItem::OnDestroy() {
  if (m_listening) GlobalEventHandle::OnRefreshTaskHandle.Remove(RefreshListener(this));
  m_listening = false;
}

void TaskItem::DoRefresh(int taskId) {
  if (taskId == id) BindDataToUI();
}

void TaskItem::BindDataToUI() {
  if (!Configured()) return;
  const LocalData e = TaskData::GetInstance().Get(id);
  const TTask& t = *Configs::TTasks.Find(id);
  if (txt_awards) txt_awards->value = std::to_string(t.Item);
  if (txt_desc) txt_desc->value = Language::GetText(t.Desc);
  // The shown value stops at the target: 7 of 5 reads "5/5", while the store keeps 7.
  if (txt_progress) txt_progress->value = std::to_string(std::min(e.value, t.Value)) + "/" + std::to_string(t.Value);
  if (img_pregress) img_pregress->fillAmount = AchiveItem::Fill(e.value, t.Value);
}

void TaskItem::OnClickButton() {
  if (!Configured()) return;
  const LocalData e = TaskData::GetInstance().Get(id);
  if (e.status == TaskData::TASK_STATUS_RECEIVED) {
    ToastManager::Show(kToastClaimed, true);
    return;
  }
  if (e.status == TaskData::TASK_STATUS_FINISHED) {
    AudioManager::GetInstance().PlayEffect(kClaimSound);
    // Finish sets the task to RECEIVED before the reward is paid, so another press gets the toast
    // instead of a second reward.
    if (TaskData::GetInstance().Finish(id)) {
      GM::GetInstance().AddDiamond(Configs::TTasks.Find(id)->Item, true);
      BindDataToUI();
      return;
    }
  }
  // The copy `e` predates the claim, so a finished task whose claim was refused arrives here too,
  // along with an unfinished one.
  if (e.status == TaskData::TASK_STATUS_FINISHED || e.status == TaskData::TASK_STATUS_FINISHING) {
    GlobalEventHandle::EmitDoClickBottom();
  }
}
