// The keys the game reads besides the back key, independent of any window system: the
// arrows, Enter, Space, Tab (and Shift+Tab) and the digits. A controller's D-pad and
// buttons arrive as the same keys.
#pragma once

#include <optional>
#include <string_view>

namespace ui {

enum class Key { Left, Right, Up, Down, Enter, Space, Tab, BackTab, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Backspace };

// The digit key for 0..9.
constexpr Key DigitKey(int digit) { return static_cast<Key>(static_cast<int>(Key::Digit0) + digit); }
// The digit a key stands for, or -1.
constexpr int DigitOf(Key key) {
  const int d = static_cast<int>(key) - static_cast<int>(Key::Digit0);
  return d >= 0 && d <= 9 ? d : -1;
}

// Names as scripts write them: "left", "right", "up", "down", "enter", "space", "tab",
// "backtab", "0".."9", "backspace".
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace ui
