// A renderer that makes no pixels but a fingerprint of everything a frame would draw: two
// frames with the same fingerprint look the same, so the second need not be drawn.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/render/DrawTypes.h"

namespace render {

class FrameSignature final : public Renderer {
 public:
  void BeginFrame(const Rgba& clear) override;
  void DrawSprite(const SpriteDraw& sprite) override;
  void DrawText(const TextDraw& text) override;
  void EndFrame() override {}

  // The fingerprint of the frame drawn since the last BeginFrame.
  uint64_t Value() const { return m_hash; }

 private:
  void Add(const void* bytes, size_t size);
  void Add(std::string_view text);
  void Add(float value) { Add(&value, sizeof value); }
  void Add(int value) { Add(&value, sizeof value); }
  void Add(const Rgba& c);
  void Add(const Affine& m);

  uint64_t m_hash = 0;
};

}  // namespace render
