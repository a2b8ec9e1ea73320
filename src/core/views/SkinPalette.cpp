// The skin colours read from the style table, and the dark skin's rules for the rest.
#include "core/views/SkinPalette.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/GM.h"
#include "platform/Resources.h"

namespace {

constexpr const char* kStyleTable = "Prefabs/common/style";
// Two colours are the same when every channel is within half a step of a byte.
constexpr float kSameChannel = 0.5f / 255.0f;

struct Swatch {
  std::string name;
  std::map<int, ui::Color> bySkin;  // skin id -> colour; skin 1 always present
};

// Reads the swatches of a group ("colors", or a skin's group) into `swatches`.
void ReadGroup(const nlohmann::json& group, int skin, std::vector<Swatch>& swatches) {
  if (!group.contains("children")) return;
  for (const nlohmann::json& entry : group["children"]) {
    if (!entry.contains("name") || !entry.contains("image") || !entry["image"].contains("color")) continue;
    const std::string name = entry["name"].get<std::string>();
    const std::optional<ui::Color> color = ui::Color::FromHex(entry["image"]["color"].get<std::string>());
    if (!color) continue;
    auto it = std::find_if(swatches.begin(), swatches.end(), [&](const Swatch& s) { return s.name == name; });
    if (it == swatches.end()) {
      if (skin != SkinPalette::kDefaultSkin) continue;  // a skin value for a name skin 1 lacks
      swatches.push_back({name, {}});
      it = std::prev(swatches.end());
    }
    it->bySkin[skin] = *color;
  }
}

const nlohmann::json* Child(const nlohmann::json& view, std::string_view name) {
  if (!view.contains("children")) return nullptr;
  for (const nlohmann::json& child : view["children"]) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

std::vector<Swatch> LoadSwatches() {
  std::vector<Swatch> swatches;
  try {
    const nlohmann::json style = nlohmann::json::parse(platform::Resources::LoadText(kStyleTable));
    if (const nlohmann::json* colors = Child(style, "colors")) ReadGroup(*colors, SkinPalette::kDefaultSkin, swatches);
    if (const nlohmann::json* skins = Child(style, "skins")) {
      for (const nlohmann::json& skin : skins->value("children", nlohmann::json::array())) {
        const std::string name = skin.value("name", "");
        if (!name.starts_with("skin")) continue;
        const int id = std::atoi(name.c_str() + 4);
        if (id > SkinPalette::kDefaultSkin) ReadGroup(skin, id, swatches);
      }
    }
  } catch (const std::exception& e) {
    spdlog::error("skin colours unavailable: {}", e.what());
  }
  return swatches;
}

const std::vector<Swatch>& Swatches() {
  static const std::vector<Swatch> swatches = LoadSwatches();
  return swatches;
}

bool SameRgb(const ui::Color& a, const ui::Color& b) {
  return std::abs(a.r - b.r) <= kSameChannel && std::abs(a.g - b.g) <= kSameChannel && std::abs(a.b - b.b) <= kSameChannel;
}

bool Same(const ui::Color& a, const ui::Color& b) { return SameRgb(a, b) && std::abs(a.a - b.a) <= kSameChannel; }

ui::Color ForSkin(const Swatch& swatch, int skin) {
  auto it = swatch.bySkin.find(skin);
  return it != swatch.bySkin.end() ? it->second : swatch.bySkin.at(SkinPalette::kDefaultSkin);
}

// A style-table colour: the exact colour, or an opaque swatch's colour at another alpha
// (a faded accent stays a faded accent).
std::optional<ui::Color> FromTable(const ui::Color& skin1, int skin) {
  for (const Swatch& swatch : Swatches()) {
    if (Same(swatch.bySkin.at(SkinPalette::kDefaultSkin), skin1)) return ForSkin(swatch, skin);
  }
  for (const Swatch& swatch : Swatches()) {
    const ui::Color base = swatch.bySkin.at(SkinPalette::kDefaultSkin);
    if (base.a >= 1.0f && SameRgb(base, skin1)) return ForSkin(swatch, skin).WithAlpha(skin1.a);
  }
  return std::nullopt;
}

struct Hsl {
  float h = 0, s = 0, l = 0;
};

Hsl ToHsl(const ui::Color& c) {
  const float hi = std::max({c.r, c.g, c.b});
  const float lo = std::min({c.r, c.g, c.b});
  Hsl out;
  out.l = (hi + lo) / 2;
  const float chroma = hi - lo;
  if (chroma <= 0) return out;
  out.s = chroma / (1 - std::abs(2 * out.l - 1));
  if (hi == c.r) out.h = std::fmod((c.g - c.b) / chroma + 6, 6.0f);
  else if (hi == c.g) out.h = (c.b - c.r) / chroma + 2;
  else out.h = (c.r - c.g) / chroma + 4;
  out.h *= 60;
  return out;
}

ui::Color FromHsl(const Hsl& in, float alpha) {
  const float chroma = (1 - std::abs(2 * in.l - 1)) * in.s;
  const float hp = in.h / 60;
  const float x = chroma * (1 - std::abs(std::fmod(hp, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  if (hp < 1) r = chroma, g = x;
  else if (hp < 2) r = x, g = chroma;
  else if (hp < 3) g = chroma, b = x;
  else if (hp < 4) g = x, b = chroma;
  else if (hp < 5) r = x, b = chroma;
  else r = chroma, b = x;
  const float m = in.l - chroma / 2;
  return {r + m, g + m, b + m, alpha};
}

// The dark skin's rules for a colour the style table does not name.
ui::Color Darken(const ui::Color& c, SkinRole role) {
  Hsl hsl = ToHsl(c);
  const float chroma = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
  if (role == SkinRole::Ink) {
    if (hsl.l >= 0.5f) return c;  // light ink already reads on dark areas
    hsl.s *= 0.5f;
    hsl.l = 0.92f - 0.4f * hsl.l;
    return FromHsl(hsl, c.a);
  }
  if (hsl.l > 0.8f && chroma < 0.35f && c.a > 0.5f) {  // a light card or track
    hsl.s = std::min(hsl.s, 0.15f);
    hsl.l = 0.15f + (1 - hsl.l) * 0.5f;
    return FromHsl(hsl, c.a);
  }
  if (hsl.l < 0.3f) {  // a dark background or panel: neutral charcoal
    hsl.s *= 0.3f;
    hsl.l *= 0.8f;
    return FromHsl(hsl, c.a);
  }
  if (chroma > 0.4f && hsl.l < 0.42f) {  // a deep game colour: lifted a little off the near-black screen
    hsl.l += (0.45f - hsl.l) * 0.6f;
    return FromHsl(hsl, c.a);
  }
  return c;  // mid and bright colours: cells, dots, buttons
}

}  // namespace

std::optional<ui::Color> SkinPalette::Token(std::string_view token, int skin) {
  for (const Swatch& swatch : Swatches()) {
    if (swatch.name == token) return ForSkin(swatch, skin);
  }
  return std::nullopt;
}

std::optional<ui::Color> SkinPalette::Current(std::string_view token) { return Token(token, CurrentSkin()); }

ui::Color SkinPalette::Map(ui::Color skin1, SkinRole role, int skin) {
  if (skin == kDefaultSkin) return skin1;
  if (std::optional<ui::Color> table = FromTable(skin1, skin)) return *table;
  if (skin == kDarkSkin) return Darken(skin1, role);
  return skin1;
}

int SkinPalette::CurrentSkin() { return GM::GetInstance().GetLocalSkinID(); }

std::vector<std::string> SkinPalette::Tokens() {
  std::vector<std::string> names;
  for (const Swatch& swatch : Swatches()) names.push_back(swatch.name);
  return names;
}
