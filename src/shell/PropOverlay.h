// The dimmed layer that lifts a selected prop and the cells it can act on above the screen,
// shared by the main menu and the games' own scenes.
#pragma once

#include "core/GlobalEventHandle.h"

namespace ui {
class View;
}

namespace PropOverlay {

// Where the tip stands on the layer: its centre's height and its panel's height.
struct TipPlace {
  float y;
  float height;
};
// Under the header, over the board's top edge (the layer's own place).
inline constexpr TipPlace kTopTip{440, 150};
// Game 2's header holds its score: its tip stands over the launch row instead, which is not
// in play while a prop is chosen, between the board's deadline and the props.
inline constexpr TipPlace kGame2Tip{-497, 116};

// The tip text of a game's prop (1 to 3), or nullptr for another game or prop.
const char* TipKey(int gameId, int prop);
TipPlace TipPlaceFor(int gameId);
// Moves the tip's panel ("tips_bg") and text to `place`.
void PlaceTip(ui::View& panel, TipPlace place);

// Brings the layer to the front and shows it with the views moved into it (keeping their
// place on the screen), or hides it when the selection ends.
void Apply(ui::View& panel, bool isDel, const GlobalEventHandle::ViewList& objs);

// Writes the tip under the lifted views and lets it pulse, still under reduced motion.
void ShowTip(ui::View& panel, const char* textKey);

}  // namespace PropOverlay
