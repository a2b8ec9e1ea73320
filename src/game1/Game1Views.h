// Registers Game 1's view components by name, for the templates.
#pragma once

// G1Block, G1BlockEvent, ParticlesControl, ParticleBurst, OverlayNumber, Game1Manager,
// Finish, G1UIManager, G1Dialog and the scene's host. Call once at start-up (tests call
// it again); the core and shell views register on their own.
void RegisterGame1Views();
