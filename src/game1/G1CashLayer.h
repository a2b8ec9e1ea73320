// The cash layer as Game 1 sees it: the cells' gem and coin draw, the life indicators and
// the flag that lets cleared cells pay.
//
// The real layer of mode B is a component on the object named "PScripts" that implements
// this interface. Until one is there, Game 1 uses the plain layer of mode A: no gems, a
// coin on draws of 850 and more, no life indicators.
#pragma once

#include "platform/Random.h"

namespace ui {
class View;
}

class G1CashLayer {
 public:
  static constexpr int kDrawCount = 1000;      // one draw from 0 to 999 per new cell
  static constexpr int kCoinDrawFrom = 850;    // draws from here on show a coin (15 %)

  virtual ~G1CashLayer() = default;

  // 1 while clearing cells may pay their reward (Game 1 sets it from its score every frame).
  virtual int IsDollarNum() const = 0;
  virtual void SetIsDollarNum(int value) = 0;

  // Hides both decorations of a new cell and draws which one it shows.
  virtual void Game2RandomGem(ui::View* gem, ui::View* coin) = 0;
  // A cleared cell carried a gem.
  virtual void ADDdolarGame2() = 0;

  // The life indicators: one fewer, one more, exactly `num`.
  virtual void BloodSub() = 0;
  virtual void BloodAdd() = 0;
  virtual void BloodNum(int num) = 0;

  // The layer on "PScripts" when the canvas has one, otherwise the plain layer of mode A.
  static G1CashLayer& Find();
};

// Mode A: the plain game.
class G1PlainCashLayer final : public G1CashLayer {
 public:
  int IsDollarNum() const override { return m_isDollarNum; }
  void SetIsDollarNum(int value) override { m_isDollarNum = value; }
  void Game2RandomGem(ui::View* gem, ui::View* coin) override;
  void ADDdolarGame2() override {}
  void BloodSub() override {}
  void BloodAdd() override {}
  void BloodNum(int) override {}

  // The process's plain layer (dropped between tests).
  static G1PlainCashLayer& GetInstance();

 private:
  int m_isDollarNum = 0;
  platform::Random m_draws;
};
