// Every shipped template follows the skin: its root carries a SkinComponent, or it is a
// part that code builds under a themed root (cells, rows, effects, the shared pieces).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Resources.h"

namespace {

namespace fs = std::filesystem;

// Parts built under a root that themes them, and pieces that carry no colour of their own.
const std::set<std::string> kParts = {
    "G00101", "G00105",                                  // Game 1's cells and lives, under G001
    "G00201",                                            // Game 2's cells, under G002
    "G00300", "G00302", "G00304", "G00305",              // Game 3's levels, lines, cells, categories
    "common/button_icon", "common/button_secondary",     // pieces of themed templates (or
    "common/button_wide_secondary", "common/modal_layer",  // nested in one that is themed)
    "common/style",                                      // the style table itself
    "effect/eff_comp", "effect/eff_gem", "effect/eff_gem2", "effect/eff_score"};

bool Themed(const nlohmann::json& root) {
  if (!root.contains("components")) return false;
  for (const nlohmann::json& component : root["components"]) {
    if (component.value("type", "") == "SkinComponent") return true;
  }
  return false;
}

TEST(ThemedTemplates, EveryScreenAndDialogTemplateFollowsTheSkin) {
  const fs::path prefabs = platform::Resources::Root() / "Prefabs";
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(prefabs)) {
    if (entry.path().extension() != ".json") continue;
    std::string name = fs::relative(entry.path(), prefabs).replace_extension().generic_string();
    if (kParts.contains(name)) continue;
    const nlohmann::json root = nlohmann::json::parse(platform::Resources::LoadText("Prefabs/" + name));
    ++checked;
    EXPECT_TRUE(Themed(root)) << "Prefabs/" << name
                              << " does not follow the skin: add { \"type\": \"SkinComponent\", \"fields\": { \"m_style\": "
                                 "\"tree\" } } to its root's components (docs/style.md, Skins), or list it here as a "
                                 "part built under a themed root";
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
