// Building the measuring scene.
#include "app/BenchScene.h"

#include "platform/ui/Ease.h"
#include "platform/ui/Tween.h"
#include "platform/ui/View.h"

namespace BenchScene {
namespace {

// Builds a repeatable drawing load: a grid of tinted sprites with score labels over it and endless
// tweens on some of the cells. TweenMix turns a name into a list of kinds, and Build lays out the
// cells, then the labels, and last hands each list entry to StartTween with a cell chosen by its
// index. The cells must be placed and have their images first, since a move starts from the cell's
// position and a fade works on its image.
const char* SpriteOf(int i) {
  if (i % 6 == 5) return "icon/gem";
  if (i % 3 == 1) return "shape/circle";
  return "shape/roundrect?r=18";
}

void StartTween(ui::View& view, TweenKind kind) {
  switch (kind) {
    case TweenKind::Move: view.DOLocalMove(view.LocalPosition() + ui::Vec2{0, 24}, 0.6f).SetLoops(ui::kEndless, ui::LoopType::Yoyo); break;
    case TweenKind::Scale: view.DOScale(1.1f, 0.5f).SetEase(ui::Ease::OutBack).SetLoops(ui::kEndless, ui::LoopType::Yoyo); break;
    case TweenKind::Fade: view.GetImage()->DOFade(0.3f, 0.8f).SetLoops(ui::kEndless, ui::LoopType::Yoyo); break;
    // A full turn ends looking as it began, so this loop needs no Yoyo, and Linear keeps the speed
    // even across the restart.
    case TweenKind::Rotate: view.DORotate(360, 2.0f).SetEase(ui::Ease::Linear).SetLoops(ui::kEndless); break;
  }
}

}  // namespace

// A name that matches none of the four, "mixed" included, gets the mix.
std::vector<TweenKind> TweenMix(const std::string& name) {
  using K = TweenKind;
  if (name == "moves") return std::vector<K>(kTweens, K::Move);
  if (name == "scales") return std::vector<K>(kTweens, K::Scale);
  if (name == "fades") return std::vector<K>(kTweens, K::Fade);
  if (name == "rotations") return std::vector<K>(kTweens, K::Rotate);
  std::vector<K> mix;
  // Gives 12 moves, 4 scales, 3 fades and 1 rotation.
  for (int i = 0; i < kTweens; ++i) mix.push_back(i < 12 ? K::Move : i < 16 ? K::Scale : i < 19 ? K::Fade : K::Rotate);
  return mix;
}

void Build(ui::View& root, const std::vector<TweenKind>& tweens) {
  // Kept so the tweens can pick cells by index: with 20 tweens and 60 cells, tween i goes to cell
  // 3 * i.
  std::vector<ui::View*> cells;
  for (int i = 0; i < kSprites; ++i) {
    ui::View& cell = root.AddChild("Cell" + std::to_string(i));
    // Column i % 6, row i / 6: cell 0 sits at (-288, 552) and cell 59 at (282, -528).
    cell.SetLocalPosition({-288.0f + 114.0f * static_cast<float>(i % 6), 552.0f - 120.0f * static_cast<float>(i / 6)});
    cell.SetSize({96, 96});
    ui::Image& image = cell.AddImage();
    image.sprite = SpriteOf(i);
    // Runs from 120 to 249 out of 255; cell 4 gives 120 + 148 % 130 = 138.
    const float shade = static_cast<float>(120 + (i * 37) % 130) / 255.0f;
    image.color = ui::Color{shade, 90.0f / 255.0f, 1.0f - shade, 1.0f};
    cells.push_back(&cell);
  }
  for (int i = 0; i < kTexts; ++i) {
    ui::View& label = root.AddChild("Label" + std::to_string(i));
    label.SetLocalPosition({-270.0f + 174.0f * static_cast<float>(i % 4), 580.0f - 120.0f * static_cast<float>(i / 4)});
    label.SetSize({170, 40});
    ui::Text& text = label.AddText();
    text.value = "Score " + std::to_string(1000 + i * 37);
    text.size = 28;
  }
  // Spread over the board, so that moving, scaled and faded cells sit among still ones.
  for (size_t i = 0; i < tweens.size(); ++i) StartTween(*cells[i * cells.size() / tweens.size()], tweens[i]);
}

}  // namespace BenchScene
