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

void Game3Scene::Build(ui::View& root) {
  RegisterShellViews();
  RegisterGame3Views();
  AttachFocusLayer(root);
  ui::View& host = root.AddChild("Game3");
  host.SetSize({720, 1280});
  auto& component = host.AddComponent<Game3Host>();
  component.page = &ui::Template::Instantiate(Game3Manager::kPageTemplate, host);
  AttachModalLayer(root);
}
