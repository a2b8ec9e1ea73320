// The splash's fade and the hand-over to the main menu.
#include "shell/Splash.h"

#include <spdlog/spdlog.h>

#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/Tween.h"
#include "platform/ui/View.h"

void Splash::Awake() {
  for (ui::View* logo : {m_logo, m_logo2}) {
    if (logo) logo->SetActive(false);
  }
}

void Splash::Start() {
  if (m_logo) FadeIn(*m_logo, [this] { m_isComplateAni = true; });
  else m_isComplateAni = true;
  if (m_logo2) FadeIn(*m_logo2, nullptr);
}

// A logo fades in from the background: a cover of the background's colour over it fades
// away. (Fading the logo itself would redraw each of its sprites at every step of opacity.)
void Splash::FadeIn(ui::View& logo, std::function<void()> done) {
  logo.SetActive(true);
  ui::View& cover = logo.AddChild("cover");
  cover.SetSize(logo.Size());
  cover.SetTakesPointer(false);
  ui::Image& image = cover.AddImage();
  image.sprite = "shape/rect";
  image.color = m_background;
  image.DOFade(0.0f, kFadeSeconds).SetEase(ui::Ease::Linear).OnComplete([&cover, done = std::move(done)] {
    cover.Destroy();
    if (done) done();
  });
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
