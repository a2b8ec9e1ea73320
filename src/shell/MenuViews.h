// The menu's components for the templates (main menu, game list, carousel, splash, shop,
// focus ring) and the scenes that open on them.
#pragma once

namespace ui {
class View;
}

// Registers MainScene, GameList, PageView, Splash, Shop and FocusRing. Once at start-up.
void RegisterMenuViews();

// The focus layer (navigator and ring), the modal layer, and the splash that hands over to
// the main menu; with `withSplash` false the menu straight away (tests, benchmarks).
void BuildMenuScene(ui::View& root, bool withSplash);
