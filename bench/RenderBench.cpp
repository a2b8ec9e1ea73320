// The SDL layer's figures beside a bare-SDL floor measured in the same run: process start
// to the first presented frame, CPU time of a frame with and without rasterising, and peak
// resident memory; a table of ours, the floor's, their ratio and the target at the end.
//
// The scene (app/BenchScene): 60 tinted sprites, 40 texts and 20 running tweens, stepped at
// 1/60 s on the headless canvas (SDL's software renderer on an offscreen surface), or drawn
// into a RecordingRenderer to leave only the view walk and the tweens. Start-up and memory
// run the numbrook binary (`--scene bench`, the same scene, against the floor's same count
// of rectangles and texts; the game's own first screen, the splash, and the main menu's
// start are measured beside it) and
// bench_sdl_floor as child processes. With $DISPLAY set (run it
// under xvfb-run -a -s "-screen 0 720x1280x24") the same is measured for a real window.
//
// A child spawned from this process inherits our own peak resident set through the exec
// (the kernel carries it over), so peaks are read through a small re-run of this program
// (`bench_render --peak-of PROGRAM ARGS...`) that forks the program while it is small.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "app/BenchScene.h"
#include "platform/Resources.h"
#include "platform/render/FontManifest.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/ViewRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"

extern char** environ;

namespace {

constexpr int kMeasuredFrames = 600;
constexpr int kStartRuns = 21;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kFirstFrameLine = "first frame presented";
constexpr const char* kFloorFrameLine = "median frame cpu ms: ";
constexpr const char* kPeakLine = "peak resident kB: ";

void BuildScene(ui::View& root, const std::string& mix) { BenchScene::Build(root, BenchScene::TweenMix(mix)); }

// ---------------------------------------------------------------------------------------
// Frame benchmarks: each frame's thread CPU time, reported as the median

std::map<std::string, double> g_frameMedians;  // by benchmark name, milliseconds

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void MeasureFrames(benchmark::State& state, const std::string& name, const std::function<void()>& frame) {
  for (int i = 0; i < 10; ++i) frame();  // caches filled, as on any screen after its first frames
  std::vector<double> samples;
  for (auto _ : state) {
    const double before = ThreadCpuMs();
    frame();
    samples.push_back(ThreadCpuMs() - before);
  }
  const double median = Median(samples);
  g_frameMedians[name] = median;
  state.counters["median_cpu_ms"] = median;
}

const render::FontManifest& Fonts() {
  static const render::FontManifest fonts = [] {
    platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
    return render::FontManifest::Load();
  }();
  return fonts;
}

// The app's frame on the headless canvas: events, views and tweens, drawing, presenting.
void BM_FrameSoftware(benchmark::State& state, const std::string& mix) {
  render::Window window(render::WindowOptions{true, "bench"}, Fonts());
  ui::Canvas canvas;
  BuildScene(canvas.Root(), mix);
  render::SdlRenderer& renderer = window.Renderer();
  MeasureFrames(state, "software/" + mix, [&] {
    window.PollEvents();
    canvas.Tick(kFrame);
    renderer.BeginFrame(render::Rgba{0.1f, 0.12f, 0.2f, 1});
    render::ViewRenderer::Draw(canvas.Root(), renderer);
    renderer.EndFrame();
    window.Present();
  });
}

// The same frame with nothing rasterised: the view walk, the tweens, the components.
void BM_FrameRecording(benchmark::State& state, const std::string& mix) {
  ui::Canvas canvas;
  BuildScene(canvas.Root(), mix);
  render::RecordingRenderer recorder;
  MeasureFrames(state, "recording/" + mix, [&] {
    canvas.Tick(kFrame);
    recorder.BeginFrame(render::Rgba{});
    render::ViewRenderer::Draw(canvas.Root(), recorder);
    recorder.EndFrame();
  });
}

// The frame's fixed cost: the canvas cleared, nothing on it, presented.
void BM_EmptyFrameSoftware(benchmark::State& state) {
  render::Window window(render::WindowOptions{true, "bench"}, Fonts());
  ui::Canvas canvas;
  render::SdlRenderer& renderer = window.Renderer();
  MeasureFrames(state, "software/empty", [&] {
    window.PollEvents();
    canvas.Tick(kFrame);
    renderer.BeginFrame(render::Rgba{0.1f, 0.12f, 0.2f, 1});
    render::ViewRenderer::Draw(canvas.Root(), renderer);
    renderer.EndFrame();
    window.Present();
  });
}

// The first three frames of a screen just built: textures are made and sprites are baked
// at their size once it has held for two frames, so these cost more than the rest.
void BM_FirstFramesSoftware(benchmark::State& state) {
  std::array<std::vector<double>, 3> samples;
  for (auto _ : state) {
    render::Window window(render::WindowOptions{true, "bench"}, Fonts());
    ui::Canvas canvas;
    BuildScene(canvas.Root(), "mixed");
    render::SdlRenderer& renderer = window.Renderer();
    for (std::vector<double>& frame : samples) {
      const double before = ThreadCpuMs();
      canvas.Tick(kFrame);
      renderer.BeginFrame(render::Rgba{0.1f, 0.12f, 0.2f, 1});
      render::ViewRenderer::Draw(canvas.Root(), renderer);
      renderer.EndFrame();
      window.Present();
      frame.push_back(ThreadCpuMs() - before);
    }
  }
  for (size_t i = 0; i < samples.size(); ++i) {
    const std::string name = "first-frames/" + std::to_string(i + 1);
    g_frameMedians[name] = Median(samples[i]);
    state.counters["frame" + std::to_string(i + 1) + "_cpu_ms"] = g_frameMedians[name];
  }
}

BENCHMARK_CAPTURE(BM_FrameSoftware, mixed, std::string("mixed"))->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSoftware, moves, std::string("moves"))->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSoftware, scales, std::string("scales"))->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSoftware, fades, std::string("fades"))->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameSoftware, rotations, std::string("rotations"))->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameRecording, mixed, std::string("mixed"))->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrameSoftware)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFramesSoftware)->Iterations(20)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------
// Child processes: start-up to the first presented frame, peak memory

