// A Game 1 cell: number, colour and frame, moves, pop-up, fade, markers and decorations.
#include "game1/G1Block.h"

#include <cstdlib>
#include <string>

#include "core/AudioManager.h"
#include "core/EventCenter.h"
#include "core/GM.h"
#include "game1/G1BlockPool.h"
#include "game1/G1CashLayer.h"
#include "game1/Game1DataLoader.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Template.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"

namespace {

// Draws a numbered cell and animates it between its pool and the board. Init prepares a new or
// recycled view: number, place, decorations, tap handler and prop listeners. Moves, pop-up and
// fade then run as tweens, and on release the pool calls StopFade and RemoveClick. The listeners
// are not removed on release but in OnDestroy. Taps are passed to Game1DataLoader, while the gem
// and coin are drawn and paid through the cash layer.
constexpr float kPopupStartScale = 0.5f;
constexpr float kPopupRise = 30.0f;
constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStrength = 2.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr int kRewardExp = 15;
constexpr int kCoinDiamonds = 2;
constexpr int kFrameStep = 5;

// Number texts shrink with their digits so that every number fits its cell.
int NumberSize(int n) {
  // A minus sign counts as a digit: -10 has three characters and gets size 48.
  const size_t digits = std::to_string(n).size();
  if (digits <= 2) return 64;
  if (digits == 3) return 48;
  return 36;
}

// Looks at the view's own flag, not its parents'. RemoveClick depends on this, because the pool
// hides the whole cell before the decorations are paid.
bool Shown(const ui::View* view) { return view && view->ActiveSelf(); }

}  // namespace

// The markers' rest positions are taken before any shake can move them; Shake and StopMarkerShake
// return the markers to them.
void G1Block::Awake() {
  if (oneSub) m_oneSubHome = oneSub->LocalPosition();
  if (twoAdd) m_twoAddHome = twoAdd->LocalPosition();
}

void G1Block::Start() { FindCashLayer(); }

void G1Block::OnDestroy() { StopListening(); }

// Looked up again at each use, because a layer on "PScripts" may take over from the plain one
// during a cell's life.
void G1Block::FindCashLayer() { PScript = &G1CashLayer::Find(); }

// ---- Number and place ----

void G1Block::Init(int n, int idx) {
  Listen();
  index = idx;
  setNum(n);
  FindCashLayer();
  PScript->Game2RandomGem(gem, Coin);
  SetPosition(idx);
  Owner().SetScale(1.0f);
  // From here on Init undoes what an earlier use left behind: FadeOut hides the number and takes
  // the alphas to 0.
  Owner().SetAlpha(1.0f);
  Owner().OnPointerClick([this](const ui::PointerEvent&) { OnClick(); });
  if (img_block) {
    // Has to follow setNum, which replaces the whole colour, alpha included.
    img_block->color.a = 1.0f;
    img_block->Owner().SetActive(true);
  }
  if (txt_number) {
    txt_number->color.a = 1.0f;
    txt_number->Owner().SetActive(true);
  }
  if (txt_shadow) txt_shadow->color.a = 0.35f;
  FindCashLayer();
}

void G1Block::setNum(int n) {
  number = n;
  const std::string digits = std::to_string(n);
  if (txt_number) {
    txt_number->value = digits;
    txt_number->size = NumberSize(n);
  }
  if (txt_shadow) {
    txt_shadow->value = digits;
    txt_shadow->size = NumberSize(n);
  }
  // Hidden first, so a view that goes from 10 to 7 does not keep its old frame.
  if (img_mask) img_mask->Owner().SetActive(false);
  if (colors.empty()) return;
  // The second modulo keeps the index valid when fewer than kColorCount colours are set.
  const size_t k = static_cast<size_t>(ColorIndex(n)) % colors.size();
  m_Color = colors[k];
  if (img_block) img_block->color = m_Color;
  const int frame = FrameIndex(n);
  if (frame < 0 || !img_mask || static_cast<size_t>(frame) >= boxSprite.size()) return;
  img_mask->color = m_Color;
  img_mask->sprite = boxSprite[static_cast<size_t>(frame)];
  img_mask->Owner().SetActive(true);
}

// 14 gives 3 and -3 becomes 7. Below -10 the remainder is negative and abs folds it back: -12
// becomes -2, then 2.
int G1Block::ColorIndex(int n) {
  const int m = n < 0 ? n + 10 : n;
  return std::abs(m % kColorCount);
}

