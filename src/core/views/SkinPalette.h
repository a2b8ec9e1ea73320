// The colours of each skin: the style table's colours for skin 1, their counterparts for
// the other skins, and the rules that carry any other colour into the dark skin.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

// How a coloured part reads on screen: an area (panels, backgrounds, cells, buttons), or
// ink drawn over one (texts, icon glyphs).
enum class SkinRole { Surface, Ink };

class SkinPalette {
 public:
  static constexpr int kDefaultSkin = 1;
  static constexpr int kDarkSkin = 2;

  // The colour named `token` in the style table ("panel", "ink", ...) under skin `skin`;
  // a skin without its own value for the name uses skin 1's. Nullopt for an unknown name.
  static std::optional<ui::Color> Token(std::string_view token, int skin);
  // The same under the current skin.
  static std::optional<ui::Color> Current(std::string_view token);
  // A colour designed for skin 1, as skin `skin` shows it: a style-table colour becomes
  // the skin's counterpart; under the dark skin any other colour follows the dark rules
  // (light cards turn dark, dark areas turn to neutral charcoal, dark ink turns light,
  // deep game colours are lifted a little, brighter ones stay); skin 1 and unknown skins
  // keep every colour.
  static ui::Color Map(ui::Color skin1, SkinRole role, int skin);
  // The current skin id of the profile.
  static int CurrentSkin();
  // The style-table names that have a colour, in the table's order.
  static std::vector<std::string> Tokens();
};