struct ChildRun {
  bool ok = false;
  double lineMs = -1;  // when the awaited line arrived, from just before the spawn
  std::string output;
};

// The environment of a child: ours, with the home and XDG folders in the bench's scratch
// folder so that no run reads or writes the user's progress.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& scratch) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    if (entry.starts_with("HOME=") || entry.starts_with("XDG_DATA_HOME=") || entry.starts_with("XDG_CONFIG_HOME=") ||
        entry.starts_with("XDG_STATE_HOME=")) {
      continue;
    }
    env.push_back(entry);
  }
  for (const char* key : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
    env.push_back(std::string(key) + "=" + (scratch / key).string());
  }
  return env;
}

std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Runs a program with its output piped to us; times the first output line that contains
// `awaited` and waits for the exit.
ChildRun Run(std::vector<std::string> args, const std::string& awaited, const std::filesystem::path& scratch) {
  ChildRun run;
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  std::vector<std::string> env = ChildEnvironment(scratch);
  std::vector<char*> argv = CStrings(args), envp = CStrings(env);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    run.output = "cannot start " + args[0];
    return run;
  }
  std::string pending;
  pollfd readable{pipeFds[0], POLLIN, 0};
  bool stuck = false;
  while (true) {
    if (poll(&readable, 1, 20000) <= 0) {
      stuck = true;  // silent for 20 s
      break;
    }
    char buffer[4096];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<size_t>(n));
    if (run.lineMs < 0 && pending.find(awaited) != std::string::npos) {
      run.lineMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
  }
  close(pipeFds[0]);
  if (stuck) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.lineMs >= 0;
  run.output = std::move(pending);
  return run;
}

struct Program {
  std::string label;
  std::vector<std::string> args;
  std::string firstFrameLine;
};

struct StartTimes {
  std::optional<double> firstFrame;  // median ms from the spawn to the first-frame line
  std::optional<double> inApp;       // median of what the game's line says (from App::Start)
};

// The programs' times to their first presented frame over kStartRuns rounds, after two
// warm-up rounds that fill the disk cache and make the data folder. Each round runs every
// program once, so that a change in the machine's pace (other work, its clock) falls on
// all of them alike and the ratios hold. Nothing for a program that fails.
std::vector<StartTimes> MeasureStarts(const std::vector<Program>& programs, const std::filesystem::path& scratch) {
  std::vector<std::vector<double>> times(programs.size()), inAppTimes(programs.size());
  std::vector<bool> failed(programs.size(), false);
  for (int round = 0; round < kStartRuns + 2; ++round) {
    for (size_t p = 0; p < programs.size(); ++p) {
      if (failed[p]) continue;
      const Program& program = programs[p];
      const ChildRun run = Run(program.args, program.firstFrameLine, scratch);
      if (!run.ok) {
        std::fprintf(stderr, "%s failed:\n%s\n", program.label.c_str(), run.output.c_str());
        failed[p] = true;
        continue;
      }
      if (round < 2) continue;
      times[p].push_back(run.lineMs);
      const std::string prefix = std::string(program.firstFrameLine) + ", ";
      if (const size_t at = run.output.find(prefix); at != std::string::npos) {
        inAppTimes[p].push_back(std::atof(run.output.c_str() + at + prefix.size()));
      }
    }
  }
  std::vector<StartTimes> results(programs.size());
  for (size_t p = 0; p < programs.size(); ++p) {
    if (failed[p]) continue;
    results[p].firstFrame = Median(times[p]);
    if (!inAppTimes[p].empty()) results[p].inApp = Median(inAppTimes[p]);
  }
  return results;
}

