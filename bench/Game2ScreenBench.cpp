// Game 2's screen frame: the median CPU time of a frame on the headless canvas with SDL's
// software renderer, as the app draws it.
//
// Three scenes on a busy board (30 numbers, large ones among them): at rest, a chain of
// three merges from one shot replayed whenever it ends while the board sinks, and every
// cell moving up a row at once (the densest compaction). The target: under 4 ms a frame.
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "ScreenServices.h"
#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/Language.h"
#include "core/views/CoreViews.h"
#include "game2/G2Block.h"
#include "game2/G2BoardGenerator.h"
#include "game2/Game2Manager.h"
#include "game2/Game2Scene.h"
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

using screenbench::Median;
using screenbench::ThreadCpuMs;

// The services the game's screen runs on, once per process.
const render::FontManifest& Services() {
  return screenbench::Services({
      .seed = 20261224,
      .loadGameTables = [] { Configs::LoadLifes2(); },
      .prepareStore = [](platform::KeyValueStore& store) { store.SetInt(Constant::LOCALDATA_GUIDEKEY_02, 1); },
  });
}

// A busy board: numbers that never group in rows 1 to 6 of columns 0, 3 and 4, and the
// three-merge chain of the whole-app tests in columns 1 and 2 (a 4 shot into column 2).
G2BoardGenerator::Board ChainBoard() {
  G2BoardGenerator::Board board{};
  const int filler[6][3] = {{1 << 10, 1 << 20, 1 << 30}, {1 << 11, 1 << 21, 1 << 29}, {1 << 12, 1 << 22, 1 << 28},
                            {1 << 13, 1 << 23, 1 << 27}, {1 << 14, 1 << 24, 1 << 26}, {1 << 15, 1 << 25, 1 << 17}};
  for (int i = 0; i < 6; ++i) {
    auto& row = board[static_cast<size_t>(6 - i)];
    row[0] = filler[i][0];
    row[3] = filler[i][1];
    row[4] = filler[i][2];
  }
  board[6][1] = 4;
  board[5][1] = 16;
  board[4][1] = 32;
  board[6][3] = 4;  // the chain's third cell, beside the landing
  board[3][1] = 1 << 16;
  board[2][1] = 1 << 18;
  return board;
}

void Reset(Game2Manager& game) {
  G2BoardGenerator& model = G2BoardGenerator::GetInstance();
  model.map = ChainBoard();
  model.bloodList = {0, 0, 4, 0, 0};
  model.SaveGame();
  game.RefreshMap();
}

// Frames of the Game 2 scene; `prepare` runs before each frame, outside the measured time.
void MeasureGame2(benchmark::State& state, const std::function<void(Game2Manager&)>& prepare) {
  render::Window window(render::WindowOptions{true, "bench"}, Services());
  {
    ui::Canvas canvas;
    Game2Scene::Build(canvas.Root());
    render::SdlRenderer& renderer = window.Renderer();
    const auto frame = [&] {
      window.PollEvents();
      canvas.Tick(kFrame);
      renderer.BeginFrame(render::Rgba{0.1f, 0.12f, 0.2f, 1});
      render::ViewRenderer::Draw(canvas.Root(), renderer);
      renderer.EndFrame();
      window.Present();
    };
    for (int i = 0; i < 10; ++i) frame();  // started, caches filled
    Game2Manager& game = *Game2Manager::Instance();
    Reset(game);
    for (int i = 0; i < 10; ++i) frame();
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

void BM_Game2AtRest(benchmark::State& state) {
  MeasureGame2(state, [](Game2Manager&) {});
}


// A 4 shot into column 2, again whenever the chain is over; the board sinks all along
// (lifted back to the top before it reaches the line).
void BM_Game2ChainWhileSinking(benchmark::State& state) {
  MeasureGame2(state, [](Game2Manager& game) {
    G2BoardGenerator& model = G2BoardGenerator::GetInstance();
    model.SetIsStart(true);
    if (model.IsPlaying()) return;
    Reset(game);
    model.SetIsStart(true);
    game.OnClickBox(2);
  });
}

// Every cell moves up into its place from a row below, again as soon as it arrives.
void BM_Game2AllCellsMoving(benchmark::State& state) {
  MeasureGame2(state, [](Game2Manager& game) {
    for (int index = 0; index < G2BoardGenerator::kCellCount; ++index) {
      G2Block* cell = game.Block(index);
      if (!cell || cell->Owner().IsTweening()) continue;
      cell->Owner().SetLocalPosition(G2Block::GetToPosition(index) - ui::Vec2{0, G2Block::kCellSize});
      cell->Move(index);
    }
  });
}

}  // namespace

BENCHMARK(BM_Game2AtRest)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game2ChainWhileSinking)->Iterations(900)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game2AllCellsMoving)->Iterations(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
