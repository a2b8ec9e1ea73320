// The measuring scene: a board of 60 tinted sprites with 40 score labels and 20 running
// tweens, the load that bench_render compares with a bare SDL program drawing the same
// count of rectangles and texts (`numbrook --scene bench`, and the frame benchmarks).
#pragma once

#include <string>
#include <vector>

namespace ui {
class View;
}

namespace BenchScene {

constexpr int kSprites = 60;
constexpr int kTexts = 40;
constexpr int kTweens = 20;

enum class TweenKind { Move, Scale, Fade, Rotate };

// What the 20 tweens do. "mixed" is a busy game screen: cells sliding, a pulsing button,
// fading hints, a turning spinner; "moves", "scales", "fades" and "rotations" isolate one
// kind each.
std::vector<TweenKind> TweenMix(const std::string& name);

// A board of cells (6 x 10, 96 units each) with score labels, laid out as the bare SDL
// program lays out its rectangles and texts.
void Build(ui::View& root, const std::vector<TweenKind>& tweens);

}  // namespace BenchScene
