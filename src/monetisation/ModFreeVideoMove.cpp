// Sliding the button in and out.
#include "monetisation/ModFreeVideoMove.h"

#include "platform/ui/Tween.h"
#include "platform/ui/View.h"

// Picks which of the two buttons to show, then slides their owner in or out, ending any running
// slide first.
void ModFreeVideoMove::Awake() {
  if (!free) free = Owner().Find("btn_FreeVideo");
  if (!boxCoin) boxCoin = Owner().Find("btn_CoinBox");
}

void ModFreeVideoMove::FreeVideoMove() {
  const bool box = m_draws.Range(1, 5) == 4;
  if (free) free->SetActive(!box);
  if (boxCoin) boxCoin->SetActive(box);
  Owner().DOKill();
  Owner().DOLocalMoveX(kInX, kSlideSeconds);
}

void ModFreeVideoMove::FreeVideoMoveBack() {
  Owner().DOKill();
  Owner().DOLocalMoveX(kOutX, kSlideSeconds);
}

// Already true early in the slide in, and until the last unit of the way out: x below 499.
bool ModFreeVideoMove::IsIn() const { return Owner().LocalPosition().x < kOutX - 1.0f; }
