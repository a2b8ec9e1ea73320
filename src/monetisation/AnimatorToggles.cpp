// The pop of "isDone" and the dimming of "isEhough".
#include "monetisation/AnimatorToggles.h"

#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"

// Animates the owner's view, with m_enough deciding its resting opacity. isTrue counts the trigger
// even under reduced motion; otherwise it stops running tweens and resets scale and opacity before
// the pop, since an interrupted fade would leave the view half dimmed.
void AnimatorToggle::isTrue() {
  ++m_doneCount;
  ui::View& view = Owner();
  if (ui::Motion::Reduced()) return;  // the pop is only for show
  view.DOKill();
  view.SetScale(1.0f);
  view.SetAlpha(m_enough ? 1.0f : dimAlpha);
  ui::Sequence& pop = ui::NewSequence(&view);
  pop.Append(view.DOScale(kPopScale, kPopSeconds)).Append(view.DOScale(1.0f, kPopSeconds));
}

void AnimatorToggle::isFalse() { SetEnough(false); }

void AnimatorToggle::SetEnough(bool enough) {
  if (enough == m_enough) return;
  m_enough = enough;
  Owner().DOFade(enough ? 1.0f : dimAlpha, ui::Motion::Duration(kDimSeconds));
}

void NoInter::Awake() { m_instance = this; }

void NoInter::OnDestroy() {
  // A later instance may have taken the pointer over in Awake.
  if (m_instance == this) m_instance = nullptr;
}
