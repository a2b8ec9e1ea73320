// Milestones of mode B: when the diamonds reach the next of their thresholds the cash
// layer's treasure box opens (its Claim and its x3 video); when the money balance reaches
// the next of its own a pop-up says so. Each threshold counts once per run; thresholds
// already passed when mode B starts show nothing, and mode A shows nothing at all.
#pragma once

#include <vector>

#include "platform/ui/Component.h"

namespace ui {
class View;
}

class SaveMoneyAndCoin : public ui::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/Milestone";
  static constexpr const char* kMoneyIcon = "icon/money";
  static constexpr const char* kMoneyColour = "#27AE60";

  std::vector<float> coinBoxDis = {1000, 5000, 20000, 50000};
  std::vector<float> SaveMoneyDis = {10, 25, 50, 100};
  int disCoinI = 0;
  int disMoneyI = 0;

  // The money pop-up, or nullptr before the first frame of mode B.
  ui::View* Popup() const { return m_popup; }
  // The treasure box a diamond threshold opens: the cash layer's own page.
  ui::View* coinBox = nullptr;
  void Close();

 protected:
  void Update(ui::Seconds frameTime) override;

 private:
  void Begin(float balance, int diamonds);
  void ShowMoney(const std::string& reached);

  ui::View* m_popup = nullptr;
  bool m_begun = false;
};
