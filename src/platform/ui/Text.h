// The text of a view: a string drawn in a font, size, colour and alignment inside the
// view's rectangle.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Time.h"

namespace ui {

class Tween;
class View;

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text {
 public:
  explicit Text(View& owner) : m_owner(&owner) {}
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  View& Owner() const { return *m_owner; }

  std::string value;       // the string shown (already localised)
  std::string font;        // font resource path ("font/font_common"); empty: the default font
  int size = 36;           // design units
  Color color;
  TextAlign align = TextAlign::Center;
  float lineSpacing = 1;   // multiple of the font's line height
  // A text too long for its view is drawn smaller, down to its minimum size, and wraps
  // below that. `fit` false keeps the size whatever the text (it may overflow).
  bool fit = true;
  int minSize = 0;         // design units; 0: the automatic minimum, MinimumSize()

  static constexpr int kSmallestFitSize = 20;
  // The size a fitted text never goes below: minSize, or two fifths of the size but not
  // under 20 (nor over the size itself).
  int MinimumSize() const {
    if (minSize > 0) return std::min(minSize, size);
    return std::min(size, std::max(kSmallestFitSize, size * 2 / 5));
  }

  // How wide the text is drawn in its view (design units, after shrinking to fit), when
  // the app's renderer has told how to measure; 0 without one (tests without a screen).
  static inline std::function<float(const Text& text)> DrawnWidth;

  Tween& DOFade(float alpha, Seconds duration);
  Tween& DOColor(Color to, Seconds duration);

 private:
  View* m_owner;
};

}  // namespace ui
