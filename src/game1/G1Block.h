// One cell of the Game 1 board: its number and colour, the frame of multiples of 5, the tap,
// moves, the score pop-up, the fade, the prop markers and the reward decorations.
//
// Also shows a number wherever Game 1 needs one outside the board (the new-number banner,
// the continue offer). Board cells come from G1BlockPool, which recycles their views.
#pragma once

#include <string>
#include <vector>

#include "core/Callback.h"
#include "platform/ui/Component.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class G1BlockPool;
class G1CashLayer;

namespace ui {
class Sequence;
class Tween;
}  // namespace ui

class G1Block : public ui::Component {
 public:
  static constexpr float kCellSize = 120.0f;
  static constexpr int kColorCount = 11;
  static constexpr float kMoveSeconds = 0.3f;
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kFadeSeconds = 0.8f;
  static constexpr int kPointsPerNumber = 10;

  // The EventCenter names the markers listen to.
  static constexpr const char* kEventShowMinusOne = "道具-1被触发";
  static constexpr const char* kEventShowPlusTwo = "道具+2被触发";
  static constexpr const char* kEventStopProps = "停止使用道具";
  static constexpr const char* kEventShakeOne = "抖动1";
  static constexpr const char* kEventShakeTwo = "抖动2";
  static constexpr const char* kEventStopShake = "停止抖动";

  int number = 1;
  int index = -1;
  std::vector<ui::Color> colors;        // at least 11: colour k = |m % 11| of the number
  std::vector<std::string> boxSprite;   // the frames of 10, 15, 20 and 25 or more
  ui::Color m_Color;
  ui::Image* img_block = nullptr;
  ui::Text* txt_number = nullptr;
  ui::Text* txt_shadow = nullptr;       // a darker copy under the number, for contrast
  ui::Image* img_mask = nullptr;        // the frame over multiples of 5
  ui::TemplatePath scorePopup;          // the "+40" pop-up (child text "txt")
  ui::View* gem = nullptr;
  ui::View* Coin = nullptr;
  ui::View* oneSub = nullptr;           // the -1 marker
  ui::View* twoAdd = nullptr;           // the +2 marker

  void Init(int n, int idx);
  void setNum(int n);
  int Number() const { return number; }
  int Index() const { return index; }

  void SetPosition(int row, int col);
  void SetPosition(int idx);
  // The local position of a cell in the board: (col x 120 - 240, row x 120 - 240).
  static ui::Vec2 GetToPosition(int idx);
  // Colour index of a number: |m % 11| with m = n, or n + 10 when n is negative.
  static int ColorIndex(int n);
  // Frame of a multiple of 5: -1 none (5), else the entry of boxSprite.
  static int FrameIndex(int n);

  ui::Tween& Move(int idx);
  // To the cell after `delay`; the view goes back to its pool when it arrives.
  ui::Tween& DelayMove(int idx, float delay);
  void ShowScore();
  ui::Sequence& FadeOut();
  void StopFade();
  ui::Color GetCurrentColor() const;

  void OnClick();
  // The pool takes the view back: a cleared cell pays its decorations while the cash
  // layer lets it, then stops taking taps.
  void RemoveClick();

  void DisOne();
  void Distwo();
  void StopDis();
  void StartShakeOne();
  void StartShakeTwo();
  void StopShake();

  // The pool that made this view (none for a number display outside the board).
  void SetPool(G1BlockPool* pool) { m_pool = pool; }
  G1BlockPool* Pool() const { return m_pool; }
  bool Listening() const { return m_listening; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen();
  void StopListening();
  void ShowMarker(ui::View* shown, ui::View* hidden);
  void Shake(ui::View* marker, ui::Vec2 home);
  static void StopMarkerShake(ui::View* marker, ui::Vec2 home);
  void FindCashLayer();

  G1BlockPool* m_pool = nullptr;
  G1CashLayer* PScript = nullptr;
  bool m_listening = false;
  ui::Vec2 m_oneSubHome;
  ui::Vec2 m_twoAddHome;
  Callback<> m_onDisOne, m_onDisTwo, m_onStopDis, m_onShakeOne, m_onShakeTwo, m_onStopShake;
};
