// Spins, outcomes and the dial page's buttons.
#include "monetisation/ModButton.h"

#include <array>

#include "core/GM.h"
#include "monetisation/AF.h"
#include "monetisation/AnimatorToggles.h"
#include "monetisation/ModADDgem.h"
#include "platform/ui/View.h"
#include "shell/Utils.h"

namespace {

// Runs a paid dial spin from press to payout. A press takes one dollar and starts a timer; when it
// fires, one random draw fixes both the resting angle and the payment. Money moves through the
// cash layer, which may be absent, so it is tested for null before use. The per-frame update keeps
// the affordability flag and the cool-down clock that a press depends on.
ModADDgem* Cash() { return ModADDgem::modAddgem(); }

void AddDollars(float amount) {
  if (ModADDgem* cash = Cash()) cash->SetDollar(cash->GetDollar() + amount);
  GM::GetInstance().Addmoney(0, true);
}

}  // namespace

void ModButton::Awake() {
  if (!dialUI) dialUI = &Owner();
  Utils::AddBackPage(Owner(), [this] { Close(); });
}

// Each entry is the last draw of its outcome, so entries must ascend. A draw of 640 passes 635 and
// stops at 785: outcome 4, which pays nothing.
int ModButton::Outcome(int a) {
  static constexpr std::array<int, kOutcomes> kLast = {150, 400, 450, 635, 785, 795, 994, 999};
  for (int i = 0; i < kOutcomes; ++i) {
    if (a <= kLast[static_cast<size_t>(i)]) return i;
  }
  return kOutcomes - 1;
}

void ModButton::Apply(int outcome) {
  GM& gm = GM::GetInstance();
  switch (outcome) {
    case 0:
      // A balance under 2 ends at 0, not below: 1.5 becomes 0.
      if (ModADDgem* cash = Cash()) cash->SetDollar(cash->GetDollar() < 2 ? 0.0f : cash->GetDollar() - 2);
      break;
    case 1: gm.AddDiamond(1000, true); break;
    case 2: AddDollars(3); break;
    case 3: AddDollars(2); break;
    case 5: AddDollars(5); break;
    case 6: gm.AddDiamond(3000, true); break;
    case 7: AddDollars(10); break;
    default: break;
  }
}

void ModButton::Update(ui::Seconds frameTime) {
  const float dt = static_cast<float>(frameTime.value);
  ModADDgem* cash = Cash();
  if (cash) saveMoneyNum = cash->dollarAddG2;
  if (isRotate && rotationDial) rotationDial->SetRotation(rotationDial->Rotation() - kSpinDegreesPerSecond * dt);
  GemEnough = cash && cash->GetDollar() >= 1;
  if (notEnough) {
    if (GemEnough) {
      notEnough->SetEnough(true);
    } else {
      notEnough->isFalse();
    }
  }
  invokeTime += dt;
}

void ModButton::dial() {
  if (dialUI) dialUI->SetActive(true);
  AF::EnterTurntable();
}

void ModButton::Pointer() {
  ModADDgem* cash = Cash();
  if (!GemEnough || !cash || !cash->ModeB()) return;
  // A press while the dial turns or rests from the last spin is no spin, and costs nothing.
  if (isRotate || invokeTime < invokeStoptime) return;
  AF::EnterClickTurntable();
  cash->SetDollar(cash->GetDollar() - 1);
  isRotate = true;
  // The wait counts from the press, so the default 2 s spin leaves about 1 s of rest.
  invokeTime = 0;
  Invoke(rotateTime, [this] { StopRotate(); });
}

void ModButton::StopRotate() {
  // Stops Update from turning the dial off its landing angle; outcome 3 rests at -135 degrees.
  isRotate = false;
  ramDomPo = Outcome(m_draws.Range(0, 1000));
  if (rotationDial) rotationDial->SetRotation(-45.0f * static_cast<float>(ramDomPo));
  Apply(ramDomPo);
  if (landed) landed->isTrue();
}

void ModButton::DialSUB() {
  ModADDgem* cash = Cash();
  if (!cash || cash->GetDollar() < 1) GemEnough = false;
}

void ModButton::Withdraw() {
  if (ModADDgem* cash = Cash()) cash->WithdrawUI();
  AF::EnterWithdraw();
}

void ModButton::SaveMoneyNo() {
  if (ModADDgem* cash = Cash()) cash->SaveMoneyNo();
}

void ModButton::Close() {
  if (dialUI) dialUI->SetActive(false);
}
