// The achievement page: one row per achievement chain, the rows' entrance, the back key.
#pragma once

#include <vector>

#include "platform/ui/Component.h"
#include "progression/RowEntrance.h"

class AchiveItem;

class Achive : public ui::Component {
 public:
  static constexpr const char* kPageName = "achive";

  // Template fields.
  std::vector<AchiveItem*> m_items;

  // Raises the page-button event "main" 0 (back to the menu's main page).
  void OnClickReturn();
  void OnClickAds() {}

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update(ui::Seconds frameTime) override;

 private:
  RowEntrance m_entrance;
};
