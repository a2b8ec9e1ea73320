// Game 3's screen frame: the median CPU time of a frame while a line is dragged across a
// 10 x 10 board, on the headless canvas with SDL's software renderer, as the app draws it.
//
// The board is the 10 x 10 level with the most colours. Every line but the longest is
// drawn first, so the board is as full as it gets; then the pointer drags the longest line
// from its dot one cell per frame to the far end and back again, over and over, so that
// every frame adds or takes back a line piece. The target: under 2 ms a frame (median).
#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "ScreenServices.h"
#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/Language.h"
#include "core/views/CoreViews.h"
#include "game3/G3BoardGenerator.h"
#include "game3/G3BoardManager.h"
#include "game3/G3LevelMap.h"
#include "game3/Game3Scene.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/render/FontManifest.h"
#include "platform/render/ViewRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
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
      .loadGameTables =
          [] {
            Configs::LoadG003();
            Configs::LoadG00301();
          },
      .prepareStore = nullptr,
  });
}

// The 10 x 10 level with the most colours.
const LevelModel& BusiestTenByTen() {
  const LevelModel* best = nullptr;
  for (const auto& [key, level] : Configs::TG00301) {
    if (level.Row == 10 && level.Col == 10 && (!best || level.Target > best->Target)) best = &level;
  }
  return *best;
}

std::vector<std::vector<int>> Lines(const LevelModel& level) {
  std::vector<std::vector<int>> lines;
  for (const G3LevelMap::Line& line : G3LevelMap::SolutionLines(*G3LevelMap::Parse(level.Maps), level.Row, level.Col, level.Target)) {
    std::vector<int> cells;
    for (const auto& cell : line) cells.push_back(cell[0]);
    lines.push_back(cells);
  }
  return lines;
}

void Measure(benchmark::State& state, bool drag) {
  render::Window window(render::WindowOptions{true, "bench"}, Services());
  {
    ui::Canvas canvas;
    ui::Input& input = canvas.GetInput();
    input.Mapping().SetWindowSize(ui::ScreenMapping::kDesignSize);
    Game3Scene::Build(canvas.Root());
    render::SdlRenderer& renderer = window.Renderer();
    const auto frame = [&] {
      window.PollEvents();
      canvas.Tick(kFrame);
      renderer.BeginFrame(render::Rgba{0.1f, 0.12f, 0.2f, 1});
      render::ViewRenderer::Draw(canvas.Root(), renderer);
      renderer.EndFrame();
      window.Present();
    };
    for (int i = 0; i < 5; ++i) frame();
    const LevelModel& level = BusiestTenByTen();
    GlobalEventHandle::EmitClickPageButtonHandle("Game03", level.ID);
    for (int i = 0; i < 5; ++i) frame();
    G3BoardManager& board = *G3BoardManager::Instance();
    const auto at = [&](int cell) { return input.Mapping().ToScreen(board.CellWorldPosition(cell)); };

    std::vector<std::vector<int>> lines = Lines(level);
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const std::vector<int> dragged = lines.back();
    lines.pop_back();
    for (const auto& line : lines) {
      input.PointerDown(at(line.front()));
      frame();
      for (size_t i = 1; i < line.size(); ++i) {
        input.PointerMove(at(line[i]));
        frame();
      }
      input.PointerUp(at(line.back()));
      frame();
    }
    // The dragged line goes to the cell before its partner and back, never completing.
    std::vector<int> path(dragged.begin(), dragged.end() - 1);
    for (size_t i = path.size() - 1; i-- > 1;) path.push_back(path[i]);
    input.PointerDown(at(dragged.front()));
    frame();
    std::vector<double> samples;
    size_t step = 1;
    for (auto _ : state) {
      state.PauseTiming();
      if (drag) input.PointerMove(at(path[step]));
      step = step + 1 < path.size() ? step + 1 : 1;
      state.ResumeTiming();
      const double before = ThreadCpuMs();
      frame();
      samples.push_back(ThreadCpuMs() - before);
    }
    state.counters["median_cpu_ms"] = Median(samples);
    state.counters["pieces"] = static_cast<double>(board.Pieces().size());
  }
}

// The full board held still, for comparison.
void BM_Game3TenByTenAtRest(benchmark::State& state) { Measure(state, false); }
void BM_Game3DragAcrossTenByTen(benchmark::State& state) { Measure(state, true); }

}  // namespace

BENCHMARK(BM_Game3TenByTenAtRest)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game3DragAcrossTenByTen)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
