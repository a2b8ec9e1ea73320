// Milestone pop-ups of mode B: one when the diamonds reach the next of their thresholds,
// one when the money balance reaches the next of its own. Each threshold shows once per
// run; thresholds already passed when mode B starts show nothing.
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
  static constexpr const char* kDiamondIcon = "icon/diamond";
  static constexpr const char* kDiamondColour = "#36B5E8";

  std::vector<float> coinBoxDis = {1000, 5000, 20000, 50000};
  std::vector<float> SaveMoneyDis = {10, 25, 50, 100};
  int disCoinI = 0;
  int disMoneyI = 0;

  // The pop-up, or nullptr before the first frame of mode B.
  ui::View* Popup() const { return m_popup; }
  void Close();

 protected:
  void Update(ui::Seconds frameTime) override;

 private:
  void Begin(float balance, int diamonds);
  void Show(const std::string& reached, bool money);

  ui::View* m_popup = nullptr;
  bool m_begun = false;
};
