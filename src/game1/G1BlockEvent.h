// One life piece of Game 1's row of five: its look and the drag-and-drop contract.
//
// A press enables dragging and is always reported; drags, releases and the begin and end
// of a drag are reported only while dragging is enabled. The controller decides what a
// gesture does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"

namespace ui {
class Sequence;
}

class G1BlockEvent : public ui::Component {
 public:
  using Handler = std::function<void(G1BlockEvent&, const ui::PointerEvent&)>;
  static constexpr int kColorCount = 20;
  static constexpr float kFadeSeconds = 0.8f;

  int number = 1;
  int index = -1;
  std::vector<ui::Color> colors;  // at least 20: colour (n + 2) % 20 of the number
  ui::Image* img_block = nullptr;
  ui::Text* txt_number = nullptr;

  Handler OnDownHandle;
  Handler OnDragHandle;
  Handler OnUpHandle;
  Handler OnBegainDragHandle;
  Handler OnEndDragHandle;

  void Init(int n, int idx);
  void setNum(int n);
  ui::Sequence& FadeOut(ui::Color color);

  bool DisableDrag() const { return m_disableDrag; }
  void SetDisableDrag(bool value) { m_disableDrag = value; }

  // The pointer's events, as the view delivers them.
  void OnPointerDown(const ui::PointerEvent& event);
  void OnDrag(const ui::PointerEvent& event);
  void OnPointerUp(const ui::PointerEvent& event);
  void OnBeginDrag(const ui::PointerEvent& event);
  void OnEndDrag(const ui::PointerEvent& event);

 protected:
  void Awake() override;

 private:
  void Raise(const Handler& handler, const ui::PointerEvent& event);

  bool m_disableDrag = true;
};
