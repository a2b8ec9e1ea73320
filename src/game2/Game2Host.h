// What hosts Game 2 until the main menu and the game list exist: the dimmed layer that
// lifts the cells and the selected prop above the board, the back key, and home
// starting a new game.
#pragma once

#include <string>

#include "core/GlobalEventHandle.h"
#include "platform/ui/Component.h"

namespace ui {
class View;
}

class Game2Host : public ui::Component {
 public:
  static constexpr const char* kHandleName = "panel_handle";
  static constexpr const char* kMaskName = "panel_mask";
  static constexpr const char* kTipsName = "txt_tips";

  // The dimmed layer; built by the scene.
  ui::View* panel_handle = nullptr;

  void OnDoUseProps(bool isDel, const GlobalEventHandle::ViewList& objs);
  void OnClickPageButton(const std::string& name, int value);

 protected:
  void Awake() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
};
