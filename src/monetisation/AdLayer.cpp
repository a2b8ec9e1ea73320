// Making the ad layers on the canvas.
#include "monetisation/AdLayer.h"

#include "monetisation/LoadAD.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"

namespace {

// Looks the view up by name first, so later calls on the same canvas return the same layer; only a
// miss adds a full-size child to the root.
ui::View& FullScreen(const char* name) {
  ui::Canvas& canvas = ui::Canvas::Current();
  if (ui::View* view = canvas.Root().Find(name)) return *view;
  ui::View& view = canvas.Root().AddChild(name);
  view.SetSize({720, 1280});
  return view;
}

}  // namespace

ui::View& AdLayer::Get() { return FullScreen(kName); }

ui::View& AdLayer::TipsParent() { return FullScreen(LoadAD::kTipsParent); }

ui::View* AdLayer::FindOrMake(const char* path, const char* name) {
  ui::View& layer = Get();
  if (ui::View* view = layer.Find(name)) return view;
  // A later call finds this view only if the template's root is named `name`.
  return ui::Template::Exists(path) ? &ui::Template::Instantiate(path, layer) : nullptr;
}
