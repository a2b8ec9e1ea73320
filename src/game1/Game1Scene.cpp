// Building the Game 1 scene: the game view, then the host's overlay and panel above it.
#include "game1/Game1Scene.h"

#include <string>

#include "core/views/LanguageComponent.h"
#include "core/views/SkinComponent.h"
#include "game1/Game1Host.h"
#include "game1/Game1Views.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Template.h"
#include "shell/FocusRing.h"
#include "platform/ui/View.h"
#include "shell/ShellViews.h"

namespace {

using ui::Color;
using ui::Vec2;

// Builds the screen as a stack of views: the host goes under the canvas root, then the game
// template, the prop overlay and the diamonds card go into the host in that order. Component names
// are registered first, because the template needs them when it is instantiated. The two panels
// start inactive and are handed to Game1Host as pointers, so that component can show them later.
// The skin is applied only after the host's tree is complete.
constexpr const char* kModalLayer = "Prefabs/common/modal_layer";

// The host's colours, as in Game 1's templates.
const Color kDim{0.05f, 0.02f, 0.07f, 0.72f};
// The result is dereferenced without a check, so each literal here must stay a well-formed hex
// colour.
const Color kPanel = *Color::FromHex("#3A2540");
const Color kAccent = *Color::FromHex("#FF8A3D");
const Color kGold = *Color::FromHex("#FFD54A");
const Color kShadow{0, 0, 0, 0.38f};

// Returns the new view, so a caller can nest children in it or chain a setting such as
// SetTakesPointer(false). The position is relative to the parent, and the full-screen dim layers
// pass an empty sprite name.
ui::View& Sprite(ui::View& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size, Color color) {
  ui::View& view = parent.AddChild(name);
  view.SetLocalPosition(at);
  view.SetSize(size);
  ui::Image& image = view.AddImage();
  image.sprite = sprite;
  image.color = color;
  return view;
}

// The key goes to the LanguageComponent and not into the text's value, so pass a text key here,
// never the words to show.
ui::View& Label(ui::View& parent, const std::string& name, const std::string& key, Vec2 at, Vec2 size, int fontSize) {
  ui::View& view = parent.AddChild(name);
  view.SetLocalPosition(at);
  view.SetSize(size);
  ui::Text& text = view.AddText();
  text.font = "font/font_common";
  text.size = fontSize;
  auto& language = view.AddComponent<LanguageComponent>();
  language.m_linespace_default = 1.0f;
  language.m_linespace_ru = 1.0f;
  language.SetText(key);
  return view;
}

// The dimmed layer of a selected prop, with its hint at the top.
ui::View& BuildPropOverlay(ui::View& host) {
  ui::View& handle = host.AddChild(Game1Host::kHandleName);
  handle.SetSize({720, 1280});
  Sprite(handle, Game1Host::kMaskName, "", {0, 0}, {720, 1280}, kDim);
  // The plate ignores the pointer, so a tap on it reaches what lies beneath. It spans y 365 to 515
  // (440 plus or minus 75), inside the top edge at 640.
  Sprite(handle, "tips_bg", "shape/roundrect?r=32", {0, 440}, {660, 150}, kPanel.WithAlpha(0.95f)).SetTakesPointer(false);
  Label(handle, Game1Host::kTipsName, "TXT_NO_50039", {0, 440}, {620, 130}, 48);
  handle.SetActive(false);
  return handle;
}

// "Not enough diamonds": a small card with a gem and an OK button.
ui::View& BuildDontMoney(ui::View& host, Game1Host& component) {
  ui::View& modify = host.AddChild("modifyUI");
  modify.SetSize({720, 1280});
  ui::View& panel = modify.AddChild("DontMoney");
  panel.SetSize({720, 1280});
  Sprite(panel, "dim", "", {0, 0}, {720, 1280}, kDim);
  Sprite(panel, "shadow", "shape/shadow?r=32&blur=18", {0, -10}, {560, 400}, kShadow);
  ui::View& card = Sprite(panel, "card", "shape/roundrect?r=32", {0, 0}, {520, 360}, kPanel);
  Sprite(card, "icon", "icon/gem", {0, 92}, {84, 84}, *Color::FromHex("#7FE7FF"));
  Label(card, "txt", "TXT_NO_50001", {0, 6}, {460, 60}, 36);
  ui::View& ok = Sprite(card, "btn_ok", "shape/roundrect?r=28", {0, -110}, {260, 88}, kAccent);
  Sprite(ok, "icon", "icon/check", {-70, 0}, {40, 40}, Color::White());
  Label(ok, "txt", "TXT_NO_75019", {24, 0}, {150, 60}, 36);
  // Capturing by reference works because the component sits on the host, an ancestor of this
  // button.
  ok.AddButton().AddListener([&component] { component.OnClickCloseDontMoney(); });
  // Added last, the ring covers the whole card, OK button included; it must ignore the pointer or
  // it would take the button's taps.
  Sprite(card, "ring", "shape/frame?r=32&t=4", {0, 0}, {520, 360}, kGold.WithAlpha(0.35f)).SetTakesPointer(false);
  panel.SetActive(false);
  // The inner panel is returned, not its wrapper: modifyUI stays active and only DontMoney is
  // switched.
  return panel;
}

}  // namespace

void Game1Scene::Build(ui::View& root) {
  RegisterShellViews();
  RegisterGame1Views();
  AttachFocusLayer(root);
  ui::View& host = root.AddChild("Game1");
  host.SetSize({720, 1280});
  host.AddComponent<ui::FocusScope>();
  auto& component = host.AddComponent<Game1Host>();
  ui::Template::Instantiate(kGameTemplate, host);
  component.panel_handle = &BuildPropOverlay(host);
  component.dontMoney = &BuildDontMoney(host, component);
  // The host's own pieces follow the skin like the game's template.
  SkinComponent& skin = host.AddComponent<SkinComponent>();
  skin.m_style = SkinComponent::kTree;
  // Must follow the template and both panels, since this call can only restyle views that already
  // exist.
  skin.Transiform();
  // The modal layer is optional and hangs on the root, beside the host and not inside it.
  if (ui::Template::Exists(kModalLayer)) AttachModalLayer(root);
}
