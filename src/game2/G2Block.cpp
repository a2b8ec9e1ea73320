// A Game 2 cell: number, colour and size, moves, the pop-up, fades and the prop tap.
#include "game2/G2Block.h"

#include <bit>
#include <string>

#include "core/AudioManager.h"
#include "game2/G2BlockPool.h"
#include "game2/G2BoardGenerator.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Template.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"

namespace {
// Shows one board cell and turns a number and an index into text, colour, font size and position.
// Init readies a block for use, including one that was faded out before. Move and DelayMove slide
// it, and DelayMove also gives it back to m_pool at the end. While click listening is on, pointer
// and keyboard presses both pass through OnClick to the model's DoClickBlock.
constexpr float kHalfBoardWidth = 275.0f;
constexpr float kHalfBoardHeight = 385.0f;
constexpr float kHalfCell = G2Block::kCellSize / 2;
}  // namespace

// ---- Number and place ----

void G2Block::Init(int n, int idx) {
  index = idx;
  // setNum keeps the image's current alpha, so a block that was faded out becomes visible only
  // through FadeIn below. Running tweens are not stopped here; StopTweens does that.
  setNum(n);
  SetPosition(idx);
  Owner().SetScale(1.0f);
  FadeIn();
}

void G2Block::setNum(int n) {
  number = n;
  if (txt_number) {
    txt_number->value = std::to_string(n);
    txt_number->size = FontSize(n);
  }
  // Without a palette the number and font size are already updated, and the old colour stays.
  if (colors.empty()) return;
  m_color = colors[static_cast<size_t>(ColorIndex(n, colors.size()))];
  if (img_block) {
    // Keeps the alpha, so recolouring does not undo a fade.
    const float alpha = img_block->color.a;
    img_block->color = m_color;
    img_block->color.a = alpha;
  }
}

// The position of the highest set bit: 8 is binary 1000, four bits wide, giving 3. A number
// between powers rounds down, so 12 also gives 3; zero and negatives give 0.
int G2Block::Exponent(int n) { return n > 0 ? static_cast<int>(std::bit_width(static_cast<unsigned>(n))) - 1 : 0; }

// Odd numbers and those up to 2 share entry 1, and other even numbers use their exponent, so 8
// takes entry 3. Results past the end stop at the last entry: with 8 colours, 1024 asks for 10 and
// gets 7. Entry 0 is used only when the palette has a single colour.
int G2Block::ColorIndex(int n, size_t count) {
  if (count == 0) return 0;
  const bool plain = n <= 2 || n % 2 != 0;
  const int k = plain ? 1 : Exponent(n);
  const int last = static_cast<int>(count) - 1;
  return k > last ? last : k;
}

// Picks by digit count: with three sizes, 16 takes the second and 16384 the last. With no sizes
// the text keeps its present size.
int G2Block::FontSize(int n) const {
  const size_t digits = std::to_string(n).size();
  if (fontSizes.empty()) return txt_number ? txt_number->size : 0;
  return fontSizes[digits <= fontSizes.size() ? digits - 1 : fontSizes.size() - 1];
}

// The score grows with the exponent, not the number: 8 earns three times what 2 does. An empty
// result tells ShowScore to show nothing.
std::string G2Block::ScoreText(int n) {
  if (n <= 0) return {};
  return "+" + std::to_string(Exponent(n) * kPointsPerExponent);
}

void G2Block::SetPosition(int idx) { Owner().SetLocalPosition(GetToPosition(idx)); }

void G2Block::SetPosition(int row, int col) { Owner().SetLocalPosition(GetToPosition(row, col)); }

ui::Vec2 G2Block::GetToPosition(int idx) {
  return GetToPosition(G2BoardGenerator::GetRow(idx), G2BoardGenerator::GetCol(idx));
}

// Returns the cell's centre. Column 0 has its outer edge at x = -275 and row 0 at y = -385;
// columns advance along x and rows along y.
ui::Vec2 G2Block::GetToPosition(int row, int col) {
  return {kHalfCell + kCellSize * static_cast<float>(col) - kHalfBoardWidth,
          kHalfCell + kCellSize * static_cast<float>(row) - kHalfBoardHeight};
}

