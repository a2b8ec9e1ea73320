// What hosts Game 3 until the main menu and the game list exist: the level selection page
// and the board view side by side, the page events that switch between them ("Game03"
// starts a level; home and "G003" return to the level selection), the back key on the
// board, and a toast where the menu would open the shop.
#pragma once

#include <string>

#include "platform/ui/Component.h"

namespace ui {
class View;
}

class Game3Host : public ui::Component {
 public:
  static constexpr const char* kStartEvent = "Game03";
  static constexpr const char* kLevelListPage = "G003";
  static constexpr const char* kNoDiamonds = "TXT_NO_50001";

  // The level selection page; built by the scene.
  ui::View* page = nullptr;

  void OnClickPageButton(const std::string& name, int value);
  // The board view, made on the first level.
  ui::View* BoardView() const { return m_board; }

 protected:
  void Awake() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  void StartLevel(int id);
  void ShowLevelSelection();

  ui::View* m_board = nullptr;
};
