// The game carousel of the menu: a strip of cards that the player swipes or moves with
// Left and Right; it snaps to a card, scales the cards by their distance from the centre,
// and a tap (or Enter) starts the game of the card. 1.9 s after the menu shows it launches
// Game 1 by itself.
#pragma once

#include <functional>

#include "platform/ui/Component.h"
#include "platform/ui/Key.h"
#include "platform/ui/PointerEvent.h"

namespace ui {
class View;
}

class PageView : public ui::Component {
 public:
  static constexpr float kLaunchDelay = 1.9f;
  static constexpr float kMinScale = 0.8f;

  // Template fields.
  float m_scrollSpeed = 800.0f;
  ui::View* m_content = nullptr;  // the strip of cards, laid out as one row
  float m_cellWidth = 480.0f;
  int m_columnCount = 3;

  int pageIdx = 1;
  bool m_isMove = false;
  bool m_isDrag = false;
  float m_edge = 0.0f;
  std::function<void()> onDragHandle;
  std::function<void(int)> onClickHandle;

  void OnPointerClick(const ui::PointerEvent& eventData);
  void OnBeginDrag(const ui::PointerEvent& eventData);
  void OnDrag(const ui::PointerEvent& eventData);
  void OnEndDrag(const ui::PointerEvent& eventData);

  void ScrollToPage(int idx, std::function<void()> callFunc, bool isAni);
  // Turns to the card of game `game` at once (no card: stays).
  void ScrollToGame(int game);
  int ConvertToIdx(float position) const;
  bool isOutLeftEdge(float x) const;
  bool isOutRightEdge(float x) const;
  void GameoneIn();
  void AddMoney();

  // Whether the player has moved or tapped the carousel since the menu opened.
  bool Touched() const { return m_touched; }

  // The strip's x that centres card `idx`.
  float PagePosition(int idx) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;

 private:
  bool OnKey(ui::Key key);
  void ScaleCards();
  void LayOutCards();

  float m_dragStartX = 0;
  bool m_touched = false;
};
