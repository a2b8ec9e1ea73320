// The daily-task page: one row per task, rebound at the daily refresh; the rows'
// entrance and the back key.
#pragma once

#include <vector>

#include "platform/ui/Component.h"
#include "progression/RowEntrance.h"

class TaskItem;

class Task : public ui::Component {
 public:
  static constexpr const char* kPageName = "task";

  // Template fields.
  std::vector<TaskItem*> items;

  // The daily refresh: every row shows its wiped task.
  void Refresh();
  void OnClickReturn();
  void OnClickAds() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  RowEntrance m_entrance;
  bool m_listening = false;
};
