// A renderer that takes the draws and makes no pixels: the frames of a headless run that
// no screenshot reads still walk the view tree, without rasterising.
#pragma once

#include <cstddef>

#include "platform/render/DrawTypes.h"

namespace render {

class WalkOnlyRenderer final : public Renderer {
 public:
  void BeginFrame(const Rgba&) override { m_draws = 0; }
  void DrawSprite(const SpriteDraw&) override { ++m_draws; }
  void DrawText(const TextDraw&) override { ++m_draws; }
  void EndFrame() override {}

  // The sprites and texts of the last frame.
  size_t Draws() const { return m_draws; }

 private:
  size_t m_draws = 0;
};

}  // namespace render