// Peak memory (MiB) of a run of several seconds of frames, not just the first one.
std::optional<double> MeasurePeak(const Program& program, const std::filesystem::path& scratch) {
  std::vector<std::string> args = {std::filesystem::read_symlink("/proc/self/exe").string(), "--peak-of"};
  args.insert(args.end(), program.args.begin(), program.args.end());
  const ChildRun run = Run(args, kPeakLine, scratch);
  const size_t at = run.output.find(kPeakLine);
  if (!run.ok || at == std::string::npos) {
    std::fprintf(stderr, "%s failed:\n%s\n", program.label.c_str(), run.output.c_str());
    return std::nullopt;
  }
  return std::atof(run.output.c_str() + at + std::string(kPeakLine).size()) / 1024.0;
}

// `--peak-of PROGRAM ARGS...`: runs the program as a child of this small process and
// prints its peak resident set; the program's exit status is ours.
int PeakOf(char** programArgs) {
  const pid_t pid = fork();
  if (pid == 0) {
    execv(programArgs[0], programArgs);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 1;
  std::printf("%s%ld\n", kPeakLine, usage.ru_maxrss);  // kilobytes on Linux
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

std::optional<double> FloorFrameMedian(const std::filesystem::path& scratch, bool empty) {
  std::vector<std::string> args = {SDL_FLOOR_BINARY, "--frames", std::to_string(kMeasuredFrames)};
  if (empty) args.push_back("--empty");
  const ChildRun run = Run(args, kFloorFrameLine, scratch);
  const size_t at = run.output.find(kFloorFrameLine);
  if (!run.ok || at == std::string::npos) {
    std::fprintf(stderr, "floor frame run failed:\n%s\n", run.output.c_str());
    return std::nullopt;
  }
  return std::atof(run.output.c_str() + at + std::string(kFloorFrameLine).size());
}

// ---------------------------------------------------------------------------------------
// The table

struct Row {
  std::string figure;
  std::optional<double> ours, floor;
  std::string target;
  std::function<bool(double ours, double floor)> met;  // empty for figures shown for information
};

std::string Format(std::optional<double> value) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, *value < 1.0 ? "%.3f" : "%.2f", *value);
  return text;
}

void PrintTable(const std::vector<Row>& rows) {
  std::printf("\n%-44s %10s %10s %7s  %-16s %s\n", "figure", "ours", "floor", "ratio", "target", "met");
  for (const Row& r : rows) {
    const bool haveRatio = r.ours && r.floor && *r.floor > 0;
    const std::string ratio = haveRatio ? Format(*r.ours / *r.floor) + "x" : "-";
    const std::string met = !r.ours ? "not measured" : !r.met ? "-" : r.met(*r.ours, r.floor.value_or(0)) ? "yes" : "NO";
    std::printf("%-44s %10s %10s %7s  %-16s %s\n", r.figure.c_str(), Format(r.ours).c_str(), Format(r.floor).c_str(), ratio.c_str(),
                r.target.c_str(), met.c_str());
  }
}

std::optional<double> FrameMedian(const std::string& name) {
  auto it = g_frameMedians.find(name);
  return it == g_frameMedians.end() ? std::nullopt : std::optional<double>(it->second);
}

