// The dimmed layer that lifts a selected prop and the cells it can act on above the screen,
// shared by the main menu and the games' own scenes.
#pragma once

#include "core/GlobalEventHandle.h"

namespace ui {
class View;
}

namespace PropOverlay {

// The tip text of a game's prop (1 to 3), or nullptr for another game or prop.
const char* TipKey(int gameId, int prop);

// Brings the layer to the front and shows it with the views moved into it (keeping their
// place on the screen), or hides it when the selection ends.
void Apply(ui::View& panel, bool isDel, const GlobalEventHandle::ViewList& objs);

// Writes the tip under the lifted views and lets it pulse, still under reduced motion.
void ShowTip(ui::View& panel, const char* textKey);

}  // namespace PropOverlay
