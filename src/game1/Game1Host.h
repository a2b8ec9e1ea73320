// What hosts Game 1 until the main menu and the game list exist: the dimmed layer that
// lifts a selected prop and the cells above it, the "not enough diamonds" panel, the back
// key, and home starting a new game.
#pragma once

#include <vector>

#include "core/GlobalEventHandle.h"
#include "platform/ui/Component.h"

namespace ui {
class View;
}

class Game1Host : public ui::Component {
 public:
  static constexpr const char* kHandleName = "panel_handle";
  static constexpr const char* kMaskName = "panel_mask";
  static constexpr const char* kTipsName = "txt_tips";

  // The dimmed layer; built by the scene.
  ui::View* panel_handle = nullptr;
  ui::View* dontMoney = nullptr;

  void OnDoUseProps(bool isDel, const GlobalEventHandle::ViewList& objs);
  void OnClickPageButton(const std::string& name, int value);
  void OnClickCloseDontMoney();

 protected:
  void Awake() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  static void ClearDollarNum();
};
