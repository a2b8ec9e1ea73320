// The splash: two logos fade in while the main menu is built hidden behind them; the menu
// takes over once the first logo is opaque and the menu is ready.
#pragma once

#include <functional>

#include "platform/ui/Component.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Geometry.h"

namespace ui {
class View;
}

class Splash : public ui::Component {
 public:
  static constexpr float kFadeSeconds = 1.0f;

  // Template fields.
  ui::View* m_logo = nullptr;
  ui::View* m_logo2 = nullptr;
  ui::TemplatePath m_scene;  // the main menu, "Prefabs/MainScene"
  ui::Color m_background;    // the splash's background, which the logos fade in from

  bool m_isComplateAni = false;
  // Where the menu is built, held inactive until the hand-over (the background load).
  ui::View* m_async = nullptr;

  bool MenuReady() const { return m_menuBuilt; }

 protected:
  void Awake() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;

 private:
  void FadeIn(ui::View& logo, std::function<void()> done);
  void BuildMenu();
  void HandOver();

  bool m_menuBuilt = false;
  int m_framesRun = 0;
};
