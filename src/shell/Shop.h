// The shop page: the diamond balance and a rewarded video that pays diamonds once it has
// run to the end. Back (the key or the page's button, "Back to the menu") returns to the
// menu's cards, also when a Game 3 level sent the player here for its hint.
#pragma once

#include "platform/ui/Component.h"

class OverlayNumber;

class Shop : public ui::Component {
 public:
  static constexpr int kVideoDiamonds = 100;

  // Template fields.
  OverlayNumber* m_txt_diamond = nullptr;

  void OnClickVideo();
  void OnClickBack();
  // The video's answer: pays on completion only.
  void OnVideoDone(bool completed);

 protected:
  void OnEnable() override;
  void Update(ui::Seconds frameTime) override;

 private:
  bool m_waiting = false;
};