// 10 gives 0, 20 gives 2, and 25, 30 and above give 3. Zero, negatives and numbers that are not
// multiples of 5 give -1, which setNum takes as no frame.
int G1Block::FrameIndex(int n) {
  if (n == 0 || n % kFrameStep != 0) return -1;
  switch (n / kFrameStep) {
    case 1: return -1;
    case 2: return 0;
    case 3: return 1;
    case 4: return 2;
    default: return n > 0 ? 3 : -1;
  }
}

void G1Block::SetPosition(int row, int col) { SetPosition(Game1DataLoader::GetIndex(row, col)); }

void G1Block::SetPosition(int idx) { Owner().SetLocalPosition(GetToPosition(idx)); }

// Row 2, column 2 lies at the origin; row 4, column 0 gives (-240, 240).
ui::Vec2 G1Block::GetToPosition(int idx) {
  const float row = static_cast<float>(Game1DataLoader::GetRow(idx));
  const float col = static_cast<float>(Game1DataLoader::GetCol(idx));
  return {col * kCellSize - 2 * kCellSize, row * kCellSize - 2 * kCellSize};
}

ui::Color G1Block::GetCurrentColor() const { return img_block ? img_block->color : m_Color; }

// ---- Moves and effects ----

ui::Tween& G1Block::Move(int idx) { return Owner().DOLocalMove(GetToPosition(idx), ui::Motion::Duration(kMoveSeconds)); }

// A view without a pool makes the same move and simply stays where it arrives.
ui::Tween& G1Block::DelayMove(int idx, float delay) {
  return Owner().DOLocalMove(GetToPosition(idx), ui::Motion::Duration(kStepSeconds)).SetDelay(delay).OnComplete([this] {
    if (m_pool) m_pool->FreeBlock(*this);
  });
}

void G1Block::ShowScore() {
  // The pop-up hangs on the grandparent, not on the cell, so it plays on after the cell is hidden
  // or back in its pool.
  ui::View* grandparent = Owner().Parent() ? Owner().Parent()->Parent() : nullptr;
  if (!grandparent || scorePopup.Empty()) return;
  ui::View& pop = ui::Template::Instantiate(scorePopup.path, *grandparent);
  pop.SetPosition(Owner().Position());
  pop.SetScale(kPopupStartScale);
  ui::View* label = pop.Find("txt");
  ui::Text* text = label ? label->GetText() : nullptr;
  // Widened before the multiplication, so a large number cannot overflow int.
  if (text) text->value = "+" + std::to_string(static_cast<long long>(number) * kPointsPerNumber);
  ui::Sequence& seq = ui::NewSequence(&pop);
  seq.Append(pop.DOScale(1.2f, 0.2f))
      .Append(pop.DOScale(1.0f, 0.1f))
      .AppendInterval(0.3f)
      .Append(pop.DOLocalMoveY(kPopupRise, 1.0f).SetRelative().SetEase(ui::Ease::OutBack));
  // 0.2 + 0.1 + 0.3 seconds have passed when the rise begins, so the text fades exactly while the
  // pop-up rises.
  if (text) seq.Insert(0.6f, text->DOFade(0.0f, 1.0f));
  ui::View* popped = &pop;
  seq.OnComplete([popped] { popped->Destroy(); });
}

// The number disappears at once while the block and shadow fade. The sequence is returned so that
// the caller can add to it or wait for its end.
ui::Sequence& G1Block::FadeOut() {
  if (txt_number) txt_number->Owner().SetActive(false);
  ui::Sequence& seq = NewSequence();
  const float seconds = ui::Motion::Duration(kFadeSeconds);
  if (img_block) seq.Join(img_block->DOFade(0.0f, seconds));
  if (txt_number) seq.Join(txt_number->DOFade(0.0f, seconds));
  if (txt_shadow) seq.Join(txt_shadow->DOFade(0.0f, seconds));
  return seq;
}

// The fades belong to the views of the image and texts, so stopping the cell's own tweens is not
// enough. A fade left running would go on dimming the view after its next Init.
void G1Block::StopFade() {
  Owner().DOKill();
  if (img_block) img_block->Owner().DOKill();
  if (txt_number) txt_number->Owner().DOKill();
  if (txt_shadow) txt_shadow->Owner().DOKill();
}

// ---- Taps and rewards ----

