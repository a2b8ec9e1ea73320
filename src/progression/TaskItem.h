// One row of the daily-task page: a task's progress today, its reward, and the claim.
#pragma once

#include "core/Callback.h"
#include "platform/ui/Component.h"

namespace ui {
class Image;
class Text;
}

class TaskItem : public ui::Component {
 public:
  static constexpr const char* kToastClaimed = "TXT_NO_50006";
  static constexpr const char* kClaimSound = "sound_eff_task";

  // Template fields.
  int id = 0;  // the task id; 0 is an empty row
  ui::Image* img_pregress = nullptr;
  ui::Text* txt_desc = nullptr;
  ui::Text* txt_progress = nullptr;
  ui::Text* txt_awards = nullptr;

  void BindDataToUI();
  // The task refresh event: rebinds when it names this row's task.
  void DoRefresh(int taskId);
  // Claims a finished task; a claimed one says so; an unfinished one takes the player to the games.
  void OnClickButton();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool Configured() const;
  bool m_listening = false;
};
