// A toggle's look follows its state every frame, however the state was set.
#include "shell/ToggleMark.h"

#include "core/views/SkinPalette.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/View.h"

void ToggleMark::Refresh() {
  const ui::Toggle* toggle = Owner().GetToggle();
  const bool on = toggle && toggle->IsOn();
  if (graphic && graphic->ActiveSelf() != on) graphic->SetActive(on);
  // The colours are the first skin's; another skin's come from its palette, as the
  // template's SkinComponent gives every other colour.
  if (image) image->color = SkinPalette::Map(on ? onColor : offColor, SkinRole::Surface, SkinPalette::CurrentSkin());
}