void G1Block::OnClick() {
  const Game1DataLoader& model = Game1DataLoader::GetInstance();
  if (model.IsPlaying() || model.HeartIndex() != -1 || model.IsGameOver()) return;
  AudioManager::GetInstance().PlayEffect("sound_eff_click_1");
  Game1DataLoader::GetInstance().DoClickBlock(this);
}

// While the layer's flag is above 0, experience is paid for each released cell, decorated or not;
// a gem or coin adds to it. The tap handler goes in either case, and Init sets it again.
void G1Block::RemoveClick() {
  FindCashLayer();
  if (PScript->IsDollarNum() > 0) {
    GM& gm = GM::GetInstance();
    if (Shown(gem)) PScript->ADDdolarGame2();
    if (Shown(Coin)) gm.AddDiamond(kCoinDiamonds, true);
    gm.AddExp(kRewardExp);
  }
  Owner().OnPointerClick(nullptr);
}

// ---- Prop markers ----

void G1Block::Listen() {
  // Init runs again on each reuse; without this check a recycled cell would register twice and
  // answer each event twice.
  if (m_listening) return;
  m_listening = true;
  m_onDisOne = Callback<>(this, &G1Block::DisOne);
  m_onDisTwo = Callback<>(this, &G1Block::Distwo);
  m_onStopDis = Callback<>(this, &G1Block::StopDis);
  m_onShakeOne = Callback<>(this, &G1Block::StartShakeOne);
  m_onShakeTwo = Callback<>(this, &G1Block::StartShakeTwo);
  m_onStopShake = Callback<>(this, &G1Block::StopShake);
  EventCenter& events = EventCenter::Getinstate();
  events.AddEventListener(kEventShowMinusOne, m_onDisOne);
  events.AddEventListener(kEventShowPlusTwo, m_onDisTwo);
  events.AddEventListener(kEventStopProps, m_onStopDis);
  events.AddEventListener(kEventShakeOne, m_onShakeOne);
  events.AddEventListener(kEventShakeTwo, m_onShakeTwo);
  events.AddEventListener(kEventStopShake, m_onStopShake);
}

void G1Block::StopListening() {
  // At shutdown the event centre may go before the cells, and then there is nothing left to
  // unregister from.
  if (!m_listening || !EventCenter::HasInstate()) return;
  m_listening = false;
  EventCenter& events = EventCenter::Getinstate();
  events.RemoveEventListener(kEventShowMinusOne, m_onDisOne);
  events.RemoveEventListener(kEventShowPlusTwo, m_onDisTwo);
  events.RemoveEventListener(kEventStopProps, m_onStopDis);
  events.RemoveEventListener(kEventShakeOne, m_onShakeOne);
  events.RemoveEventListener(kEventShakeTwo, m_onShakeTwo);
  events.RemoveEventListener(kEventStopShake, m_onStopShake);
}

void G1Block::ShowMarker(ui::View* shown, ui::View* hidden) {
  if (hidden) hidden->SetActive(false);
  if (shown) shown->SetActive(true);
}

void G1Block::DisOne() {
  ShowMarker(oneSub, twoAdd);
  StartShakeOne();
}

void G1Block::Distwo() {
  ShowMarker(twoAdd, oneSub);
  StartShakeTwo();
}

void G1Block::StopDis() {
  if (!Shown(oneSub) && !Shown(twoAdd)) return;
  ShowMarker(nullptr, oneSub);
  ShowMarker(nullptr, twoAdd);
  StopMarkerShake(oneSub, m_oneSubHome);
  StopMarkerShake(twoAdd, m_twoAddHome);
}

void G1Block::StartShakeOne() { Shake(oneSub, m_oneSubHome); }

void G1Block::StartShakeTwo() { Shake(twoAdd, m_twoAddHome); }

void G1Block::StopShake() { StopMarkerShake(oneSub, m_oneSubHome); }

void G1Block::Shake(ui::View* marker, ui::Vec2 home) {
  // A marker already shaking is left alone, so DisOne followed by a shake event does not stack two
  // endless shakes.
  if (!marker || marker->IsTweening()) return;
  marker->SetLocalPosition(home);
  if (ui::Motion::Reduced()) return;  // the marker alone says which cells the prop takes
  marker->DOShakePosition(kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true).SetLoops(ui::kEndless);
}

void G1Block::StopMarkerShake(ui::View* marker, ui::Vec2 home) {
  if (!marker) return;
  marker->DOKill();
  // The shake can be stopped at any offset, so the marker is put back by hand.
  marker->SetLocalPosition(home);
}
