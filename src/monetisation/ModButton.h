// The lucky dial of mode B: a spin costs one dollar, lands after a few seconds on one of
// eight outcomes drawn by fixed odds, and pays it. Presses during the cool-down between
// spins do nothing and cost nothing. Also the page's withdraw and the save-money decline.
#pragma once

#include "platform/Random.h"
#include "platform/ui/Component.h"

namespace ui {
class View;
}

class IsAnimation;
class NoInter;

class ModButton : public ui::Component {
 public:
  static constexpr int kOutcomes = 8;
  static constexpr float kSpinDegreesPerSecond = 3000.0f;

  ui::View* rotationDial = nullptr;
  ui::View* dialUI = nullptr;
  bool isRotate = false;
  float rotateTime = 2.0f;
  int ramDomPo = -1;
  float invokeTime = 0.0f;
  float invokeStoptime = 3.0f;
  bool GemEnough = true;
  float saveMoneyNum = 0.0f;
  NoInter* landed = nullptr;         // pops when the dial stops on its outcome
  IsAnimation* notEnough = nullptr;  // dimmed while the balance is under a dollar

  // The outcome of a draw a in 0..999.
  static int Outcome(int a);
  // Pays an outcome (balance changes go through the cash layer).
  static void Apply(int outcome);

  void dial();
  void Pointer();
  void StopRotate();
  void DialSUB();
  void Withdraw();
  void SaveMoneyNo();
  void Close();

 protected:
  void Awake() override;
  void Update(ui::Seconds frameTime) override;

 private:
  platform::Random m_draws;
};
