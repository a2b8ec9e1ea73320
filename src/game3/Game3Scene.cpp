// Building the Game 3 scene: the host, the level selection page and the modal layer.
#include "game3/Game3Scene.h"

#include "game3/Game3Host.h"
#include "game3/Game3Manager.h"
#include "game3/Game3Views.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "shell/FocusRing.h"
#include "shell/ShellViews.h"

namespace {

// The keyboard's focus for the dialogs (the page and the board read their keys themselves),
// with its ring, as the menu has them.
void AddFocus(ui::View& root) {
  ui::View& focus = root.AddChild("focus");
  focus.SetSize({720, 1280});
  focus.AddComponent<ui::FocusNavigator>();
  ui::View& ring = root.AddChild("focus_ring");
  ring.SetSize({720, 1280});
  ui::View& shape = ring.AddChild("ring");
  ui::Image& image = shape.AddImage();
  image.sprite = "shape/frame?r=32&t=6";
  image.color = *ui::Color::FromHex("#FFD08A");
  shape.SetTakesPointer(false);
  shape.SetActive(false);
  ring.AddComponent<FocusRing>();
}

}  // namespace

void Game3Scene::Build(ui::View& root) {
  RegisterShellViews();
  RegisterGame3Views();
  AddFocus(root);
  ui::View& host = root.AddChild("Game3");
  host.SetSize({720, 1280});
  auto& component = host.AddComponent<Game3Host>();
  component.page = &ui::Template::Instantiate(Game3Manager::kPageTemplate, host);
  AttachModalLayer(root);
}
