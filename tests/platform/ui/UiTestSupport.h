// A canvas stepped in exact 1/60 s frames, and a pointer driven at design positions.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"

namespace uitest {

inline constexpr double kFrame = 1.0 / 60.0;

// Appends what happened, for order checks.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

class CanvasTest : public ::testing::Test {
 protected:
  // Declared before the canvas: components still write to it while the canvas tears down.
  Journal journal;
  ui::Canvas canvas;

  ui::View& Root() { return canvas.Root(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) canvas.Tick(kFrame);
  }
  // The number of frames run so far.
  long Frame() const { return canvas.Time().frame; }

  ui::Input& Pointer() { return canvas.GetInput(); }
  void Press(ui::Vec2 design) { Pointer().PointerDown(Pointer().Mapping().ToScreen(design)); }
  void MoveTo(ui::Vec2 design) { Pointer().PointerMove(Pointer().Mapping().ToScreen(design)); }
  void Release(ui::Vec2 design) { Pointer().PointerUp(Pointer().Mapping().ToScreen(design)); }
  void Tap(ui::Vec2 design) {
    Press(design);
    Release(design);
    Frames(1);
  }
  // A view with an image (so the pointer can hit it) at a place and size.
  ui::View& Box(ui::View& parent, const std::string& name, ui::Vec2 pos, ui::Vec2 size = {100, 100}) {
    ui::View& box = parent.AddChild(name);
    box.AddImage();
    box.SetLocalPosition(pos);
    box.SetSize(size);
    return box;
  }
};

}  // namespace uitest
