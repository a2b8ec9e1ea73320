// The splash's fade and the hand-over to the main menu.
#include "shell/Splash.h"

#include <spdlog/spdlog.h>

#include "platform/ui/Template.h"
#include "platform/ui/Tween.h"
#include "platform/ui/View.h"

void Splash::Awake() {
  for (ui::View* logo : {m_logo, m_logo2}) {
    if (!logo) continue;
    logo->SetActive(false);
    logo->SetAlpha(0);
  }
}

void Splash::Start() {
  if (m_logo) {
    m_logo->SetActive(true);
    m_logo->DOFade(1, kFadeSeconds).SetEase(ui::Ease::Linear).OnComplete([this] { m_isComplateAni = true; });
  } else {
    m_isComplateAni = true;
  }
  if (m_logo2) {
    m_logo2->SetActive(true);
    m_logo2->DOFade(1, kFadeSeconds).SetEase(ui::Ease::Linear);
  }
}

// The first frame shows the splash alone; the menu is built in the next one, held back
// inactive, and activated once the first logo has faded in.
void Splash::Update(ui::Seconds) {
  ++m_framesRun;
  if (!m_menuBuilt && m_framesRun >= 2) BuildMenu();
  if (m_menuBuilt && m_isComplateAni) HandOver();
}

void Splash::BuildMenu() {
  m_menuBuilt = true;
  if (!m_async || m_scene.Empty()) return;
  m_async->SetActive(false);
  ui::Template::Instantiate(m_scene.path, *m_async);
}

void Splash::HandOver() {
  if (m_async) m_async->SetActive(true);
  spdlog::info("splash hands over to the main menu");
  Owner().Destroy();
}
