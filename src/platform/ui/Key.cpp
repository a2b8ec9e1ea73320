// Key names for scripts.
#include "platform/ui/Key.h"

#include <array>
#include <utility>

namespace ui {

// Turns a script's key name into a Key by trying the named keys first and then a single digit.
// Matching is exact and case-sensitive, so "Left" gives no key, and neither does an empty name.
std::optional<Key> KeyFromName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Key>, 9> kNamed{{{"left", Key::Left},
                                                                          {"right", Key::Right},
                                                                          {"up", Key::Up},
                                                                          {"down", Key::Down},
                                                                          {"enter", Key::Enter},
                                                                          {"space", Key::Space},
                                                                          {"tab", Key::Tab},
                                                                          {"backtab", Key::BackTab},
                                                                          {"backspace", Key::Backspace}}};
  for (const auto& [text, key] : kNamed) {
    if (text == name) return key;
  }
  // The length is checked before name[0] is read, which keeps an empty name out. "7" becomes
  // DigitKey(7), while "10" is too long and falls through to nullopt.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return DigitKey(name[0] - '0');
  return std::nullopt;
}

}  // namespace ui
