// The game's icon, drawn from its own shapes: an orange card holding four number cells.
// The same picture at any pixel size (window icon, the installed icon sizes) and as SVG.
#pragma once

#include <string>

#include "platform/render/SdlRenderer.h"

namespace render {

class AppIcon {
 public:
  // The icon as an RGBA32 surface of size x size pixels; nullptr when SDL has no memory.
  static SurfacePtr Draw(int size);
  // The same picture as a scalable SVG document.
  static std::string Svg();
};

}  // namespace render
