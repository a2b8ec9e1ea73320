// The layer of the ad views over the screen: the banner strip and the rate-us prompt
// ("AdLayer"), and the tip holder ("TipsParent"). The banner's height is kept free by
// screens that put controls at the bottom edge.
#pragma once

namespace ui {
class View;
}

class AdLayer {
 public:
  static constexpr const char* kName = "AdLayer";
  static constexpr float kBannerHeight = 40.0f;

  // The layer on the current canvas, made there when missing.
  static ui::View& Get();
  // The tip holder on the current canvas, made there when missing.
  static ui::View& TipsParent();
  // The view `name` on the layer, made there from the template at `path` when missing;
  // nullptr when there is neither. Pages nobody has opened yet are not made.
  static ui::View* FindOrMake(const char* path, const char* name);
};
