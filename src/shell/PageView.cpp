// The carousel: dragging, snapping, keys, card scaling and the first launch.
#include "shell/PageView.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "core/GlobalEventHandle.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/Motion.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "shell/MainScene.h"

namespace {
// A swipe of a fifth of a card turns to the next one.
constexpr float kSwipeShare = 0.2f;
}  // namespace

// Moves a strip of cards so that its local x alone decides which card is centred. Awake wires
// pointer and key input, and Start lays out the cards before it places the strip, because every
// target position depends on the m_edge that the layout computes. Drags, keys and taps all lead to
// ScrollToPage, which sets pageIdx and either jumps or starts a slide. m_isMove and m_isDrag tell
// Update when the card scales need refreshing. A timer started in Start runs the first launch
// independently of this input.
void PageView::Awake() {
  auto& focus = Owner().AddComponent<ui::Focusable>();
  focus.preferred = true;
  focus.onKey = [this](ui::Key key) { return OnKey(key); };
  focus.onPress = [this] {
    if (onClickHandle) onClickHandle(0);
  };
  Owner().OnPointerClick([this](const ui::PointerEvent& e) { OnPointerClick(e); });
  Owner().OnBeginDrag([this](const ui::PointerEvent& e) { OnBeginDrag(e); });
  Owner().OnDrag([this](const ui::PointerEvent& e) { OnDrag(e); });
  Owner().OnEndDrag([this](const ui::PointerEvent& e) { OnEndDrag(e); });
}

void PageView::Start() {
  Invoke(kLaunchDelay, [this] { GameoneIn(); });
  LayOutCards();
  ScrollToPage(pageIdx, nullptr, false);
}

// m_edge is half the width the cards leave free. A 1440 wide strip with three cards of 480 gives 0
// and card centres at 240, 720 and 1200; a 1640 wide one gives 100 and shifts each centre by that
// much. Children beyond m_columnCount keep their place.
void PageView::LayOutCards() {
  if (!m_content) return;
  m_edge = (m_content->Size().x - m_cellWidth * static_cast<float>(m_columnCount)) / 2;
  const size_t count = std::min(m_content->ChildCount(), static_cast<size_t>(m_columnCount));
  for (size_t i = 0; i < count; ++i) {
    ui::View& card = m_content->Child(i);
    card.SetLocalPosition({m_edge + m_cellWidth / 2 + m_cellWidth * static_cast<float>(i), card.LocalPosition().y});
  }
}

void PageView::Update(ui::Seconds) {
  if (m_isMove || m_isDrag) ScaleCards();
}

// Scale falls linearly with the distance from the view's centre and stops falling at half the
// view's width. With a width of 720, a card 180 away gets 1 - 0.2 * 180 / 360 = 0.9, and one 360
// or more away gets 0.8. Under reduced motion each card stays at 1.
void PageView::ScaleCards() {
  if (!m_content) return;
  const bool still = ui::Motion::Reduced();
  const float half = Owner().Size().x / 2;
  const float centre = Owner().Position().x;
  for (size_t i = 0; i < m_content->ChildCount(); ++i) {
    ui::View& card = m_content->Child(i);
    const float offset = std::min(std::fabs(card.Position().x - centre), half);
    card.SetScale(still ? 1.0f : 1.0f - (1.0f - kMinScale) * offset / half);
  }
}

// Negative because the strip moves left to bring later cards to the centre: with m_edge 0 and
// cells of 480, cards 0, 1 and 2 need -240, -720 and -1200.
float PageView::PagePosition(int idx) const { return -(m_edge + m_cellWidth / 2 + m_cellWidth * static_cast<float>(idx)); }

// Out-of-range indexes are clamped, so callers may pass a neighbour or a far swipe target
// unchecked. pageIdx changes at once, before a slide has finished, and therefore names the card
// being approached.
void PageView::ScrollToPage(int idx, std::function<void()> callFunc, bool isAni) {
  if (!m_content) return;
  idx = std::clamp(idx, 0, m_columnCount - 1);
  const float target = PagePosition(idx);
  // The ring goes round the card's "bg" child if it has one, else round the whole card. The child
  // count is checked because m_columnCount may be larger than the number of cards.
  if (auto* focus = GetComponent<ui::Focusable>(); focus && static_cast<size_t>(idx) < m_content->ChildCount()) {
    ui::View& card = m_content->Child(static_cast<size_t>(idx));
    ui::View* face = card.Find("bg");
    focus->ringTarget = face ? face : &card;
  }
  // The running slide has to end first, or two tweens would drive the same x.
  m_content->DOKill();
  pageIdx = idx;
  if (!isAni) {
    m_content->SetLocalPosition({target, m_content->LocalPosition().y});
    m_isMove = false;
    ScaleCards();
    if (callFunc) callFunc();
    return;
  }
  m_isMove = true;
  // Time follows distance, so the speed stays constant: one cell of 480 at 800 per second is 0.6 s
  // before Motion::Duration has its say.
  const float seconds = ui::Motion::Duration(std::fabs(m_content->LocalPosition().x - target) / m_scrollSpeed);
  m_content->DOLocalMoveX(target, seconds).OnComplete([this, callFunc = std::move(callFunc)] {
    // Update stops scaling once this flag clears, so the resting scales are set here.
    m_isMove = false;
    ScaleCards();
    if (callFunc) callFunc();
  });
}

