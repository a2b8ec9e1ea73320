// The icons the screens use, by the names templates give them.
#include "platform/render/IconNames.h"

#include <algorithm>
#include <iterator>

namespace render {
namespace {

struct Icon {
  std::string_view name;
  char32_t codepoint;
};

// Names stand here without the "icon/" prefix. Two names may share a glyph, as "gem" and "diamond"
// do, but a repeated name would be found only at its first entry. The code points lie in Unicode's
// private use area, so they mean these pictures only in the icon font.
constexpr Icon kIcons[] = {
    {"bomb", 0xf1e2},     {"hammer", 0xf0e3},   {"star", 0xf005},      {"star-o", 0xf006},
    {"heart", 0xf004},    {"gem", 0xf219},      {"diamond", 0xf219},   {"coin", 0xf155},
    {"money", 0xf0d6},    {"gear", 0xf013},     {"trophy", 0xf091},    {"tasks", 0xf0ae},
    {"calendar", 0xf073}, {"gift", 0xf06b},     {"palette", 0xf1fc},   {"cart", 0xf07a},
    {"home", 0xf015},     {"restart", 0xf01e},  {"pause", 0xf04c},     {"play", 0xf04b},
    {"video", 0xf03d},    {"sound", 0xf028},    {"sound-off", 0xf026}, {"music", 0xf001},
    {"lock", 0xf023},     {"unlock", 0xf09c},   {"check", 0xf00c},     {"hand", 0xf0a6},
    {"finger", 0xf25a},   {"arrow-up", 0xf062}, {"arrow-down", 0xf063}, {"arrow-left", 0xf060},
    {"arrow-right", 0xf061}, {"back", 0xf053},  {"close", 0xf00d},     {"share", 0xf1e0},
    {"mail", 0xf0e0},     {"globe", 0xf0ac},    {"bolt", 0xf0e7},      {"plus", 0xf067},
    {"minus", 0xf068},    {"question", 0xf128}, {"info", 0xf129},      {"bell", 0xf0f3},
    {"user", 0xf007},     {"lightbulb", 0xf0eb}, {"flag", 0xf024},
    {"th", 0xf00a},       {"exchange", 0xf0ec}, {"refresh", 0xf021},   {"shield", 0xf132},
    {"eye", 0xf06e},      {"adjust", 0xf042},
};

}  // namespace

std::optional<char32_t> IconCodepoint(std::string_view spriteName) {
  constexpr std::string_view prefix = "icon/";
  // substr stops at the end of a name shorter than the prefix, so such a name just fails the
  // comparison.
  if (spriteName.substr(0, prefix.size()) != prefix) return std::nullopt;
  spriteName.remove_prefix(prefix.size());
  // "icon/bomb" is looked up as "bomb" and gives 0xf1e2; a bare "icon/" leaves an empty name,
  // which matches no entry. The comparison is exact, including case.
  const auto* it = std::find_if(std::begin(kIcons), std::end(kIcons), [&](const Icon& i) { return i.name == spriteName; });
  if (it == std::end(kIcons)) return std::nullopt;
  return it->codepoint;
}

}  // namespace render
