// Draws a frame again only where it changed. The frame's draws are kept and compared with
// the last frame's, draw by draw; where they differ the old and the new rectangles are
// damaged, and only those regions are cleared and drawn again (everything that overlaps
// them, in order). A frame like the last one draws nothing at all. Whole frames still come
// when the target cannot keep its pixels, after the canvas moved or textures were lost,
// when most of the canvas changed, and every so often so that unused textures are let go.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/render/DrawTypes.h"
#include "platform/render/SdlRenderer.h"

namespace render {

class DamageRenderer final : public Renderer {
 public:
  // A whole frame at least this often, so that textures nothing drew are let go.
  static constexpr int kWholeFrameEvery = 120;
  // Past this share of the canvas a whole frame is cheaper than the regions.
  static constexpr double kWholeFrameShare = 0.55;
  static constexpr size_t kMostRegions = 6;

  explicit DamageRenderer(SdlRenderer& target) : m_target(target) {}

  // Off: every frame is drawn whole (for comparing pictures in tests).
  void SetEnabled(bool enabled) { m_enabled = enabled; }

  void BeginFrame(const Rgba& clear) override;
  void DrawSprite(const SpriteDraw& sprite) override;
  void DrawText(const TextDraw& text) override;
  void EndFrame() override;
  void PushClip(const ClipRect& rect) override;
  void PopClip() override;

  // What the last frame did: 0 draws and no regions when nothing changed.
  bool LastFrameWhole() const { return m_lastWhole; }
  size_t LastRegionCount() const { return m_regions.size(); }
  size_t LastDrawCount() const { return m_drawn; }

 private:
  struct Command {
    bool isText = false;
    std::string name;  // the sprite's name or the text
    SpriteDraw sprite;
    TextDraw text;
    SDL_Rect bounds{};  // known once drawn or measured
    bool measured = false;
    bool clipped = false;  // drawn only inside `clip`
    ClipRect clip;
  };

  Command& Next();
  static bool Same(const Command& a, const Command& b);
  static void PointAtOwnText(Command& c);
  void Measure(Command& c);
  void Draw(Command& c);
  void AddDamage(SDL_Rect rect);
  bool DamageIsMostOfTheCanvas() const;
  void DrawWhole();
  void DrawRegions();

  SdlRenderer& m_target;
  std::vector<ClipRect> m_clipStack;  // the clips pushed while the frame fills, each within the last
  bool m_enabled = true;
  Rgba m_clear;
  std::vector<Command> m_frames[2];
  size_t m_current = 0;  // which of the two lists this frame fills
  size_t m_count = 0;    // commands of this frame
  size_t m_previousCount = 0;
  bool m_hasPrevious = false;
  Letterbox m_previousBox;
  uint64_t m_previousDropped = 0;
  int m_sinceWhole = 0;
  std::vector<SDL_Rect> m_regions;
  bool m_lastWhole = false;
  size_t m_drawn = 0;
};

}  // namespace render
