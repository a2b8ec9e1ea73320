// A toggle's look follows its state every frame, however the state was set.
#include "shell/ToggleMark.h"

#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/View.h"

void ToggleMark::Refresh() {
  const ui::Toggle* toggle = Owner().GetToggle();
  const bool on = toggle && toggle->IsOn();
  if (graphic && graphic->ActiveSelf() != on) graphic->SetActive(on);
  if (image) image->color = on ? onColor : offColor;
}
