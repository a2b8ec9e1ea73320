// Fitting the canvas.
#include "platform/render/Letterbox.h"

#include <algorithm>

namespace render {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
  Letterbox box;
  // At least one pixel keeps the scale above zero, since ToDesignX and ToDesignY divide by it.
  box.outputWidth = std::max(outputWidth, 1);
  box.outputHeight = std::max(outputHeight, 1);
  // The tighter axis decides: 1080 x 1280 gives min(1.5, 1) = 1, with offsetX 180 and offsetY 0.
  box.scale = std::min(static_cast<float>(box.outputWidth) / kDesignWidth, static_cast<float>(box.outputHeight) / kDesignHeight);
  box.offsetX = (static_cast<float>(box.outputWidth) - kDesignWidth * box.scale) / 2.0f;
  box.offsetY = (static_cast<float>(box.outputHeight) - kDesignHeight * box.scale) / 2.0f;
  return box;
}

}  // namespace render
