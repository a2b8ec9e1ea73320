// Registers the components of the core views by name, for the templates.
#pragma once

// LanguageComponent, SkinComponent, BackgroundMusic, MuteBackgroundMusic, SoundButton, MusicButton,
// SoundSlider, MusicSlider and CoinMusic. Call once at start-up (tests call it again).
void RegisterCoreViews();
