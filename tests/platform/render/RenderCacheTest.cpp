// The renderer's caches stay within their budgets however fast frames bake new textures
// (a long fade of a full-canvas panel at hundreds of frames a second, sprites of many sizes
// turning), and a text that tweens its size opens a few faces of its font, not one a size.
#include <gtest/gtest.h>

#include <cmath>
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
  EXPECT_LE(renderer.Text().OpenFontCount(), TextRasterizer::kFacesPerFile) << "a Latin label opens its chain's first file alone";
  // A font nothing draws with for a while is closed, and opens again when a text needs it.
  for (uint64_t frame = 0; frame <= TextRasterizer::kFileKeepFrames; ++frame) {
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.EndFrame();
  }
  EXPECT_EQ(renderer.Text().OpenFontCount(), 0u);
  EXPECT_GT(renderer.Text().Measure("Progress", TextStyle{}).first, 0);
  EXPECT_EQ(renderer.Text().OpenFontCount(), 1u);
}

TEST(RenderCaches, TurningSpritesOfManySizesKeepTheirTurnsWithinBudget) {
  FontManifest fonts = FontManifest::Load();
  Window window(WindowOptions{true, "test", 0, 0}, fonts);
  SdlRenderer& renderer = window.Renderer();
  size_t most = 0;
  for (int frame = 0; frame < 40; ++frame) {
    renderer.BeginFrame({0, 0, 0, 1});
    const float r = static_cast<float>(frame + 1) * 0.05f;  // a new angle each frame
    SpriteDraw panel{"shape/roundrect?r=24", {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0}, 720, 1280, {1, 1, 1, 1}};
    renderer.DrawSprite(panel);
    for (int i = 0; i < 20; ++i) {
      const float size = 40.0f + 5.0f * static_cast<float>(i);
      renderer.DrawSprite({i % 2 ? "shape/star" : "icon/gem", panel.world, size, size, {1, 0.5f, 0.2f, 1}});
    }
    renderer.EndFrame();
    most = std::max(most, renderer.CachedBytes());
  }
  // A turned panel is up to 2 MiB, the turns are kept to 2 MiB besides this frame's, the
  // panel's untinted mask is another MiB; the texture they are coloured into is let go.
  EXPECT_LT(most, size_t{6} << 20) << "bytes cached at the most";
}
