// The renderer's caches stay within their budgets however fast frames bake new textures
// (a long fade of a full-canvas panel at hundreds of frames a second), and the fonts of
// a text that tweens its size are closed beyond the most recent few.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/FontManifest.h"
#include "platform/render/Window.h"

using namespace render;

TEST(RenderCaches, AFadeOfAFullCanvasPanelDoesNotPileUpTextures) {
  FontManifest fonts = FontManifest::Load();
  Window window(WindowOptions{true, "test", 0, 0}, fonts);
  SdlRenderer& renderer = window.Renderer();
  size_t most = 0;
  for (int frame = 0; frame < 120; ++frame) {
    renderer.BeginFrame({0, 0, 0, 1});
    SpriteDraw panel;
    panel.sprite = "shape/roundrect?r=24";
    panel.width = 720;
    panel.height = 1280;
    panel.color = {1, 1, 1, static_cast<float>(frame) / 120.0f};  // a new tint, so a new bake, each frame
    renderer.DrawSprite(panel);
    TextDraw label;
    const std::string text = "Progress " + std::to_string(frame);
    label.text = text;
    label.style.pixelSize = 20 + frame;  // a text tweening its size asks for a font per size
    label.width = 700;
    label.height = 300;
    label.color = {1, 1, 1, 1};
    renderer.DrawText(label);
    renderer.EndFrame();
    most = std::max(most, renderer.CachedBytes());
  }
  // The budgets, plus what one frame draws.
  EXPECT_LT(most, size_t{20} << 20) << "bytes cached at the most";
  renderer.BeginFrame({0, 0, 0, 1});
  renderer.EndFrame();
  EXPECT_LE(renderer.Text().OpenFontCount(), TextRasterizer::kKeptFonts);
}
