// The shop page: the diamond balance and a rewarded video that pays diamonds once it has
// run to the end. Back (the key or the page's button) returns to where the shop was
// opened: to a game that sent the player here (Game 3's hint), as that game was, with the
// button reading "Back to the level"; from the menu, to its cards ("Back to the menu").
#pragma once

#include "platform/ui/Component.h"

class OverlayNumber;

class Shop : public ui::Component {
 public:
  static constexpr int kVideoDiamonds = 100;
  static constexpr const char* kBackToMenuKey = "TXT_NO_74033";
  static constexpr const char* kBackToLevelKey = "TXT_NO_74047";

  // Template fields.
  OverlayNumber* m_txt_diamond = nullptr;

  void OnClickVideo();
  void OnClickBack();
  // The video's answer: pays on completion only.
  void OnVideoDone(bool completed);
  // Whether the shop was opened over a game that its way back returns to.
  bool BackToGame() const { return m_backToGame; }

 protected:
  void OnEnable() override;
  void Update(ui::Seconds frameTime) override;

 private:
  // A game's view is up on the menu's game page, under this page.
  static bool GameUnderneath();
  void ShowBackLabel();

  bool m_waiting = false;
  bool m_backToGame = false;
};
