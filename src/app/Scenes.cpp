// The scene table, and the one place where each subsystem's scenes are registered.
#include "app/Scenes.h"

#include <map>

#include "app/BenchScene.h"
#include "app/PlaceholderScene.h"
#include "game1/Game1Scene.h"
#include "game1/Game1Views.h"
#include "game2/Game2Scene.h"
#include "game2/Game2Views.h"
#include "game3/Game3Scene.h"
#include "game3/Game3Views.h"
#include "progression/ProgressionViews.h"
#include "shell/MenuViews.h"
#include "monetisation/MonetisationViews.h"
#include "shell/ShellViews.h"

namespace {
// Keeps a map from scene name to builder: RegisterAll fills it, Build looks a name up and runs its
// builder on the given root, and Names lists the keys. The map is a function-local static made on
// first use, so Register works however early it is called. Before RegisterAll has run, Build
// returns false for any name not registered directly.
std::map<std::string, Scenes::Builder>& Table() {
  static std::map<std::string, Scenes::Builder> table;
  return table;
}
}  // namespace

void Scenes::RegisterAll() {
  RegisterShellViews();
  RegisterGame1Views();
  RegisterMenuViews();
  RegisterProgressionViews();
  Register("splash", [](ui::View& root) { BuildMenuScene(root, true); });
  Register("menu", [](ui::View& root) { BuildMenuScene(root, false); });
  RegisterMonetisationViews();
  Register("showcase", [](ui::View& root) { PlaceholderScene::Build(root); });
  Register("game1", [](ui::View& root) { Game1Scene::Build(root); });
  RegisterGame3Views();
  Register("game3", [](ui::View& root) { Game3Scene::Build(root); });
  for (const char* page : {"achive", "task", "activity", "skin"}) {
    // The lambda copies the pointer, not the text, which is enough because a string literal lives
    // for the whole run.
    Register(page, [page](ui::View& root) { BuildProgressionPageScene(root, page); });
  }
  RegisterGame2Views();
  Register("game2", [](ui::View& root) { Game2Scene::Build(root); });
  Register("bench", [](ui::View& root) { BenchScene::Build(root, BenchScene::TweenMix("mixed")); });
}

// Assignment through operator[] lets a later registration of the same name replace the earlier
// builder.
void Scenes::Register(std::string name, Builder build) { Table()[std::move(name)] = std::move(build); }

bool Scenes::Build(const std::string& name, ui::View& root) {
  auto it = Table().find(name);
  if (it == Table().end()) return false;
  it->second(root);
  return true;
}

std::vector<std::string> Scenes::Names() {
  std::vector<std::string> names;
  // std::map iterates in key order, so the names come out sorted, "activity" before "bench",
  // whatever the order of registration.
  for (const auto& [name, build] : Table()) names.push_back(name);
  return names;
}
