// The login-reward page (also the dialog the daily refresh offers): seven day views with
// their rewards, the waiting day claimed by its button or by "claim", and a video bonus.
#pragma once

#include <vector>

#include "core/EventSlot.h"
#include "platform/ui/Component.h"
#include "platform/ui/ComponentRegistry.h"

namespace ui {
class View;
}

class Activity : public ui::Component {
 public:
  static constexpr const char* kPageName = "activity";
  static constexpr const char* kClaimedCaption = "TXT_NO_50006";
  static constexpr const char* kClaimCaption = "TXT_NO_20001";
  static constexpr int kVideoBonus = 10;

  // Raised when a login view opens (the daily refresh offers one after the streak moved
  // on) and after a day is claimed, so every login view shows the slots as they are: the
  // page under the offered dialog too.
  static inline EventSlot<> SignInChangedHandle{SlotLifetime::Process};

  // Template fields.
  std::vector<ui::View*> m_items;  // the seven day views, day 1 first
  ui::TemplatePath m_dialog;       // the reward dialog

  // Binds every day view from the stored slots.
  void InitUI();
  // Binds one day view (`count` is not used).
  void ShowLogin(ui::View& obj, int count, int status, int id);
  // Claims day `id` while its reward waits (slot 1); other days do nothing.
  void OnClickButton(int id);
  // Claims the waiting day, then closes this dialog.
  void OnClickNo();
  // Plays a rewarded video; each completed video pays 10 diamonds and closes this dialog
  // (the day's own reward stays waiting).
  void OnClickVideo();
  // Closes this dialog; on the page, the same as OnClickReturn.
  void OnClick();
  // Opens the reward dialog for `day`.
  void ShowAwards(int day);
  void OnClickReturn();
  void OnClickAds() {}

 protected:
  void Start() override;
  void OnEnable() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  int FirstWaitingDay() const;
  bool m_listening = false;
};
