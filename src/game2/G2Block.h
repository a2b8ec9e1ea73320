// One cell of the Game 2 board: a square in the colour of its number's power of two, the
// number in a size that fits its digits, moves, the "+n" pop-up, the fade and the tap
// that prop selection listens to.
//
// Also shows a Game 2 number wherever one is needed outside the board (the next number,
// the new-record banner). Board cells come from G2BlockPool, which recycles their views.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class G2BlockPool;

namespace ui {
class Sequence;
class Tween;
}  // namespace ui

class G2Block : public ui::Component {
 public:
  static constexpr float kCellSize = 110.0f;
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kFadeSeconds = 0.8f;
  static constexpr int kPointsPerExponent = 10;
  static constexpr float kPopupRise = 30.0f;
  static constexpr float kPopupSeconds = 1.0f;

  int number = 1;
  int index = -1;
  std::vector<ui::Color> colors;  // by the number's exponent; entry 0 is never used
  ui::Image* img_block = nullptr;
  ui::Text* txt_number = nullptr;
  ui::TemplatePath scoreLabel;    // the "+n" pop-up (child text "txt")
  std::vector<int> fontSizes;     // by digit count: entry 0 for one digit

  void Init(int n, int idx);
  void setNum(int n);
  int Number() const { return number; }
  int Index() const { return index; }

  void SetPosition(int idx);
  void SetPosition(int row, int col);
  // The local position of a cell in the board container: (55 + 110 col - 275, 55 + 110 row - 385).
  static ui::Vec2 GetToPosition(int idx);
  static ui::Vec2 GetToPosition(int row, int col);
  // The colour entry of a number: 1 for 2, odd numbers and 0, else its exponent, at most `count - 1`.
  static int ColorIndex(int n, size_t count);
  // The floor of log2 of a positive number; 0 for 0 and below.
  static int Exponent(int n);
  // The font size for `n`'s digits; past the table's end its last entry.
  int FontSize(int n) const;
  // The pop-up's text for a cell of `n`: "+" and 10 x log2(n); empty for 0 and below.
  static std::string ScoreText(int n);
  ui::Color GetCurrentColor() const;

  ui::Tween& Move(int idx);
  // To the cell after `time` seconds; the view goes back to its pool when it arrives.
  ui::Tween& DelayMove(int idx, float time);
  void ShowScore();
  ui::Sequence& FadeOut();
  void FadeIn();
  void HideNumber();
  // Stops the view's moves and fades.
  void StopTweens();

  void OnClick();
  void AddClickListener();
  void RemoveClick();
  bool Clickable() const { return m_clickable; }

  void SetPool(G2BlockPool* pool) { m_pool = pool; }
  G2BlockPool* Pool() const { return m_pool; }

 private:
  G2BlockPool* m_pool = nullptr;
  ui::Color m_color;
  bool m_clickable = false;
};
