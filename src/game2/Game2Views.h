// Registers Game 2's view components by name, for the templates.
#pragma once

// G2Block, Game2Manager, G2UIManager and the scene's host; also lets the shared continue
// offer fill Game 2's result view. Call once at start-up (tests call it again).
void RegisterGame2Views();