ui::Color G2Block::GetCurrentColor() const { return img_block ? img_block->color : m_color; }

// ---- Moves and effects ----

ui::Tween& G2Block::Move(int idx) { return Owner().DOLocalMove(GetToPosition(idx), kMoveSeconds); }

// Unlike Move, this ends the block's use: on completion it goes back to the pool, so callers must
// not rely on it afterwards. Without a pool it just stays at the target.
ui::Tween& G2Block::DelayMove(int idx, float time) {
  return Owner().DOLocalMove(GetToPosition(idx), kStepSeconds).SetDelay(time).OnComplete([this] {
    if (m_pool) m_pool->FreeBlock(*this);
  });
}

void G2Block::ShowScore() {
  const std::string text = ScoreText(number);
  ui::View* grandparent = Owner().Parent() ? Owner().Parent()->Parent() : nullptr;
  // The pop-up hangs on the grandparent, so fading or freeing this block does not take it along.
  if (!grandparent || scoreLabel.Empty() || text.empty()) return;
  ui::View& pop = ui::Template::Instantiate(scoreLabel.path, *grandparent);
  // Copied as a world position, because the pop-up and the block have different parents.
  pop.SetPosition(Owner().Position());
  if (ui::View* label = pop.Find("txt"); label && label->GetText()) label->GetText()->value = text;
  ui::View* popped = &pop;
  pop.DOLocalMoveY(kPopupRise, kPopupSeconds).SetRelative().SetEase(ui::Ease::OutBack).OnComplete([popped] {
    popped->Destroy();
  });
}

// The number's view is switched off at once, so only the box is seen fading. FadeIn restores both
// the view and the alphas. The sequence is returned so the caller can build on it.
ui::Sequence& G2Block::FadeOut() {
  HideNumber();
  ui::Sequence& seq = NewSequence();
  if (img_block) seq.Join(img_block->DOFade(0.0f, kFadeSeconds));
  if (txt_number) seq.Join(txt_number->DOFade(0.0f, kFadeSeconds));
  return seq;
}

// Takes effect immediately, without a tween.
void G2Block::FadeIn() {
  if (txt_number) {
    txt_number->Owner().SetActive(true);
    txt_number->color.a = 1.0f;
  }
  if (img_block) img_block->color.a = 1.0f;
}

void G2Block::HideNumber() {
  if (txt_number) txt_number->Owner().SetActive(false);
}

// The image and text may sit on views of their own, so stopping the block's tweens alone could
// leave their fades running.
void G2Block::StopTweens() {
  Owner().DOKill();
  if (img_block) img_block->Owner().DOKill();
  if (txt_number) txt_number->Owner().DOKill();
}

// ---- Taps during prop selection ----

void G2Block::OnClick() {
  G2BoardGenerator& model = G2BoardGenerator::GetInstance();
  // A tap counts only while IsPuase is true and IsPlaying is false; others are dropped before the
  // sound.
  if (!model.IsPuase() || model.IsPlaying()) return;
  AudioManager::GetInstance().PlayEffect("sound_eff_click_1");
  model.DoClickBlock.Invoke(this);
}

// A clickable cell is also reachable by keyboard focus (arrows, Tab, Enter).
void G2Block::AddClickListener() {
  m_clickable = true;
  Owner().OnPointerClick([this](const ui::PointerEvent&) { OnClick(); });
  ui::Focusable* focusable = Owner().GetComponent<ui::Focusable>();
  // An existing Focusable is reused, so repeated calls do not stack components on the block.
  if (!focusable) focusable = &Owner().AddComponent<ui::Focusable>();
  focusable->onPress = [this] { OnClick(); };
  focusable->SetEnabled(true);
}

void G2Block::RemoveClick() {
  m_clickable = false;
  Owner().OnPointerClick(nullptr);
  // Disabled, not removed, so AddClickListener can switch it on again.
  if (auto* focusable = Owner().GetComponent<ui::Focusable>()) focusable->SetEnabled(false);
}
