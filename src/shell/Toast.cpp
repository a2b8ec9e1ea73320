// One toast: its text, its fade and its move up the stack.
#include "shell/Toast.h"

#include "core/Language.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "platform/ui/View.h"

void Toast::InitToast(const std::string& str, std::function<void()> callback) {
  if (text) {
    text->value = str;
    text->font = Language::GetFont();
    m_textAlpha = text->color.a;
  }
  if (image) m_imageAlpha = image->color.a;
  // The copy is kept before the next line moves the callback away, so that Restart can hand the
  // same one to a new fade.
  m_done = callback;
  FadeOut(std::move(callback));
}

void Toast::Restart() {
  if (image) {
    image->Owner().DOKill();
    image->color.a = m_imageAlpha;
  }
  if (text) {
    text->Owner().DOKill();
    text->color.a = m_textAlpha;
  }
  // Drops the timed end that FadeOut sets for a toast without an image; left pending, it would
  // remove the restarted toast at the old deadline.
  Owner().CancelInvokes();
  FadeOut(m_done);
}

void Toast::FadeOut(std::function<void()> callback) {
  if (text) text->DOFade(0, kFadeSeconds).SetDelay(kHoldSeconds);
  ui::View& self = Owner();
  auto done = [&self, callback = std::move(callback)] {
    // The callback comes before Destroy: ToastManager takes the toast off its list while the toast
    // still exists.
    if (callback) callback();
    self.Destroy();
  };
  if (image) {
    image->DOFade(0, kFadeSeconds).SetDelay(kHoldSeconds).OnComplete(std::move(done));
  } else {
    // With no image fade to hang the end on, a timer of 0.5 + 2 = 2.5 s matches the end of the
    // text's fade.
    self.Invoke(kHoldSeconds + kFadeSeconds, std::move(done));
  }
}

void Toast::Move(float speed, ui::Vec2 targetPos) { Owner().DOLocalMove(targetPos, speed); }

float Toast::Height() const { return image ? image->Owner().Size().y : Owner().Size().y; }