void PageView::ScrollToGame(int game) {
  for (int idx = 0; idx < m_columnCount && idx < static_cast<int>(std::size(MainScene::kPageGames)); ++idx) {
    if (MainScene::kPageGames[idx] == game) {
      if (idx != pageIdx || m_isMove) ScrollToPage(idx, nullptr, false);
      return;
    }
  }
}

// The inverse of PagePosition: with m_edge 0 and cells of 480, -720 gives 720 / 480 = 1.5, hence
// card 1. Positions at or right of 0 give the first card, those a full strip width to the left the
// last.
int PageView::ConvertToIdx(float position) const {
  if (position >= 0) return 0;
  const float stripWidth = m_content ? m_content->Size().x : m_cellWidth * static_cast<float>(m_columnCount);
  if (position <= -stripWidth) return m_columnCount - 1;
  return std::clamp(static_cast<int>(std::floor(std::fabs(position + m_edge) / m_cellWidth)), 0, m_columnCount - 1);
}

bool PageView::isOutLeftEdge(float x) const { return x > -(m_edge + m_cellWidth / 2); }

bool PageView::isOutRightEdge(float x) const {
  return x < -(m_edge + m_cellWidth * (static_cast<float>(m_columnCount) - 0.5f));
}

// The card under the finger starts its own game, with level 0 (Game 3 opens its levels).
// While the strip slides the card under the finger may still be the one it leaves: a tap
// then starts the card it is settling on.
void PageView::OnPointerClick(const ui::PointerEvent& eventData) {
  if (m_isDrag || !m_content) return;
  spdlog::info("开始游戏3");
  const float x = m_content->WorldToLocal(eventData.position).x;
  // Local x is taken from the strip's left end: with m_edge 0 and cells of 480, x = 700 falls in
  // card 1. Taps in the margins count for the nearest end card.
  const int under = std::clamp(static_cast<int>(std::floor((x - m_edge) / m_cellWidth)), 0, m_columnCount - 1);
  const int card = m_isMove ? pageIdx : under;
  // The jump comes before the handler, so pageIdx already names the tapped card when the handler
  // runs.
  if (card != pageIdx || m_isMove) ScrollToPage(card, nullptr, false);
  if (onClickHandle) onClickHandle(0);
}

void PageView::OnBeginDrag(const ui::PointerEvent&) {
  if (!m_content) return;
  m_content->DOKill();
  m_isMove = false;
  m_isDrag = true;
  m_touched = true;
  m_dragStartX = m_content->LocalPosition().x;
  if (onDragHandle) onDragHandle();
}

void PageView::OnDrag(const ui::PointerEvent& eventData) {
  if (!m_content || !m_isDrag) return;
  // The strip may be pulled half a cell past either end card, which is -1440 to 0 for three cells
  // of 480.
  const float x = std::clamp(m_content->LocalPosition().x + eventData.delta.x, PagePosition(m_columnCount - 1) - m_cellWidth / 2,
                             PagePosition(0) + m_cellWidth / 2);
  m_content->SetLocalPosition({x, m_content->LocalPosition().y});
}

void PageView::OnEndDrag(const ui::PointerEvent&) {
  if (!m_content || !m_isDrag) return;
  m_isDrag = false;
  const float moved = m_content->LocalPosition().x - m_dragStartX;
  int target = pageIdx;
  // With cells of 480 the threshold is 96: a drag of -90 returns to the same card, -100 goes one
  // on, and -600 goes two on, since (600 - 96) / 480 truncates to 1.
  if (moved < -m_cellWidth * kSwipeShare) target = pageIdx + 1 + static_cast<int>((-moved - m_cellWidth * kSwipeShare) / m_cellWidth);
  if (moved > m_cellWidth * kSwipeShare) target = pageIdx - 1 - static_cast<int>((moved - m_cellWidth * kSwipeShare) / m_cellWidth);
  ScrollToPage(target, nullptr, true);
}

// Left and Right turn the cards and stop at the first and the last, keeping the focus on
// the carousel there; Up and Down leave it for the buttons around.
bool PageView::OnKey(ui::Key key) {
  if (key != ui::Key::Left && key != ui::Key::Right) return false;
  m_touched = true;
  // Since pageIdx moves ahead of the slide, a second key press during it counts from the new card.
  if (key == ui::Key::Left && pageIdx > 0) ScrollToPage(pageIdx - 1, nullptr, true);
  if (key == ui::Key::Right && pageIdx < m_columnCount - 1) ScrollToPage(pageIdx + 1, nullptr, true);
  return true;
}

void PageView::GameoneIn() {
  if (MainScene* menu = MainScene::Instance()) menu->LaunchOnce();
  Invoke(0.3f, [this] { AddMoney(); });
}

// After the launch, cleared gem cells may pay (the cash layer of mode B listens).
void PageView::AddMoney() { GlobalEventHandle::EmitDoAddDollar(); }
