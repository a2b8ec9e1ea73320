// Every text of every shipped template fits its view as the renderer lays it out: each
// localised label in every language, and each score display with a number up to the int
// limit. A text may shrink to its minimum size and wrap; it may not leave its view.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/views/LanguageComponent.h"
#include "platform/Resources.h"
#include "platform/render/FontManifest.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "support/AppDriver.h"

namespace {

namespace fs = std::filesystem;

const int kLanguages[] = {Language::kEnglish,    Language::kChineseSimplified, Language::kChineseTraditional,
                          Language::kIndonesian, Language::kPortuguese,        Language::kJapanese, Language::kRussian};

// The largest score a display can be asked to show, grouped as scores are.
constexpr const char* kLargestScore = "2,147,483,647";

// Every template under assets/Prefabs, as the path code builds it by.
std::vector<std::string> ShippedTemplates() {
  std::vector<std::string> out;
  const fs::path prefabs = platform::Resources::Root() / "Prefabs";
  for (const auto& entry : fs::recursive_directory_iterator(prefabs)) {
    if (entry.path().extension() != ".json") continue;
    fs::path relative = fs::relative(entry.path(), platform::Resources::Root());
    relative.replace_extension();
    out.push_back(relative.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A text that code fills with a score or a balance, which may grow to the int limit: named
// so ("score", "record", "best", "diamond"). Cells, prices and counters stay small.
bool ShowsAScore(const ui::View& view) {
  static const std::regex scoreName("score|record|best|diamond", std::regex::icase);
  return std::regex_search(view.Name(), scoreName);
}

class TextFit : public ::testing::Test {
 protected:
  // Whether `shown` fits the text's view at the size the renderer would draw it.
  void ExpectFits(const ui::Text& text, const std::string& shown, const std::string& font, const std::string& where) {
    if (shown.empty() || !text.Owner().ActiveSelf()) return;
    render::TextStyle style;
    style.fontPath = font.empty() ? render::FontManifest::kDefaultFont : font;
    style.pixelSize = text.size;
    style.lineSpacing = text.lineSpacing;
    const ui::Vec2 box = text.Owner().Size();
    const int width = static_cast<int>(box.x), height = static_cast<int>(box.y);
    const int minimum = text.fit ? text.MinimumSize() : text.size;
    const int size = m_text.FitPixelSize(shown, style, width, height, minimum);
    EXPECT_TRUE(m_text.Fits(shown, style, size, width, height))
        << where << " \"" << shown << "\" does not fit " << width << " x " << height << " even at " << size;
  }

  void ExpectEveryTextFits(const ui::View& root, const std::string& where) {
    std::vector<const ui::Text*> localised;
    for (LanguageComponent* label : root.GetComponentsInChildren<LanguageComponent>(true)) {
      if (!label->m_text) continue;
      localised.push_back(label->m_text);
      for (int language : kLanguages) {
        Language::GetInstance().SetId(language);
        ExpectFits(*label->m_text, Language::GetText(label->m_id) + label->m_suffix, Language::FontFor(language),
                   where + " " + label->m_text->Owner().PathFrom(root) + " " + label->m_id + " in language " +
                       std::to_string(language));
      }
    }
    Language::GetInstance().SetId(Language::kEnglish);
    Walk(root, [&](const ui::View& view) {
      const ui::Text* text = view.GetText();
      if (!text || std::find(localised.begin(), localised.end(), text) != localised.end()) return;
      const std::string path = where + " " + view.PathFrom(root);
      ExpectFits(*text, text->value, text->font, path);
      if (ShowsAScore(view)) ExpectFits(*text, kLargestScore, text->font, path + " (largest score)");
    });
  }

  template <typename F>
  static void Walk(const ui::View& view, const F& visit) {
    visit(view);
    for (const auto& child : view.Children()) Walk(*child, visit);
  }

  render::FontManifest m_manifest = render::FontManifest::Load();
  render::TextRasterizer m_text{m_manifest};
};

TEST_F(TextFit, EveryTextOfEveryTemplateFitsItsViewInEveryLanguage) {
  AppDriver app;
  app.Step();
  ui::View& holder = app.Get().Canvas().Root().AddChild("text_fit_holder");
  holder.SetActive(false);
  const std::vector<std::string> templates = ShippedTemplates();
  ASSERT_GT(templates.size(), 10u);
  for (const std::string& path : templates) {
    SCOPED_TRACE(path);
    ui::View* view = nullptr;
    EXPECT_NO_THROW(view = &ui::Template::Instantiate(path, holder));
    if (view) ExpectEveryTextFits(*view, path);
  }
}

}  // namespace
