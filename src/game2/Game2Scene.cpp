// Building the Game 2 scene: the game view, then the host's prop overlay above it.
#include "game2/Game2Scene.h"

#include <string>

#include "core/views/LanguageComponent.h"
#include "game1/Game1Views.h"
#include "game2/Game2Host.h"
#include "game2/Game2Views.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "shell/FocusRing.h"
#include "shell/PropOverlay.h"
#include "shell/ShellViews.h"

namespace {

using ui::Color;
using ui::Vec2;

constexpr const char* kModalLayer = "Prefabs/common/modal_layer";

// From the style table: the dialog backdrop, the dark panel of hints.
const Color kDim = *Color::FromHex("#0B0E1FB3");
const Color kPanel = *Color::FromHex("#2B2F4AEE");

// Returns the new child so that a caller can go on adjusting it, as the hint panel does to let the
// pointer through.
ui::View& Sprite(ui::View& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size, Color color) {
  ui::View& view = parent.AddChild(name);
  view.SetLocalPosition(at);
  view.SetSize(size);
  ui::Image& image = view.AddImage();
  image.sprite = sprite;
  image.color = color;
  return view;
}

// The dimmed layer of a selected prop, with its hint over the launch row.
ui::View& BuildPropOverlay(ui::View& host) {
  ui::View& handle = host.AddChild(Game2Host::kHandleName);
  handle.SetSize({720, 1280});
  // Children stack in the order they are added: the dimming mask first, then the hint's panel,
  // then its text on top.
  Sprite(handle, Game2Host::kMaskName, "", {0, 0}, {720, 1280}, kDim);
  Sprite(handle, "tips_bg", "shape/roundrect?r=32", {0, 0}, {660, 0}, kPanel).SetTakesPointer(false);
  ui::View& tips = handle.AddChild(Game2Host::kTipsName);
  tips.SetSize({620, 0});
  ui::Text& text = tips.AddText();
  text.font = "font/font_common";
  text.size = 36;
  auto& language = tips.AddComponent<LanguageComponent>();
  language.m_linespace_default = 1.0f;
  language.m_linespace_ru = 1.0f;
  language.SetText("TXT_NO_76005");
  // Placed last, because the call gets only the handle and needs the panel and the text already
  // under it.
  PropOverlay::PlaceTip(handle, PropOverlay::kGame2Tip);
  // Starts hidden; the host keeps the returned view in panel_handle.
  handle.SetActive(false);
  return handle;
}

}  // namespace

void Game2Scene::Build(ui::View& root) {
  // The registrations must precede Instantiate, since templates look their components up by name.
  RegisterShellViews();
  RegisterGame1Views();
  RegisterGame2Views();
  AttachFocusLayer(root);
  ui::View& host = root.AddChild("Game2");
  host.SetSize({720, 1280});
  host.AddComponent<ui::FocusScope>();
  auto& component = host.AddComponent<Game2Host>();
  ui::Template::Instantiate(kGameTemplate, host);
  // Built after the game template, so that the overlay becomes a later sibling and covers the game
  // view.
  component.panel_handle = &BuildPropOverlay(host);
  // Optional: without this template the scene has no modal layer. Attached to the root after the
  // host, not inside it.
  if (ui::Template::Exists(kModalLayer)) AttachModalLayer(root);
}
