// A renderer that keeps what it was asked to draw, for tests that look at a frame
// without pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/render/DrawTypes.h"

namespace render {

class RecordingRenderer final : public Renderer {
 public:
  struct Sprite {
    std::string sprite;
    SpriteDraw draw;  // its sprite view points into `sprite`'s old storage: use `sprite`
  };
  struct Text {
    std::string text;
    TextDraw draw;
  };

  void BeginFrame(const Rgba&) override {
    sprites.clear();
    texts.clear();
  }
  void DrawSprite(const SpriteDraw& s) override { sprites.push_back({std::string(s.sprite), s}); }
  void DrawText(const TextDraw& t) override { texts.push_back({std::string(t.text), t}); }
  void EndFrame() override {}
  void PushClip(const ClipRect& rect) override { clips.push_back(rect); ++openClips; }
  void PopClip() override { --openClips; }

  std::vector<ClipRect> clips;
  int openClips = 0;

  std::vector<Sprite> sprites;
  std::vector<Text> texts;
};

}  // namespace render
