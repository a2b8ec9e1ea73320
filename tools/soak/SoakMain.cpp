// numbrook-soak: the real app headless under random taps, drags, keys and back presses for
// a given time, every frame rasterised. It prints the resident memory as it goes and fails
// when the memory grows after the warm-up or passes its ceiling; under the sanitizers a
// report ends the run with a failure of its own.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/App.h"
#include "platform/ui/Key.h"

namespace {

struct SoakOptions {
  double seconds = 600;
  long frames = 0;  // 0: as many as the time allows
  double warmup = 30;
  double reportEvery = 10;
  double maxRssMiB = 40;     // 0: no ceiling (sanitizer builds)
  double maxGrowthMiB = 4;   // 0: no growth check
  uint64_t seed = 1;
  std::string scene;
  std::filesystem::path assets;
};

double RssMiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident memory that is the program's own (heap, the canvas, other anonymous maps)
// and that which maps files (the binary, its libraries, the fonts): the first is what the
// game's caches move, the second is mostly fixed.
struct ResidentSplit {
  double anonMiB = 0, fileMiB = 0;
};

ResidentSplit ResidentSplitNow() {
  ResidentSplit split;
  std::ifstream rollup("/proc/self/smaps_rollup");
  double rssKiB = 0, anonKiB = 0;
  for (std::string line; std::getline(rollup, line);) {
    std::istringstream fields(line);
    std::string name;
    double kib = 0;
    if (!(fields >> name >> kib)) continue;  // the first line names the range
    if (name == "Rss:") rssKiB = kib;
    if (name == "Anonymous:") anonKiB = kib;
  }
  split.anonMiB = anonKiB / 1024.0;
  split.fileMiB = std::max(0.0, rssKiB - anonKiB) / 1024.0;
  return split;
}

double CpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What the heap holds for the program, mapped blocks included: beside the resident size
// it tells a cache that holds too much from memory the allocator keeps after a free.
double HeapMiB() {
#ifdef __GLIBC__
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
  return 0;
#endif
}

// Random input, as a restless player would give it: mostly taps, some drags, keys and backs.
class RandomPlayer {
 public:
  explicit RandomPlayer(uint64_t seed) : m_random(seed) {}

