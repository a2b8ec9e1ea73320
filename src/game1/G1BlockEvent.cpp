// A Game 1 life piece: its colour, its fade and the pointer events it passes on.
#include "game1/G1BlockEvent.h"

#include <cstdlib>
#include <string>

#include "game1/G1Block.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"

// Shows one life piece and passes its pointer events to handlers set from outside. Awake connects
// the view to the methods. A press clears m_disableDrag and goes straight to its handler; the
// other four events go through Raise, which drops them while the flag is set, as it is at the
// start. Init and setNum leave the number hidden, and FadeOut makes the image visible.
void G1BlockEvent::Awake() {
  ui::View& view = Owner();
  view.OnPointerDown([this](const ui::PointerEvent& e) { OnPointerDown(e); });
  view.OnBeginDrag([this](const ui::PointerEvent& e) { OnBeginDrag(e); });
  view.OnDrag([this](const ui::PointerEvent& e) { OnDrag(e); });
  view.OnEndDrag([this](const ui::PointerEvent& e) { OnEndDrag(e); });
  view.OnPointerUp([this](const ui::PointerEvent& e) { OnPointerUp(e); });
}

void G1BlockEvent::Init(int n, int idx) {
  index = idx;
  setNum(n);
  Owner().SetLocalPosition(G1Block::GetToPosition(idx));
  Owner().SetScale(1.0f);
  if (img_block) {
    img_block->color.a = 1.0f;
    img_block->Owner().SetActive(false);
  }
  if (txt_number) {
    txt_number->color.a = 1.0f;
    txt_number->Owner().SetActive(false);
  }
}

void G1BlockEvent::setNum(int n) {
  number = n;
  if (txt_number) {
    txt_number->Owner().SetActive(false);
    // The prefix supplies the sign and abs drops the number's own, so -2 reads "-2" and not "--2".
    txt_number->value = n >= 1 ? "+" + std::to_string(n) : "-" + std::to_string(std::abs(n));
  }
  if (img_block && !colors.empty()) {
    // Adding kColorCount keeps negatives in range: -5 gives -3, then 17; 19 wraps round to 1.
    const int k = ((n + 2) % kColorCount + kColorCount) % kColorCount;
    img_block->color = colors[static_cast<size_t>(k) % colors.size()];
  }
}

ui::Sequence& G1BlockEvent::FadeOut(ui::Color color) {
  ui::Sequence& seq = NewSequence();
  const float seconds = ui::Motion::Duration(kFadeSeconds);
  if (img_block) {
    // The fade starts from the alpha of the colour passed in.
    img_block->color = color;
    img_block->Owner().SetActive(true);
    seq.Join(img_block->DOFade(0.0f, seconds));
  }
  if (txt_number) {
    txt_number->Owner().SetActive(false);
    seq.Join(txt_number->DOFade(0.0f, seconds));
  }
  // The piece's own look fades with it.
  seq.Join(Owner().DOFade(0.0f, seconds));
  return seq;
}

void G1BlockEvent::OnPointerDown(const ui::PointerEvent& event) {
  // Cleared before the handler runs, so the handler can set it again and refuse the drag.
  m_disableDrag = false;
  if (OnDownHandle) OnDownHandle(*this, event);
}

void G1BlockEvent::OnDrag(const ui::PointerEvent& event) { Raise(OnDragHandle, event); }
void G1BlockEvent::OnPointerUp(const ui::PointerEvent& event) { Raise(OnUpHandle, event); }
void G1BlockEvent::OnBeginDrag(const ui::PointerEvent& event) { Raise(OnBegainDragHandle, event); }
void G1BlockEvent::OnEndDrag(const ui::PointerEvent& event) { Raise(OnEndDragHandle, event); }

void G1BlockEvent::Raise(const Handler& handler, const ui::PointerEvent& event) {
  if (m_disableDrag || !handler) return;
  handler(*this, event);
}
