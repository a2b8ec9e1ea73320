// Registers the dialog and toast components for the templates, and puts the modal layer
// (dialog stack and toasts) on a screen.
#pragma once

namespace ui {
class View;
}

// DialogManager, Confirm, Pause, Setting, SettingLanguage, ToastManager, Toast, ToggleMark. Call once
// at start-up (tests call it again); it also connects the login-reward offer.
void RegisterShellViews();

// Builds "Prefabs/common/modal_layer" as the last child of `root` and returns it; a root
// that already has one keeps it.
ui::View& AttachModalLayer(ui::View& root);
