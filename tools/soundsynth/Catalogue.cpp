// The table from resource paths to effect and music recipes.
#include "soundsynth/Catalogue.h"

#include <array>

#include "soundsynth/Effects.h"
#include "soundsynth/Music.h"

namespace soundsynth {
namespace {

// Binds each clip's path to the function that synthesises it. A caller can walk the whole table or
// look up one path, then hand the recipe to RenderWav, which runs the function and encodes its
// samples. Nothing is rendered until then, and nothing is cached. The table has static storage, so
// spans and pointers into it stay valid for the whole run.
constexpr std::array<ClipRecipe, 16> kCatalogue{{
    {"audio/sound_eff_button", ClipKind::Effect, &ButtonTap},
    {"audio/sound_eff_popup", ClipKind::Effect, &PopupOpen},
    {"audio/sound_eff_click_1", ClipKind::Effect, &CellTap},
    {"audio/sound_eff_click_2", ClipKind::Effect, &LinePiece},
    {"audio/sound_eff_clear_1", ClipKind::Effect, &MergeRise},
    {"audio/sound_eff_clear_2", ClipKind::Effect, &BubbleMerge},
    {"audio/sound_eff_item_star", ClipKind::Effect, &StarProp},
    {"audio/sound_eff_item_hammer", ClipKind::Effect, &HammerProp},
    {"audio/sound_eff_newNum", ClipKind::Effect, &NewNumber},
    {"audio/sound_eff_victory", ClipKind::Effect, &Victory},
    {"audio/sound_eff_star_2", ClipKind::Effect, &StarTwinkle},
    {"audio/sound_eff_coin", ClipKind::Effect, &CoinSparkle},
    {"audio/sound_eff_levelUp", ClipKind::Effect, &LevelUp},
    {"audio/sound_eff_achive", ClipKind::Effect, &AchievementChime},
    {"audio/sound_eff_task", ClipKind::Effect, &TaskChime},
    {"audio/sound_bgm", ClipKind::Music, &BackgroundLoop},
}};

}  // namespace

std::span<const ClipRecipe> Catalogue() { return kCatalogue; }

// Compares whole paths, case included, so "audio/sound_bgm.wav" finds nothing; the first of two
// equal paths would win.
const ClipRecipe* FindRecipe(std::string_view path) {
  for (const ClipRecipe& recipe : kCatalogue) {
    if (recipe.path == path) return &recipe;
  }
  return nullptr;
}

std::vector<uint8_t> RenderWav(const ClipRecipe& recipe) { return EncodeWav(recipe.render()); }

}  // namespace soundsynth
