// Icon sprites by name ("icon/bomb"): glyphs of the icon font.
#pragma once

#include <optional>
#include <string_view>

namespace render {

// The icon font's code point for "icon/<name>"; nothing for other names.
std::optional<char32_t> IconCodepoint(std::string_view spriteName);

}  // namespace render
