// Frames drawn only where they changed: the picture equals a whole redraw after every
// frame, a frame like the last draws nothing, and a small change redraws a small region.
#include <SDL2/SDL.h>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/FontManifest.h"
#include "platform/render/Window.h"

namespace {

using namespace render;

// What one frame of the test scene shows: panels, a moving and turning card, a fading
// star, a counting score and, when popScale is above 0, a badge growing in.
struct Scene {
  float cardX = -200;
  float turn = 0;
  float starAlpha = 1;
  int score = 0;
  bool extraBadge = false;
  float popScale = 0;
};

Affine At(float x, float y, float degrees = 0) {
  const float r = degrees * 3.14159265f / 180.0f;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), x, y};
}

void DrawScene(Renderer& out, const Scene& s) {
  out.BeginFrame({0.10f, 0.12f, 0.20f, 1});
  SpriteDraw panel{"shape/roundrect?r=32", At(0, 200), 640, 500, {1, 0.97f, 0.94f, 1}};
  out.DrawSprite(panel);
  SpriteDraw shadow{"shape/shadow?r=20&blur=12", At(s.cardX, 150, s.turn), 160, 160, {0, 0, 0, 0.35f}};
  out.DrawSprite(shadow);
  SpriteDraw card{"shape/roundrect?r=20", At(s.cardX, 160, s.turn), 140, 140, {0.9f, 0.4f, 0.2f, 1}};
  out.DrawSprite(card);
  SpriteDraw star{"shape/star", At(200, -200), 120, 120, {1, 0.8f, 0.2f, s.starAlpha}};
  out.DrawSprite(star);
  if (s.extraBadge) out.DrawSprite({"shape/circle", At(-250, -400), 80, 80, {0.2f, 0.7f, 1, 1}});
  if (s.popScale > 0) {
    const Affine pop{s.popScale, 0, 0, s.popScale, -100, -380};
    out.DrawSprite({"shape/shadow?r=24&blur=16", pop, 400, 300, {0, 0, 0, 0.35f}});
    out.DrawSprite({"shape/heart", pop, 240, 240, {0.9f, 0.3f, 0.4f, 1}});
    out.DrawSprite({"shape/ring?t=8", pop, 300, 300, {1, 0.8f, 0.3f, 1}});
  }
  const std::string score = std::to_string(s.score);
  TextDraw text;
  text.text = score;
  text.world = At(0, 520);
  text.width = 400;
  text.height = 100;
  text.style.pixelSize = 64;
  out.DrawText(text);
  TextDraw label;
  label.text = "Score";
  label.world = At(0, 440);
  label.style.pixelSize = 36;
  out.DrawText(label);
  out.EndFrame();
}

class DamageFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    damaged = std::make_unique<Window>(WindowOptions{true}, fonts);
    whole = std::make_unique<Window>(WindowOptions{true}, fonts);
    whole->FrameRenderer().SetEnabled(false);
  }

  // Draws the scene on both canvases and compares their pixels.
  void ExpectSamePicture(const Scene& s, const std::string& step) {
    DrawScene(damaged->FrameRenderer(), s);
    DrawScene(whole->FrameRenderer(), s);
    const auto pa = damaged->Pixels(), pb = whole->Pixels();
    ASSERT_TRUE(pa && pb);
    int differing = 0;
    for (int y = 0; y < pa->h; ++y) {
      const auto* ra = static_cast<const uint8_t*>(pa->pixels) + y * pa->pitch;
      const auto* rb = static_cast<const uint8_t*>(pb->pixels) + y * pb->pitch;
      differing += std::memcmp(ra, rb, static_cast<size_t>(pa->w) * 4) != 0 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "rows differ after " << step;
  }

  // Whether the damaged canvas shows what a new canvas shows for `s` in its first frame.
  void ExpectFirstFramePicture(const Scene& s) {
    Window fresh(WindowOptions{true}, fonts);
    DrawScene(fresh.FrameRenderer(), s);
    const auto pa = damaged->Pixels(), pb = fresh.Pixels();
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(std::memcmp(pa->pixels, pb->pixels, static_cast<size_t>(pa->pitch) * static_cast<size_t>(pa->h)), 0);
  }

  FontManifest fonts = FontManifest::Load();
  std::unique_ptr<Window> damaged, whole;
};

}  // namespace

TEST_F(DamageFrames, EveryFrameLooksLikeAWholeRedraw) {
  Scene s;
  ExpectSamePicture(s, "the first frame");
  EXPECT_TRUE(damaged->FrameRenderer().LastFrameWhole());
  for (int frame = 1; frame <= 30; ++frame) {
    s.cardX += 13;
    s.turn += frame % 3 == 0 ? 7.0f : 0.0f;
    s.starAlpha = frame % 5 == 0 ? 0.4f : 1.0f;
    s.score += frame % 4 == 0 ? 1250 : 0;
    s.extraBadge = frame >= 10 && frame < 20;
    ExpectSamePicture(s, "frame " + std::to_string(frame));
  }
}

TEST_F(DamageFrames, AFrameLikeTheLastDrawsNothingAndASmallChangeASmallRegion) {
  DamageRenderer& renderer = damaged->FrameRenderer();
  Scene s;
  DrawScene(renderer, s);
  DrawScene(renderer, s);
  EXPECT_FALSE(renderer.LastFrameWhole());
  EXPECT_EQ(renderer.LastRegionCount(), 0u);
  EXPECT_EQ(renderer.LastDrawCount(), 0u);

  s.starAlpha = 0.5f;  // the star stands alone at the bottom
  DrawScene(renderer, s);
  EXPECT_FALSE(renderer.LastFrameWhole());
  EXPECT_EQ(renderer.LastRegionCount(), 1u);
  EXPECT_EQ(renderer.LastDrawCount(), 1u) << "only the star overlaps its region";

  s.score = 99;  // the score's old and new texts overlap the panel behind them
  DrawScene(renderer, s);
  EXPECT_EQ(renderer.LastRegionCount(), 1u);
  EXPECT_GE(renderer.LastDrawCount(), 1u);
  EXPECT_LT(renderer.LastDrawCount(), 7u);

  damaged->Renderer().DropTextures();  // lost textures: the whole frame again
  DrawScene(renderer, s);
  EXPECT_TRUE(renderer.LastFrameWhole());
}

// While a scale changes, sprites are drawn from their bake at scale 1; once the scale
// holds they are baked at their size, and the frame after that shows no trace of the
// stretched stand-ins, partial frames included.
TEST_F(DamageFrames, ABadgeThatGrowsInAndRestsAtAScaleEndsAsIfDrawnAtRest) {
  Scene s;
  ExpectSamePicture(s, "the first frame");
  const float scales[] = {0.5f, 0.62f, 0.75f, 0.9f, 1.04f, 1.1f, 1.06f, 0.98f, 0.92f, 0.9f, 0.9f, 0.9f};
  for (float scale : scales) {
    s.popScale = scale;
    ExpectSamePicture(s, "scale " + std::to_string(scale));
  }
  EXPECT_FALSE(damaged->FrameRenderer().LastFrameWhole());
  ExpectFirstFramePicture(s);
}
