// Frame cost of the view platform: 5,000 views with 2,000 running tweens advanced per
// frame (target: under 0.5 ms a frame), plus the renderer's walk over the same tree.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/ui/Canvas.h"

namespace {

constexpr int kPanels = 50;
constexpr int kViewsPerPanel = 100;  // 50 x 100 = 5,000 views under the canvas
constexpr int kTweens = 2000;
constexpr double kFrame = 1.0 / 60.0;

// A board-like tree: panels of image views, as a busy screen would hold.
std::vector<ui::View*> BuildViews(ui::Canvas& canvas) {
  std::vector<ui::View*> views;
  for (int p = 0; p < kPanels; ++p) {
    ui::View& panel = canvas.Root().AddChild("panel" + std::to_string(p));
    panel.SetLocalPosition({static_cast<float>(p % 5) * 120 - 240, static_cast<float>(p / 5) * 120 - 540});
    for (int i = 1; i < kViewsPerPanel; ++i) {
      ui::View& cell = panel.AddChild("cell" + std::to_string(i));
      cell.AddImage().sprite = "shape/rounded16";
      cell.SetSize({120, 120});
      cell.SetLocalPosition({static_cast<float>(i % 10) * 12, static_cast<float>(i / 10) * 12});
      views.push_back(&cell);
    }
    views.push_back(&panel);
  }
  return views;
}

// Endless tweens of every common kind, so the count stays at 2,000 frame after frame.
void StartTweens(const std::vector<ui::View*>& views) {
  for (int i = 0; i < kTweens; ++i) {
    ui::View& view = *views[static_cast<size_t>(i) * views.size() / kTweens];
    switch (i % 4) {
      case 0: view.DOLocalMove(view.LocalPosition() + ui::Vec2{0, 30}, 0.3f).SetLoops(ui::kEndless, ui::LoopType::Yoyo); break;
      case 1: view.DOScale(1.1f, 0.5f).SetEase(ui::Ease::OutBack).SetLoops(ui::kEndless, ui::LoopType::Yoyo); break;
      case 2: view.GetImage() ? view.GetImage()->DOFade(0.2f, 0.8f).SetLoops(ui::kEndless, ui::LoopType::Yoyo)
                              : view.DOFade(0.2f, 0.8f).SetLoops(ui::kEndless, ui::LoopType::Yoyo);
        break;
      default: view.DORotate(360, 2.0f).SetEase(ui::Ease::Linear).SetLoops(ui::kEndless); break;
    }
  }
}

void BM_FrameWithTweens(benchmark::State& state) {
  ui::Canvas canvas;
  StartTweens(BuildViews(canvas));
  canvas.Tick(kFrame);
  for (auto _ : state) canvas.Tick(kFrame);
  state.counters["views"] = static_cast<double>(kPanels * kViewsPerPanel);
  state.counters["tweens"] = static_cast<double>(canvas.GetTweens().Count());
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);

// The same 2,000 tweens as 500 looping sequences of four steps each.
void BM_FrameWithSequences(benchmark::State& state) {
  ui::Canvas canvas;
  const std::vector<ui::View*> views = BuildViews(canvas);
  for (int i = 0; i < kTweens / 4; ++i) {
    ui::View& view = *views[static_cast<size_t>(i) * views.size() / (kTweens / 4)];
    ui::NewSequence(&view)
        .Append(view.DOScale(1.2f, 0.2f))
        .Append(view.DOScale(1.0f, 0.1f))
        .Append(view.DOLocalMove({0, 30}, 0.5f).SetRelative().SetEase(ui::Ease::OutBack))
        .Join(view.DORotate(20, 0.5f).SetRelative())
        .AppendInterval(0.2f)
        .SetLoops(ui::kEndless);
  }
  canvas.Tick(kFrame);
  for (auto _ : state) canvas.Tick(kFrame);
}
BENCHMARK(BM_FrameWithSequences)->Unit(benchmark::kMicrosecond);

// What a renderer does each frame: visit active views in drawing order for their world
// transform and effective alpha, with 2,000 of them moved since the last frame.
void Walk(const ui::View& view, float alpha, double& sink) {
  if (!view.ActiveSelf()) return;
  const float effective = alpha * view.Alpha();
  const ui::Affine& world = view.WorldMatrix();
  sink += world.tx * effective;
  for (const auto& child : view.Children()) Walk(*child, effective, sink);
}

void BM_FrameWithTweensAndWalk(benchmark::State& state) {
  ui::Canvas canvas;
  StartTweens(BuildViews(canvas));
  canvas.Tick(kFrame);
  double sink = 0;
  for (auto _ : state) {
    canvas.Tick(kFrame);
    Walk(canvas.Root(), 1, sink);
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FrameWithTweensAndWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
