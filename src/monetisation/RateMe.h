// The rate-us prompt, shown after the second money reward: "Rate" opens the store page,
// "Later" closes it. It is made on the ad layer when it is due ("RateMe", its card
// "RateMask"); once the card is made active it opens as a dialog, so the back key closes
// it too.
#pragma once

#include "platform/ui/Component.h"
#include "platform/ui/ViewRef.h"

namespace ui {
class View;
}

class RateMe : public ui::Component {
 public:
  static constexpr const char* kName = "RateMe";
  static constexpr const char* kTemplate = "Prefabs/RateMe";
  static constexpr float kCloseSeconds = 0.2f;

  ui::View* RateUSCanvas = nullptr;  // the prompt's card ("RateMask")

  void FiveClick();
  void Close();
  // When the closing fade ends: the prompt goes away.
  void Destroy();
  bool IsOpen() const { return m_opened && m_card.Live(); }

 protected:
  void Awake() override;
  void Update(ui::Seconds frameTime) override;

 private:
  ui::ViewRef m_card;
  bool m_opened = false;
  bool m_closing = false;
};
