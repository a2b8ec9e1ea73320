// The cash layer as Game 2 sees it: the coin's money step and the two values of the
// sinking speed's difficulty step.
//
// The real layer of mode B is a component on the object named "PScripts" that implements
// this interface. Until one is there, Game 2 uses the plain layer of mode A: the coin
// pays nothing besides its diamond, and the difficulty step is always due.
#pragma once

class G2CashLayer {
 public:
  static constexpr float kPlainSpeedStep = 2.0f;

  virtual ~G2CashLayer() = default;

  // A shot landed on the coin's cell.
  virtual void ADDdolarGame1() = 0;
  // The layer's speed-up timer; the difficulty step only applies while it is below 0.5.
  virtual float SpeedDownTime() const = 0;
  // Board units per second that one difficulty step adds to the sinking speed.
  virtual float DownSpeedADD() const = 0;

  // The layer on "PScripts" when the canvas has one, otherwise the plain layer of mode A.
  static G2CashLayer& Find();
};

// Mode A: the plain game.
class G2PlainCashLayer final : public G2CashLayer {
 public:
  void ADDdolarGame1() override {}
  float SpeedDownTime() const override { return 0.0f; }
  float DownSpeedADD() const override { return kPlainSpeedStep; }

  static G2PlainCashLayer& GetInstance();
};
