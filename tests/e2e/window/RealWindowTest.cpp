// The game in a real window under a virtual X server (xvfb-run): started as a player
// starts it, it opens a window fitted to the display; at the canvas's size its screenshot
// matches the headless one of the same scene and seed.
#include <SDL2/SDL.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/Png.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* kScreen = "-screen 0 720x1280x24";
constexpr const char* kSeed = "4711";
constexpr int kFrames = 20;

struct ProcessRun {
  int status = -1;
  std::string output;
};

bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs the numbrook binary with its own home and data folder under this test's folder;
// `prefix` goes before it (xvfb-run). Xvfb has no GPU, and says so, so the game takes
// SDL's software renderer as it does on any machine without one. In sanitizer builds the
// leak checker leaves out what the window's system libraries keep until exit.
ProcessRun Numbrook(const std::string& name, const std::string& prefix, const std::string& args) {
  const std::filesystem::path dir = testsupport::TempDir() / name;
  const std::string command = "env HOME='" + (dir / "home").string() +
                              "' XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_STATE_HOME= LIBGL_ALWAYS_SOFTWARE=1 "
                              "LSAN_OPTIONS=suppressions=" WINDOW_TEST_LEAK_SUPPRESSIONS " " +
                              prefix + " " + NUMBROOK_BINARY_DIR "/src/app/numbrook --scene showcase --data-dir '" + (dir / "data").string() +
                              "' " + args + " 2>&1";
  ProcessRun run;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 512> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int raw = pipe ? pclose(pipe) : -1;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string ShotArgs(const std::filesystem::path& png) {
  return std::string("--seed ") + kSeed + " --frames " + std::to_string(kFrames) + " --screenshot '" + png.string() + "'";
}

// xvfb-run -a picks a free display by looking for lock files, so two starting at once can
// pick the same one: the windowed runs of these tests take turns.
ProcessRun InWindow(const std::string& name, const std::string& args) {
  const std::string turns = (std::filesystem::temp_directory_path() / "numbrook-xvfb-run.lock").string();
  return Numbrook(name, "flock '" + turns + "' xvfb-run -a -s '" + kScreen + "'", args);
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class Png {
 public:
  explicit Png(const std::filesystem::path& file) : m_surface(render::ReadPng(file)) {}
  bool Loaded() const { return m_surface != nullptr; }
  int Width() const { return m_surface->w; }
  int Height() const { return m_surface->h; }
  Rgb At(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // The mean colour of a square of pixels.
  Rgb Mean(int left, int top, int side) const {
    long r = 0, g = 0, b = 0;
    for (int y = top; y < top + side; ++y) {
      for (int x = left; x < left + side; ++x) {
        const Rgb p = At(x, y);
        r += p.r;
        g += p.g;
        b += p.b;
      }
    }
    const long n = static_cast<long>(side) * side;
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
  }

 private:
  render::SurfacePtr m_surface;
};

int Difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// How many distinct grey levels a picture has along its middle column: a blank or
// single-colour picture has one or two.
int Variety(const Png& png) {
  std::array<bool, 256> seen{};
  for (int y = 0; y < png.Height(); ++y) {
    const Rgb p = png.At(png.Width() / 2, y);
    seen[static_cast<size_t>((p.r + p.g + p.b) / 3)] = true;
  }
  return static_cast<int>(std::count(seen.begin(), seen.end(), true));
}

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const ProcessRun headless = Numbrook("headless", "", "--headless " + ShotArgs(HeadlessShot()));
    ASSERT_EQ(headless.status, 0) << headless.output;
  }
  static std::filesystem::path HeadlessShot() { return testsupport::TempDir() / "headless.png"; }

  // A windowed run opened a window and drew into it, not the offscreen canvas.
  static void ExpectARealWindow(const ProcessRun& run) {
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("renderer: software"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("(headless)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("first frame presented"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << "the sound library's complaints go to the log only";
  }
};

}  // namespace

TEST_F(RealWindow, AtTheCanvasSizeItsScreenshotMatchesTheHeadlessOne) {
  const auto shot = testsupport::TempDir() / "window.png";
  const ProcessRun run = InWindow("window", "--window-size 720x1280 " + ShotArgs(shot));
  ExpectARealWindow(run);

  Png window(shot), headless(HeadlessShot());
  ASSERT_TRUE(window.Loaded()) << run.output;
  ASSERT_TRUE(headless.Loaded());
  ASSERT_EQ(window.Width(), 720);
  ASSERT_EQ(window.Height(), 1280);
  ASSERT_EQ(headless.Width(), 720);
  ASSERT_EQ(headless.Height(), 1280);
  EXPECT_GT(Variety(headless), 20) << "the scene is drawn, not a blank canvas";

  // Blending into the window's surface (no alpha channel) rounds a little differently
  // from the headless canvas: a few levels, never a shape out of place.
  int worst = 0, worstX = 0, worstY = 0;
  long differing = 0;
  for (int y = 0; y < 1280; ++y) {
    for (int x = 0; x < 720; ++x) {
      const int d = Difference(window.At(x, y), headless.At(x, y));
      if (d > 2) ++differing;
      if (d > worst) {
        worst = d;
        worstX = x;
        worstY = y;
      }
    }
  }
  EXPECT_LE(worst, 8) << "at pixel " << worstX << "," << worstY;
  EXPECT_LT(differing, 720 * 1280 / 50) << "pixels more than two levels apart";
}

TEST_F(RealWindow, StartedAsAPlayerStartsItTheWindowFitsTheCanvasToTheDisplay) {
  const auto shot = testsupport::TempDir() / "fitted.png";
  const ProcessRun run = InWindow("fitted", ShotArgs(shot));
  ExpectARealWindow(run);

  // Nine tenths of the 1280-pixel display's height, in the canvas's 9:16.
  Png window(shot), headless(HeadlessShot());
  ASSERT_TRUE(window.Loaded()) << run.output;
  ASSERT_EQ(window.Width(), 648);
  ASSERT_EQ(window.Height(), 1152);

  // Drawn at 0.9 the scene keeps its place: 20-unit blocks (18 window pixels) have the
  // colours of the headless canvas's blocks, give or take the smoothing of edges.
  int worst = 0, worstBlockX = 0, worstBlockY = 0;
  for (int by = 0; by < 1280 / 20; ++by) {
    for (int bx = 0; bx < 720 / 20; ++bx) {
      const int d = Difference(window.Mean(bx * 18, by * 18, 18), headless.Mean(bx * 20, by * 20, 20));
      if (d > worst) {
        worst = d;
        worstBlockX = bx;
        worstBlockY = by;
      }
    }
  }
  EXPECT_LE(worst, 24) << "block " << worstBlockX << "," << worstBlockY << " (20-unit blocks from the top left)";
}

// The window's place, size and full-screen state in the config folder, across runs.
class RememberedWindow : public RealWindow {
 protected:
  static std::filesystem::path GeometryFile() {
    return testsupport::TempDir() / "remembered/home/.config/numbrook/window.json";
  }
  static nlohmann::json Saved() {
    std::ifstream in(GeometryFile());
    return nlohmann::json::parse(in, nullptr, false);
  }
  static void Save(const nlohmann::json& geometry) {
    std::filesystem::create_directories(GeometryFile().parent_path());
    std::ofstream(GeometryFile()) << geometry.dump();
  }
  // A windowed run and the size of the canvas it showed.
  static std::pair<int, int> Run(const std::string& args = "") {
    const auto shot = testsupport::TempDir() / "remembered.png";
    std::filesystem::remove(shot);
    const ProcessRun run = InWindow("remembered", args + " " + ShotArgs(shot));
    EXPECT_EQ(run.status, 0) << run.output;
    Png png(shot);
    return png.Loaded() ? std::pair{png.Width(), png.Height()} : std::pair{0, 0};
  }
};

TEST_F(RememberedWindow, SizePlaceAndFullScreenSurviveARestart) {
  EXPECT_EQ(Run("--window-size 540x960"), (std::pair{540, 960}));
  EXPECT_EQ(Saved().value("width", 0), 540);
  EXPECT_EQ(Run(), (std::pair{540, 960})) << "the next start opens as the last one closed";

  // Without a window manager the place is kept exactly.
  Save({{"x", 30}, {"y", 40}, {"width", 450}, {"height", 800}, {"fullscreen", false}});
  EXPECT_EQ(Run(), (std::pair{450, 800}));
  EXPECT_EQ(Saved().value("x", -1), 30);
  EXPECT_EQ(Saved().value("y", -1), 40);

  // Full screen: the canvas takes the whole 720 x 1280 display, and the windowed size is
  // kept for leaving it.
  Save({{"x", 30}, {"y", 40}, {"width", 450}, {"height", 800}, {"fullscreen", true}});
  EXPECT_EQ(Run(), (std::pair{720, 1280}));
  EXPECT_TRUE(Saved().value("fullscreen", false));
  EXPECT_EQ(Saved().value("width", 0), 450);

  // A damaged file, or a place on no display, opens the default window.
  std::ofstream(GeometryFile()) << "{not json";
  EXPECT_EQ(Run(), (std::pair{648, 1152}));
  Save({{"x", 5000}, {"y", 5000}, {"width", 450}, {"height", 800}, {"fullscreen", false}});
  EXPECT_EQ(Run(), (std::pair{450, 800}));
  EXPECT_LT(Saved().value("x", 99999), 720) << "placed on the display";
}

TEST(WindowSizeOption, RefusesASizeTheWindowCannotTake) {
  for (const char* size : {"720", "720x", "x1280", "100x200", "720x1280x3", "-720x1280", "wide"}) {
    const ProcessRun run = Numbrook("size", "", std::string("--headless --frames 1 --window-size ") + size);
    EXPECT_NE(run.status, 0) << size;
    EXPECT_NE(run.output.find("--window-size"), std::string::npos) << size << ": " << run.output;
  }
}
