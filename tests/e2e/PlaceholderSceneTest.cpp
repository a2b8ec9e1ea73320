// The placeholder screen as a player sees it: pixels of a shape, an icon and a CJK text
// in a headless screenshot; its button plays a sound; a scripted run taps it and quits.
#include <SDL2/SDL.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/render/Png.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"
#include "support/AppDriver.h"
#include "support/TestSupport.h"

namespace {

struct Pixel {
  int r, g, b;
};

class Png {
 public:
  // ReadPng may leave the surface null, and Width, Height and At dereference it unchecked, so a
  // caller asserts Loaded first.
  explicit Png(const std::filesystem::path& file) : m_surface(render::ReadPng(file)) {}
  bool Loaded() const { return m_surface != nullptr; }
  int Width() const { return m_surface->w; }
  int Height() const { return m_surface->h; }
  // The pixel under a design point (720 x 1280 canvas, y up, origin at the centre).
  Pixel At(float x, float y) const {
    // The canvas point (-360, 640) is pixel (0, 0), and y flips: (0, -470) becomes column 360, row
    // 1110. There is no bounds check, so a point has to lie on the canvas.
    const int px = static_cast<int>(x + 360.0f), py = static_cast<int>(640.0f - y);
    // Rows are pitch bytes apart, which can be more than width * 4, so the row offset must not be
    // computed from the width.
    const auto* p = static_cast<const uint8_t*>(m_surface->pixels) + py * m_surface->pitch + px * 4;
    return {p[0], p[1], p[2]};
  }
  // How many pixels of a design rectangle are close to white.
  int BrightPixels(float cx, float cy, float w, float h) const {
    int count = 0;
    // One design unit is one pixel here, and the far edges are left out: a 140 x 36 rectangle
    // looks at 5040 pixels.
    for (float y = cy - h / 2; y < cy + h / 2; y += 1.0f) {
      for (float x = cx - w / 2; x < cx + w / 2; x += 1.0f) {
        const Pixel p = At(x, y);
        if (p.r > 200 && p.g > 200 && p.b > 200) ++count;
      }
    }
    return count;
  }

 private:
  render::SurfacePtr m_surface;
};

AppOptions Showcase() {
  AppOptions options;
  options.scene = "showcase";
  return options;
}

// Each channel is judged alone: at the default tolerance a wanted 0xFF accepts 243 to 255.
bool Near(Pixel p, Pixel want, int tolerance = 12) {
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance;
}

}  // namespace

TEST(PlaceholderScene, AHeadlessScreenshotShowsTheShapesIconsAndTexts) {
  AppDriver app(Showcase());
  app.Step(3);
  const auto shot = testsupport::TempDir() / "placeholder.png";
  ASSERT_TRUE(app.Screenshot(shot));
  Png png(shot);
  ASSERT_TRUE(png.Loaded());
  // At has the offsets 360 and 640 built in, so any other picture size would make the colour
  // checks below read the wrong pixels.
  ASSERT_EQ(png.Width(), 720);
  ASSERT_EQ(png.Height(), 1280);

  const ui::Vec2 square = app.CentreOf("Shapes/Shape0");
  EXPECT_TRUE(Near(png.At(square.x, square.y), {0xFF, 0x7A, 0x59})) << "the rounded square's colour";
  const ui::Vec2 circle = app.CentreOf("Shapes/Shape1");
  EXPECT_TRUE(Near(png.At(circle.x, circle.y), {0xFF, 0xB5, 0x47})) << "the circle's colour";
  // This point is 33 left of and 33 above the centre. The check is a refusal, so its wider
  // tolerance of 30 makes it stricter: even a shade near the fill colour fails.
  const Pixel corner = png.At(square.x - 33, square.y + 33);
  EXPECT_FALSE(Near(corner, {0xFF, 0x7A, 0x59}, 30)) << "a rounded corner is not filled";

  const ui::Vec2 gem = app.CentreOf("IconPanel/Icon_gem");
  int iconPixels = 0;
  // Takes 21 samples along one row, 8 above the icon's centre. The upper limit on blue keeps white
  // pixels from counting as yellow.
  for (float dx = -20; dx <= 20; dx += 2) {
    const Pixel p = png.At(gem.x + dx, gem.y + 8);
    if (p.r > 200 && p.g > 180 && p.b < 170) ++iconPixels;
  }
  EXPECT_GT(iconPixels, 2) << "the gem icon is drawn in its yellow";

  const ui::Vec2 chinese = app.CentreOf("LanguagePanel/Text1");
  EXPECT_EQ(app.TextOf("LanguagePanel/Text1"), "合并数字");
  // The rectangle is centred 120 left of the text's centre, so it covers x from -190 to -50
  // relative to it and 18 up and down.
  EXPECT_GT(png.BrightPixels(chinese.x - 120, chinese.y, 140, 36), 120) << "the CJK glyphs are drawn";
  EXPECT_EQ(png.BrightPixels(0, -372, 600, 40), 0) << "the empty band between the panel and the button is background";
}

TEST(PlaceholderScene, TheButtonPlaysItsSoundAndBouncesBack) {
  AppDriver app(Showcase());
  platform::SilentAudio audio;
  platform::AudioDevice::Install(&audio);
  app.Step(2);
  app.TapView("SoundButton");
  // Comparing the whole list also fails on a second sound or an extra one.
  EXPECT_EQ(audio.effects, std::vector<std::string>{"audio/sound_eff_button"});
  app.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(app.Find("SoundButton")->Scale().x, 1.0f);
  // The device was given the address of a local that is destroyed before app, so it is taken out
  // while both still exist.
  platform::AudioDevice::Install(nullptr);
}

TEST(PlaceholderScene, AScriptedRunTapsTheButtonTakesAScreenshotAndQuits) {
  const auto dir = testsupport::TempDir();
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the program starts. The screenshot comes before the quit, or mid.png would not be
  // written.
  std::ofstream(dir / "tap.script") << "0.3 tap 0 -470\n0.6 screenshot " << (dir / "mid.png").string() << "\n0.8 quit\n";
  // popen reads only standard output; 2>&1 adds the error stream, so a failed check can print
  // both.
  const std::string command = std::string("env HOME='") + dir.string() + "' " NUMBROOK_BINARY_DIR "/src/app/numbrook --headless --scene showcase --frames 600 --data-dir '" +
                              (dir / "data").string() + "' --script '" + (dir / "tap.script").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  // WEXITSTATUS means something only after a normal exit, so a run ended by a signal stops at the
  // assertion below.
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_TRUE(std::filesystem::exists(dir / "mid.png")) << output;
  EXPECT_NE(output.find("screenshot"), std::string::npos);
}

TEST(PlaceholderScene, TheBackKeyAsksToQuitAndConfirmingEndsTheApp) {
  AppDriver app(Showcase());
  app.Step(2);
  app.Back();
  app.StepSeconds(0.5);
  ui::View* confirm = app.Get().Canvas().FindNamed("confirm");
  ASSERT_NE(confirm, nullptr) << "the quit question is open";
  EXPECT_FALSE(app.Get().QuitRequested());
  ui::View* ok = confirm->FindInDescendants("btn_confirm");
  // The dialog may lack btn_confirm or keep it hidden; then btn_ok is the one to tap.
  if (!ok || !ok->ActiveInHierarchy()) ok = confirm->FindInDescendants("btn_ok");
  ASSERT_NE(ok, nullptr);
  app.Tap(ok->Position());
  EXPECT_TRUE(app.Get().QuitRequested());
}
