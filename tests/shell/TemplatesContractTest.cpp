// The dialog templates against the code and the style: they build with every view the
// components look up, every label fits its view as drawn in every language, and
// every colour comes from the style table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "ShellFixture.h"
#include "app/PlaceholderScene.h"
#include "core/views/LanguageComponent.h"
#include "platform/Resources.h"
#include "platform/render/FontManifest.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/View.h"

namespace {

namespace fs = std::filesystem;
using shelltest::ShellTest;

const char* const kDialogs[] = {"Prefabs/confirm", "Prefabs/confirm02", "Prefabs/pause", "Prefabs/setting",
                                "Prefabs/setting_language", "Prefabs/toast", "Prefabs/common/modal_layer"};

const int kLanguages[] = {Language::kEnglish,  Language::kChineseSimplified, Language::kChineseTraditional, Language::kIndonesian,
                          Language::kPortuguese, Language::kJapanese,          Language::kRussian};

class ShellTemplates : public ShellTest {
 protected:
  // Every localised label under `root` fits its view as drawn (shrunk to fit, a one-line view kept on one line), in every language.
  void ExpectLabelsFit(const ui::View& root, const std::string& where) {
    for (LanguageComponent* label : root.GetComponentsInChildren<LanguageComponent>(true)) {
      ASSERT_NE(label->m_text, nullptr) << where;
      const ui::View& view = label->m_text->Owner();
      for (int language : kLanguages) {
        Language::GetInstance().SetId(language);
        render::TextStyle style;
        style.fontPath = Language::FontFor(language);
        style.pixelSize = label->m_text->size;
        // As the renderer draws it: shrunk to fit down to its minimum size, wrapped below that.
        const std::string shown = Language::GetText(label->m_id);
        const int width = static_cast<int>(view.Size().x), height = static_cast<int>(view.Size().y);
        const int size = text.FitPixelSize(shown, style, width, height, label->m_text->MinimumSize());
        EXPECT_TRUE(text.Fits(shown, style, size, width, height))
            << where << " " << view.PathFrom(root) << " " << label->m_id << " in language " << language << " (" << shown
            << ")";
      }
    }
    Language::GetInstance().SetId(Language::kEnglish);
  }

  render::FontManifest manifest = render::FontManifest::Load();
  render::TextRasterizer text{manifest};
};

TEST_F(ShellTemplates, EveryDialogBuildsAndItsLabelsFitInEveryLanguage) {
  for (const char* path : kDialogs) {
    ui::View& view = ui::Template::Instantiate(path, Root());
    ExpectLabelsFit(view, path);
  }
}

TEST_F(ShellTemplates, TheShowcaseTilesFitTheirLabelsInEveryLanguage) {
  PlaceholderScene::Build(Root());
  ExpectLabelsFit(*Root().Find("DialogButtons"), "showcase");
}

void CollectColours(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (value.is_string() && (key == "color" || key.ends_with("Color"))) out.insert(value.get<std::string>());
      CollectColours(value, out);
    }
  } else if (j.is_array()) {
    for (const auto& value : j) CollectColours(value, out);
  }
}

nlohmann::json TemplateJson(const std::string& path) {
  return nlohmann::json::parse(platform::Resources::LoadText(path));
}

TEST(ShellStyle, EveryColourOfTheDialogsIsInTheStyleTable) {
  std::set<std::string> palette;
  CollectColours(TemplateJson("Prefabs/common/style"), palette);
  ASSERT_GT(palette.size(), 10u);
  const fs::path prefabs = platform::Resources::Root() / "Prefabs";
  std::vector<std::string> files = {"confirm", "confirm02", "pause", "setting", "setting_language", "toast"};
  for (const auto& entry : fs::directory_iterator(prefabs / "common")) files.push_back("common/" + entry.path().stem().string());
  for (const std::string& file : files) {
    std::set<std::string> used;
    CollectColours(TemplateJson("Prefabs/" + file), used);
    for (const std::string& colour : used) EXPECT_TRUE(palette.contains(colour)) << file << " uses " << colour;
  }
}

}  // namespace
