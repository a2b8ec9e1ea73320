// Registers Game 3's view components by name, for the templates.
#pragma once

// G3Line, G3Block, G3BoardManager, G3Category, G3LevelItem, Game3Manager, G3WinDialog and
// the scene's host. Call once at start-up (tests call it again).
void RegisterGame3Views();
