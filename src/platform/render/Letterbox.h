// The design canvas fitted into a window's pixels, keeping its aspect (bars on the sides).
#pragma once

#include "platform/render/DrawTypes.h"

namespace render {

struct Letterbox {
  float scale = 1.0f;  // pixels per design unit
  float offsetX = 0.0f, offsetY = 0.0f;
  int outputWidth = 720, outputHeight = 1280;

  static Letterbox Fit(int outputWidth, int outputHeight);
  bool operator==(const Letterbox&) const = default;
  // Design point (y up, origin at the centre) to output pixels (y down).
  float ToPixelX(float x) const { return offsetX + (x + kDesignWidth / 2.0f) * scale; }
  float ToPixelY(float y) const { return offsetY + (kDesignHeight / 2.0f - y) * scale; }
  float ToDesignX(float px) const { return (px - offsetX) / scale - kDesignWidth / 2.0f; }
  float ToDesignY(float py) const { return kDesignHeight / 2.0f - (py - offsetY) / scale; }
};

}  // namespace render
