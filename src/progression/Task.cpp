// The daily-task page.
#include "progression/Task.h"

#include "core/GlobalEventHandle.h"
#include "platform/ui/View.h"
#include "progression/GlobalTimer.h"
#include "progression/TaskItem.h"
#include "shell/Utils.h"

namespace {
// Rebinds the task rows whenever the timer's refresh handle fires, from Start until OnDestroy.
// Awake hands the row views to the entrance, which OnEnable then plays. Add and Remove are both
// given the same page-and-method pair.
Callback<> RefreshListener(Task* page) { return Callback<>(page, &Task::Refresh); }
}  // namespace

void Task::Awake() {
  std::vector<ui::View*> rows;
  for (TaskItem* item : items) {
    if (item) rows.push_back(&item->Owner());
  }
  m_entrance.Remember(rows);
}

void Task::OnEnable() { m_entrance.Play(Owner()); }

void Task::Start() {
  GlobalTimer::GetInstance().RefreshHandle.Add(RefreshListener(this));
  m_listening = true;
}

void Task::OnDestroy() {
  // A page destroyed before Start added no listener, so the flag skips the removal.
  if (m_listening) GlobalTimer::GetInstance().RefreshHandle.Remove(RefreshListener(this));
  m_listening = false;
}

void Task::Update(ui::Seconds /*frameTime*/) { Utils::BackListener(Owner(), [this] { OnClickReturn(); }); }

void Task::Refresh() {
  for (TaskItem* item : items) {
    if (item) item->BindDataToUI();
  }
}

void Task::OnClickReturn() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }
