// Game 1's screen frame: the median CPU time of a frame while the board animates, on the
// headless canvas with SDL's software renderer, as the app draws it.
//
// Two scenes: all 25 cells falling into their places over and over (the densest moment of
// a refill), and a real chain of three merges from one life, played again whenever it
// ends. The target for both: under 4 ms a frame.
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/Language.h"
#include "core/views/CoreViews.h"
#include "game1/G1Block.h"
#include "game1/Game1DataLoader.h"
#include "game1/Game1Manager.h"
#include "game1/Game1Scene.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/render/FontManifest.h"
#include "platform/render/ViewRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "progression/AchiveData.h"
#include "progression/TaskData.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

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

// The services the game's screen runs on, once per process.
const render::FontManifest& Services() {
  static const render::FontManifest fonts = [] {
    spdlog::set_level(spdlog::level::warn);
    platform::Resources::SetRoot(NUMBROOK_SOURCE_ASSETS);
    platform::Random::SetProcessSeed(20261223);
    static std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::OpenInMemory();
    platform::KeyValueStore::Install(store.get());
    Configs::LoadPlayers();
    Configs::LoadAchives();
    Configs::LoadTasks();
    Configs::LoadLanguage();
    Configs::LoadSound();
    GM::GetInstance().Init();
    AchiveData::Initialize();
    TaskData::Initialize();
    RegisterCoreViews();
    Language::GetInstance().SetId(Language::kEnglish);
    store->SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1);
    return render::FontManifest::Load();
  }();
  return fonts;
}

// The board of a three-merge chain from a life on cell 2 (see the whole-app play tests).
Game1DataLoader::Board ChainBoard() {
  Game1DataLoader::Board board{};
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) board[static_cast<size_t>(row)][static_cast<size_t>(col)] = 20 + row * 5 + col;
  }
  board[0] = {7, 7, 6, 8, 8};
  board[1][4] = 9;
  board[2][4] = 9;
  return board;
}

// Frames of the Game 1 scene; `prepare` runs before each frame, outside the measured time.
// Arg 1: frames as the game draws them, only where they changed; 0: every frame whole.
void MeasureGame1(benchmark::State& state, const std::function<void(Game1Manager&)>& prepare) {
  render::Window window(render::WindowOptions{true, "bench"}, Services());
  {
    ui::Canvas canvas;
    Game1Scene::Build(canvas.Root());
    render::DamageRenderer& renderer = window.FrameRenderer();
    renderer.SetEnabled(state.range(0) != 0);
    state.SetLabel(state.range(0) != 0 ? "changed regions" : "whole frames");
    const auto frame = [&] {
      window.PollEvents();
      canvas.Tick(kFrame);
      renderer.BeginFrame(render::Rgba{0.1f, 0.12f, 0.2f, 1});
      render::ViewRenderer::Draw(canvas.Root(), renderer);
      renderer.EndFrame();
      window.Present();
    };
    for (int i = 0; i < 10; ++i) frame();  // started, caches filled
    Game1Manager& game = *Game1Manager::Instance();
    std::vector<double> samples;
    for (auto _ : state) {
      state.PauseTiming();
      prepare(game);
      state.ResumeTiming();
      const double before = ThreadCpuMs();
      frame();
      samples.push_back(ThreadCpuMs() - before);
    }
    state.counters["median_cpu_ms"] = Median(samples);
  }
}

// The board at rest, for comparison: what the screen costs without any animation.
void BM_Game1AtRest(benchmark::State& state) {
  MeasureGame1(state, [](Game1Manager&) {});
}

// Every cell falls five rows into its place, again as soon as it lands.
void BM_Game1TwentyFiveCellsFalling(benchmark::State& state) {
  MeasureGame1(state, [](Game1Manager& game) {
    for (int index = 0; index < Game1DataLoader::kCellCount; ++index) {
      G1Block* cell = game.Block(index);
      if (!cell || cell->Owner().IsTweening()) continue;
      cell->Owner().SetLocalPosition(G1Block::GetToPosition(index) + ui::Vec2{0, 5 * G1Block::kCellSize});
      cell->Move(index);
    }
  });
}

// One life on the chain board, played again whenever the chain is over.
void BM_Game1Chain(benchmark::State& state) {
  MeasureGame1(state, [](Game1Manager& game) {
    Game1DataLoader& model = Game1DataLoader::GetInstance();
    if (model.IsPlaying() || model.HeartIndex() != -1) return;
    model.map = ChainBoard();
    model.FillLife(false);
    game.RefreshMap();
    game.MoveBloodToMap(2);
  });
}

}  // namespace

BENCHMARK(BM_Game1AtRest)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game1TwentyFiveCellsFalling)->Arg(1)->Arg(0)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game1Chain)->Arg(1)->Arg(0)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
