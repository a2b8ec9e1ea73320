// One pointer (mouse or first touch), the back key and the other keys (Key.h). The platform edge feeds window
// pixels between frames; the canvas's frame turns them, in order, into pointer events
// routed to views and into the state polled during the frame.
//
// Routing: the hit is the topmost active view under the pointer that takes pointer input.
// Each event goes to the nearest view, from the hit up through its ancestors, that handles
// that kind (a button or toggle handles clicks). Press goes to the press handler; the drag
// handler found at the press gets BeginDrag once the pointer has moved DragThreshold()
// design units, then Drag; release sends Up to the press handler, Click to the click
// handler if no drag began and the release hits the same click handler, then EndDrag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Key.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/ViewRef.h"

namespace ui {

class View;

// The letterboxed placement of the design canvas in a window.
class ScreenMapping {
 public:
  static constexpr Vec2 kDesignSize{720, 1280};

  // The window's size in pixels; the canvas is scaled to fit and centred.
  void SetWindowSize(Vec2 pixels);
  Vec2 WindowSize() const { return m_window; }
  float PixelsPerUnit() const { return m_scale; }
  // Window pixels (y down, origin top left) <-> design units (y up, origin at the centre).
  Vec2 ToDesign(Vec2 screen) const;
  Vec2 ToScreen(Vec2 design) const;

 private:
  Vec2 m_window = kDesignSize;
  float m_scale = 1;
  Vec2 m_offset;
};

class Input {
 public:
  static constexpr float kDefaultDragThreshold = 10;

  // --- Fed by the platform edge (window pixels) ---
  // The press tells what presses: the gesture's events carry it until the release.
  void PointerDown(Vec2 screen, PointerSource source = PointerSource::Mouse);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  // Focus lost: a held pointer is let go without a click.
  void PointerCancel();
  // A mouse over the window without a button held (touch never hovers), and leaving it.
  void PointerHover(Vec2 screen);
  void PointerLeave();
  void BackKey();
  void KeyDown(Key key);
  // Typed text (UTF-8), for text fields.
  void TextInput(std::string_view utf8) { m_textFed += utf8; }

  // --- Polled during the frame ---
  bool Pressed() const { return m_pressedThisFrame; }     // went down this frame
  bool Held() const { return m_down; }                    // down now (the press frame too)
  bool Released() const { return m_releasedThisFrame; }   // came up this frame
  // Moved DragThreshold() from the press while held (whether or not a view drags).
  bool Dragging() const { return m_down && m_movedFar; }
  Vec2 Position() const { return m_position; }             // design units
  Vec2 ScreenPosition() const { return m_screen; }
  // What pressed last: a mouse or a finger.
  PointerSource Source() const { return m_source; }
  bool BackReleased() const { return m_backThisFrame; }    // the back key this frame
  // Keys pressed this frame, in order (a held key repeats as the system repeats it).
  const std::vector<Key>& Keys() const { return m_keysThisFrame; }
  bool KeyPressed(Key key) const;
  // The text typed this frame (UTF-8; empty most frames).
  const std::string& TypedText() const { return m_textThisFrame; }
  // Takes a key of this frame so that nothing after the caller sees it: true once per
  // press. A screen above the others (a dialog) takes its keys before the ones below look.
  bool ConsumeKey(Key key);

  // The pressable view (an interactable button or toggle) the mouse is over, with no
  // button held; and the one held down while the pointer is still on it. Either may be null.
  View* HoveredView() const { return m_hovered.Live(); }
  View* PressedView() const { return m_pressedLook.Live(); }
  // Over something that a click would press (the pointer shows a hand).
  bool OverPressable() const { return HoveredView() || PressedView(); }
  static bool IsPressable(const View* view);

  ScreenMapping& Mapping() { return m_mapping; }
  const ScreenMapping& Mapping() const { return m_mapping; }
  float DragThreshold() const { return m_dragThreshold; }
  void SetDragThreshold(float designUnits) { m_dragThreshold = designUnits; }

  // The topmost active view under a design point that takes pointer input, or nullptr.
  static View* HitTest(View& root, Vec2 design);

  // The frame's input phase: clears the per-frame flags and dispatches what was fed.
  void Process(View& root);

 private:
  enum class Sample { Down, Move, Up, Cancel, Hover, Leave };
  struct Fed {
    Sample kind;
    Vec2 screen;
    PointerSource source = PointerSource::Mouse;
  };

  void Press(View& root, Vec2 screen, PointerSource source);
  void Move(View& root, Vec2 screen);
  void Release(View& root, Vec2 screen, bool cancelled);
  void Send(PointerKind kind, const ViewRef& to, View* hit);
  void SetButtonPressed(bool pressed);
  // Works out the hovered and pressed looks after the frame's samples.
  void UpdateLook(View& root);

  ScreenMapping m_mapping;
  float m_dragThreshold = kDefaultDragThreshold;
  std::vector<Fed> m_fed;
  int m_backFed = 0;
  std::vector<Key> m_keysFed;
  std::vector<Key> m_keysThisFrame;
  std::string m_textFed;
  std::string m_textThisFrame;

  bool m_down = false;
  bool m_movedFar = false;
  bool m_dragBegan = false;
  bool m_pressedThisFrame = false;
  bool m_releasedThisFrame = false;
  bool m_backThisFrame = false;
  Vec2 m_position;
  Vec2 m_screen;
  Vec2 m_pressPosition;
  Vec2 m_lastPosition;
  PointerSource m_source = PointerSource::Mouse;
  ViewRef m_pressTarget;
  ViewRef m_clickTarget;
  ViewRef m_dragTarget;
  bool m_hoverKnown = false;
  Vec2 m_hoverScreen;
  ViewRef m_hovered;
  ViewRef m_pressedLook;
};

}  // namespace ui