  void Play(App& app) {
    if (m_dragFrames > 0) {
      m_at = m_at + m_step;
      app.PointerMove(m_at);
      if (--m_dragFrames == 0) app.PointerUp(m_at);
      return;
    }
    if (m_held) {
      app.PointerUp(m_at);
      m_held = false;
      return;
    }
    const int roll = Uniform(0, 99);
    if (roll < 10) {
      m_at = Point();
      app.PointerDown(m_at);
      m_held = true;
    } else if (roll < 12) {
      m_at = Point();
      app.PointerDown(m_at);
      m_dragFrames = Uniform(5, 40);
      m_step = (Point() - m_at) * (1.0f / static_cast<float>(m_dragFrames));
    } else if (roll < 13) {
      app.BackKey();
    } else if (roll < 15) {
      static constexpr ui::Key kKeys[] = {ui::Key::Left, ui::Key::Right, ui::Key::Up, ui::Key::Down, ui::Key::Enter,
                                          ui::Key::Space, ui::Key::Tab};
      app.KeyDown(kKeys[Uniform(0, 6)]);
    }
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
  ui::Vec2 Point() { return {static_cast<float>(Uniform(-350, 350)), static_cast<float>(Uniform(-630, 630))}; }

  std::mt19937_64 m_random;
  ui::Vec2 m_at{0, 0};
  ui::Vec2 m_step{0, 0};
  int m_dragFrames = 0;
  bool m_held = false;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Growth(const std::vector<double>& samples) {
  if (samples.size() < 4) return 0;
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  return Median({middle, samples.end()}) - Median({samples.begin(), middle});
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"numbrook-soak: random play headless, watching the memory"};
  SoakOptions o;
  cli.add_option("--seconds", o.seconds, "How long to play (default 600)");
  cli.add_option("--frames", o.frames, "Stop after this many frames, if sooner (default: no limit)");
  cli.add_option("--warmup", o.warmup, "Seconds before the memory is taken as the baseline (default 30)");
  cli.add_option("--report-every", o.reportEvery, "Seconds between memory lines (default 10)");
  cli.add_option("--max-rss-mib", o.maxRssMiB, "Resident memory ceiling in MiB (default 40; 0: none)");
  cli.add_option("--max-growth-mib", o.maxGrowthMiB, "Growth allowed after the warm-up in MiB (default 4; 0: none)");
  cli.add_option("--seed", o.seed, "Seed of the random input and of the game");
  cli.add_option("--scene", o.scene, "The screen to open (default: the game's first)");
  cli.add_option("--assets", o.assets, "The assets folder");
  CLI11_PARSE(cli, argc, argv);

  std::string scratch = (std::filesystem::temp_directory_path() / "numbrook-soak-XXXXXX").string();
  if (!::mkdtemp(scratch.data())) return 1;
  AppOptions options;
  options.headless = true;
  options.drawEveryFrame = true;  // the textures and their caches are part of what is watched
  options.seed = o.seed;
  options.dataDir = std::filesystem::path(scratch) / "data";
  options.assetsDir = o.assets;
  options.scene = o.scene;
  ::setenv("XDG_STATE_HOME", scratch.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);

  int status = 0;
  {
    App app(options);
    app.Start();
    RandomPlayer player(o.seed);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    double nextReport = 0, baseline = 0, peak = 0;
    bool warm = false;
    std::vector<double> samples;  // after the warm-up
    for (;;) {
      const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
      if (elapsed >= o.seconds || (o.frames > 0 && app.FrameCount() >= o.frames)) break;
      player.Play(app);
      app.Tick(App::kFrameSeconds);
      if (elapsed < nextReport) continue;
      nextReport += o.reportEvery;
      const double rss = RssMiB();
      if (!warm && elapsed >= o.warmup) {
        warm = true;
        baseline = rss;
      }
      if (warm) {
        peak = std::max(peak, rss);
        samples.push_back(rss);
      }
      const ResidentSplit split = ResidentSplitNow();
      std::printf("soak t=%.0fs frames=%ld rss=%.1fMiB (anon %.1f, files %.1f) heap=%.1fMiB textures=%.1fMiB%s\n", elapsed,
                  app.FrameCount(), rss, split.anonMiB, split.fileMiB, HeapMiB(),
                  static_cast<double>(app.RenderCacheBytes()) / (1024.0 * 1024.0), warm ? "" : " (warming up)");
      std::fflush(stdout);
    }
    const double rss = RssMiB();
    peak = std::max(peak, rss);
    std::printf("soak done: %ld frames, rss %.1f MiB, baseline %.1f MiB, peak after warm-up %.1f MiB, %.2f ms CPU a frame\n",
                app.FrameCount(), rss, baseline, peak, CpuSeconds() * 1000.0 / static_cast<double>(std::max(app.FrameCount(), 1L)));
    if (o.maxRssMiB > 0 && peak > o.maxRssMiB) {
      std::printf("soak FAILED: resident memory %.1f MiB is above %.1f MiB\n", peak, o.maxRssMiB);
      status = 1;
    }
    // Growth is the median of the later half of the samples over that of the earlier half:
    // textures made and dropped move single samples; a leak moves the median.
    const double growth = Growth(samples);
    std::printf("soak growth after warm-up (median of the later half over the earlier): %.1f MiB\n", growth);
    if (o.maxGrowthMiB > 0 && growth > o.maxGrowthMiB) {
      std::printf("soak FAILED: resident memory grew %.1f MiB after the warm-up (allowed %.1f)\n", growth, o.maxGrowthMiB);
      status = 1;
    }
  }
  std::filesystem::remove_all(scratch);
  return status;
}
