// Game 1's screen frame: the median CPU time of a frame while the board animates, on the
// headless canvas with SDL's software renderer, as the app draws it.
//
// Two scenes: all 25 cells falling into their places over and over (the densest moment of
// a refill), and a real chain of three merges from one life, played again whenever it
// ends. The target for both: under 4 ms a frame. Each is timed as the game draws (only the
// regions that changed) and with every frame whole; the chain also beside a floor: bare
// SDL blitting, with alpha blending, textures of the size of every sprite and text of the
// same frames, every frame whole.
#include <time.h>

#include <algorithm>
#include <functional>
#include <map>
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

using screenbench::Median;
using screenbench::ThreadCpuMs;

// The services the game's screen runs on, once per process.
const render::FontManifest& Services() {
  return screenbench::Services({
      .seed = 20261223,
      .loadGameTables = nullptr,
      .prepareStore = [](platform::KeyValueStore& store) { store.SetInt(Constant::LOCALDATA_GUIDEKEY_0102, 1); },
  });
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

// The pixel rectangles of one frame's draws.
using FrameRects = std::vector<SDL_Rect>;

// Keeps the rectangles each frame draws, as the SDL renderer places them.
class RectRecorder final : public render::Renderer {
 public:
  explicit RectRecorder(render::SdlRenderer& place) : m_place(place) {}
  void BeginFrame(const render::Rgba&) override { frames.emplace_back(); }
  void DrawSprite(const render::SpriteDraw& s) override { Keep(m_place.SpriteBounds(s)); }
  void DrawText(const render::TextDraw& t) override { Keep(m_place.TextBounds(t)); }
  void EndFrame() override {}
  std::vector<FrameRects> frames;

 private:
  void Keep(const SDL_Rect& r) {
    if (r.w > 0 && r.h > 0) frames.back().push_back(r);
  }
  render::SdlRenderer& m_place;
};

// Frames of the Game 1 scene; `prepare` runs before each frame, outside the measured time.
// Arg 1: frames as the game draws them, only where they changed; 0: every frame whole.
// With `record`, each frame's rectangles are kept too (outside the measured time).
void MeasureGame1(benchmark::State& state, const std::function<void(Game1Manager&)>& prepare,
                  std::vector<FrameRects>* record = nullptr) {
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
      if (record) {
        state.PauseTiming();
        RectRecorder recorder(window.Renderer());
        recorder.BeginFrame({});
        render::ViewRenderer::Draw(canvas.Root(), recorder);
        record->push_back(std::move(recorder.frames.back()));
        state.ResumeTiming();
      }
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
void PlayChain(Game1Manager& game) {
  Game1DataLoader& model = Game1DataLoader::GetInstance();
  if (model.IsPlaying() || model.HeartIndex() != -1) return;
  model.map = ChainBoard();
  model.FillLife(false);
  game.RefreshMap();
  game.MoveBloodToMap(2);
}

std::vector<FrameRects>& ChainRects() {
  static std::vector<FrameRects> rects;
  return rects;
}

void BM_Game1Chain(benchmark::State& state) { MeasureGame1(state, PlayChain, state.range(0) != 0 ? &ChainRects() : nullptr); }

// The floor of the chain: the same frames' rectangles blitted whole every frame from
// translucent textures of their sizes, with nothing else (needs BM_Game1Chain/1 first).
void BM_Game1ChainFloor(benchmark::State& state) {
  const auto& frames = ChainRects();
  if (frames.empty()) {
    state.SkipWithError("run BM_Game1Chain/1 first");
    return;
  }
  render::Window video(render::WindowOptions{true, "floor"}, Services());  // SDL's video, as the game has it
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* floor = SDL_CreateSoftwareRenderer(target);
  std::map<std::pair<int, int>, SDL_Texture*> textures;
  auto texture = [&](int w, int h) {
    auto& t = textures[{w, h}];
    if (!t) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 80, 230));
      t = SDL_CreateTextureFromSurface(floor, s);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(s);
    }
    return t;
  };
  for (const auto& rects : frames) {
    for (const SDL_Rect& r : rects) texture(r.w, r.h);
  }
  std::vector<double> samples;
  size_t next = 0;
  for (auto _ : state) {
    const FrameRects& rects = frames[next++ % frames.size()];
    const double before = ThreadCpuMs();
    SDL_SetRenderDrawColor(floor, 26, 31, 51, 255);
    SDL_RenderClear(floor);
    for (const SDL_Rect& r : rects) SDL_RenderCopy(floor, texture(r.w, r.h), nullptr, &r);
    SDL_RenderPresent(floor);
    samples.push_back(ThreadCpuMs() - before);
  }
  state.counters["median_cpu_ms"] = Median(samples);
  state.SetLabel("bare SDL, the chain's rectangles blended whole");
  for (auto& [size, t] : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(floor);
  SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(BM_Game1AtRest)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game1TwentyFiveCellsFalling)->Arg(1)->Arg(0)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game1Chain)->Arg(1)->Arg(0)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Game1ChainFloor)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