void MeasureProcessesAndReport(const std::filesystem::path& scratch) {
  const std::string data = (scratch / "data").string();
  const Program gameHeadless{"numbrook --headless --scene bench",
                             {NUMBROOK_BINARY, "--headless", "--frames", "1", "--data-dir", data, "--draw-every-frame", "--scene", "bench"},
                             kFirstFrameLine};
  Program firstScreen = gameHeadless;
  firstScreen.label = "numbrook --headless";
  firstScreen.args.resize(7);  // the default scene, the splash
  const Program floorHeadless{"floor (headless)", {SDL_FLOOR_BINARY, "--frames", "1"}, kFirstFrameLine};
  // The main menu on its own: from the spawn to its first presented frame, after which it
  // takes input (its start steps ran in that frame, before the drawing).
  const Program menu{"numbrook --headless --scene menu",
                     {NUMBROOK_BINARY, "--headless", "--frames", "1", "--data-dir", data, "--draw-every-frame", "--scene", "menu"},
                     kFirstFrameLine};
  const std::vector<StartTimes> starts = MeasureStarts({gameHeadless, firstScreen, floorHeadless, menu}, scratch);
  const std::optional<double> gameStart = starts[0].firstFrame, gameStartInApp = starts[0].inApp;
  const std::optional<double> firstScreenStart = starts[1].firstFrame, floorStart = starts[2].firstFrame;
  const std::optional<double> menuStart = starts[3].firstFrame;

  // Memory is measured on the game's first screen, which holds more textures than the scene.
  Program gameLong = firstScreen, floorLong = floorHeadless;
  gameLong.args[3] = floorLong.args[2] = "300";
  const std::optional<double> gamePeak = MeasurePeak(gameLong, scratch), floorPeak = MeasurePeak(floorLong, scratch);
  const std::optional<double> floorFrame = FloorFrameMedian(scratch, false), floorEmpty = FloorFrameMedian(scratch, true);

  auto under = [](double limit) { return [limit](double ours, double) { return ours < limit; }; };
  auto underTimesFloor = [](double factor) { return [factor](double ours, double floor) { return floor > 0 && ours < factor * floor; }; };
  std::vector<Row> rows = {
      {"start to first frame, headless (ms)", gameStart, floorStart, "< 1.5x floor", underTimesFloor(1.5)},
      {"  of it, App::Start to first frame (ms)", gameStartInApp, std::nullopt, "(info)", nullptr},
      {"splash: start to first frame, headless (ms)", firstScreenStart, floorStart, "< 2x floor", underTimesFloor(2.0)},
      {"menu interactive, --scene menu (ms)", menuStart, floorStart, "< 250 ms", under(250.0)},
      {"frame CPU, software, mixed tweens (ms)", FrameMedian("software/mixed"), floorFrame, "< 1.5x floor", underTimesFloor(1.5)},
      {"  the same, tweens all moves (ms)", FrameMedian("software/moves"), floorFrame, "(info)", nullptr},
      {"  the same, tweens all scales (ms)", FrameMedian("software/scales"), floorFrame, "(info)", nullptr},
      {"  the same, tweens all fades (ms)", FrameMedian("software/fades"), floorFrame, "(info)", nullptr},
      {"  the same, tweens all rotations (ms)", FrameMedian("software/rotations"), floorFrame, "< 2x floor", underTimesFloor(2.0)},
      {"  an empty canvas (ms)", FrameMedian("software/empty"), floorEmpty, "(info)", nullptr},
      {"  frame 1 of the scene, just built (ms)", FrameMedian("first-frames/1"), std::nullopt, "(info)", nullptr},
      {"  frame 2 (ms)", FrameMedian("first-frames/2"), std::nullopt, "(info)", nullptr},
      {"  frame 3, sprites baked (ms)", FrameMedian("first-frames/3"), std::nullopt, "(info)", nullptr},
      {"frame CPU, not rasterised, mixed (ms)", FrameMedian("recording/mixed"), std::nullopt, "< 0.3 ms", under(0.3)},
      {"peak RSS, headless, 300 frames (MiB)", gamePeak, floorPeak, "< 40 MiB", under(40.0)},
  };

  if (std::getenv("DISPLAY")) {
    const Program gameWindow{"numbrook (window)",
                             {NUMBROOK_BINARY, "--frames", "1", "--window-size", "720x1280", "--data-dir", data, "--scene", "bench"},
                             kFirstFrameLine};
    const Program floorWindow{"floor (window)", {SDL_FLOOR_BINARY, "--window", "--frames", "1"}, kFirstFrameLine};
    const std::vector<StartTimes> windowStarts = MeasureStarts({gameWindow, floorWindow}, scratch);
    const std::optional<double> gameWindowStart = windowStarts[0].firstFrame, floorWindowStart = windowStarts[1].firstFrame;
    Program gameWindowLong = gameWindow, floorWindowLong = floorWindow;
    gameWindowLong.args.resize(7);  // the game's first screen
    gameWindowLong.args[2] = floorWindowLong.args[3] = "120";
    rows.push_back({"start to first frame, window (ms)", gameWindowStart, floorWindowStart, "< 2x floor",
                    underTimesFloor(2.0)});
    rows.push_back({"peak RSS, window, 120 frames (MiB)", MeasurePeak(gameWindowLong, scratch), MeasurePeak(floorWindowLong, scratch),
                    "< 40 MiB", under(40.0)});
  } else {
    std::printf("\nno $DISPLAY: the window rows are left out (run under xvfb-run for them)\n");
  }
  PrintTable(rows);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--peak-of") return PeakOf(argv + 2);
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::string scratchTemplate = (std::filesystem::temp_directory_path() / "numbrook-bench-XXXXXX").string();
  if (!mkdtemp(scratchTemplate.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::filesystem::path scratch(scratchTemplate);
  MeasureProcessesAndReport(scratch);
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return 0;
}
