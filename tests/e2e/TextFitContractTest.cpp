// Every text of every shipped template fits its view as the renderer lays it out: each
// localised label in every language, and each score display with a number up to the int
// limit. A text may shrink to its minimum size and wrap; it may not leave its view, draw
// its lines over each other or leave one character alone on its last line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/views/IconLabel.h"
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
    // Lines closer than the font's own line height are drawn over each other.
    style.pixelSize = size;
    style.wrapWidth = width;
    const std::vector<std::string> lines = m_text.Lines(shown, style);
    if (lines.size() > 1) {
      EXPECT_GE(text.lineSpacing, kLeastWrappedSpacing)
          << where << " \"" << shown << "\" wraps with its lines " << text.lineSpacing << " apart";
      // A character left alone on the last line (CJK text breaks between any two) reads as
      // a broken word.
      EXPECT_GT(LettersIn(lines.back()), 1u) << where << " \"" << shown << "\" leaves \"" << lines.back() << "\" alone";
    }
  }

  // The letters, digits and ideographs of a line: its code points less spaces and punctuation.
  static size_t LettersIn(const std::string& utf8) {
    static const std::u32string marks = U" .,!?:;()\u3000\u3001\u3002\uFF01\uFF0C\uFF1A\uFF1B\uFF1F\uFF08\uFF09";
    size_t count = 0;
    for (size_t i = 0; i < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
      for (size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      if (marks.find(cp) == std::u32string::npos) ++count;
      i += length;
    }
    return count;
  }

  void ExpectEveryTextFits(const ui::View& root, const std::string& where) {
    std::vector<const ui::Text*> localised;
    for (LanguageComponent* label : root.GetComponentsInChildren<LanguageComponent>(true)) {
      if (!label->m_text) continue;
      localised.push_back(label->m_text);
      for (int language : kLanguages) {
        // As a player sees it: the component shows its text in the chosen language's font
        // and line spacing.
        Language::GetInstance().Set(language);
        label->Set();
        ExpectFits(*label->m_text, label->m_text->value, label->m_text->font,
                   where + " " + label->m_text->Owner().PathFrom(root) + " " + label->m_id + " in language " +
                       std::to_string(language));
      }
    }
    Language::GetInstance().Set(Language::kEnglish);
    Walk(root, [&](const ui::View& view) {
      const ui::Text* text = view.GetText();
      if (!text || std::find(localised.begin(), localised.end(), text) != localised.end()) return;
      const std::string path = where + " " + view.PathFrom(root);
      ExpectFits(*text, text->value, text->font, path);
      if (ShowsAScore(view)) ExpectFits(*text, kLargestScore, text->font, path + " (largest score)");
    });
  }

  // A rectangle in canvas units: its centre and its half sizes.
  struct Box {
    ui::Vec2 centre, half;
    float Left() const { return centre.x - half.x; }
    float Right() const { return centre.x + half.x; }
    bool SharesRowsWith(const Box& other) const {
      return std::fabs(centre.y - other.centre.y) < half.y + other.half.y;
    }
  };

  static Box BoxOf(const ui::View& view) {
    const ui::Vec2 scale = view.WorldScale();
    return {view.Position(), {view.Size().x * scale.x / 2, view.Size().y * scale.y / 2}};
  }

  // Where `shown` is drawn inside the text's view, as the renderer lays it out.
  Box DrawnBox(const ui::Text& text, const std::string& shown, const std::string& font) {
    render::TextStyle style;
    style.fontPath = font.empty() ? render::FontManifest::kDefaultFont : font;
    style.pixelSize = text.size;
    style.lineSpacing = text.lineSpacing;
    const ui::View& view = text.Owner();
    const int width = static_cast<int>(view.Size().x), height = static_cast<int>(view.Size().y);
    if (text.fit) style.pixelSize = m_text.FitPixelSize(shown, style, width, height, text.MinimumSize());
    style.wrapWidth = width;
    const auto [w, h] = m_text.Measure(shown, style);
    Box box = BoxOf(view);
    const float scale = view.WorldScale().x;
    const float drawnHalf = static_cast<float>(w) * scale / 2;
    using A = ui::TextAlign;
    if (text.align == A::Left || text.align == A::TopLeft || text.align == A::BottomLeft) {
      box.centre.x = box.Left() + drawnHalf;
    } else if (text.align == A::Right || text.align == A::TopRight || text.align == A::BottomRight) {
      box.centre.x = box.Right() - drawnHalf;
    }
    box.half = {drawnHalf, std::min(box.half.y, static_cast<float>(h) * view.WorldScale().y / 2)};
    return box;
  }

  // Every button, pill or tile with an icon and a label side by side keeps a clear gap
  // between them and both inside it, in every language: an icon-label button lays them out
  // as it does on screen first, and a button places them by that rule, not by hand.
  void ExpectIconsClearOfLabels(const ui::View& root, const std::string& where) {
    Walk(root, [&](const ui::View& button) {
      if (!button.ActiveSelf() || !button.GetImage()) return;
      const bool pressable = button.GetButton() || button.GetToggle();
      const Box face = BoxOf(button);
      std::vector<const ui::View*> icons;
      std::vector<ui::Text*> labels;
      for (const auto& child : button.Children()) {
        if (!child->ActiveSelf()) continue;
        if (child->GetText()) labels.push_back(child->GetText());
        const Box box = BoxOf(*child);
        // A picture smaller than the button, not its background or frame.
        if (child->GetImage() && !child->GetText() && box.half.x < face.half.x * 0.6f) icons.push_back(child.get());
      }
      if (icons.empty() || labels.empty()) return;
      IconLabel* layout = button.GetComponent<IconLabel>();
      // An icon beside a label is laid out by the one rule, not placed by hand for one language.
      const ui::View* namedIcon = button.Find("icon");
      const ui::View* namedLabel = button.Find("label");
      if (pressable && !layout && namedIcon && namedLabel && namedIcon->Parent() == &button && namedLabel->Parent() == &button &&
          namedLabel->GetText() && BoxOf(*namedIcon).SharesRowsWith(BoxOf(*namedLabel))) {
        ADD_FAILURE() << where << " " << button.PathFrom(root) << " places its icon beside its label without an IconLabel";
      }
      for (ui::Text* label : labels) {
        LanguageComponent* localised = nullptr;
        for (LanguageComponent* c : button.GetComponentsInChildren<LanguageComponent>(true)) {
          if (c->m_text == label) localised = c;
        }
        std::vector<std::pair<std::string, std::string>> shown;  // text, font
        std::vector<int> languages;
        if (localised) {
          for (int language : kLanguages) {
            Language::GetInstance().SetId(language);
            shown.emplace_back(Language::GetText(localised->m_id) + localised->m_suffix, Language::FontFor(language));
            languages.push_back(language);
          }
          Language::GetInstance().SetId(Language::kEnglish);
        } else if (!label->value.empty()) {
          shown.emplace_back(label->value, label->font);
          languages.push_back(Language::kEnglish);
        }
        const std::string keptValue = label->value, keptFont = label->font;
        for (size_t i = 0; i < shown.size(); ++i) {
          label->value = shown[i].first;
          label->font = shown[i].second;
          if (layout) layout->Layout();
          const Box text = DrawnBox(*label, shown[i].first, shown[i].second);
          const std::string what = where + " " + button.PathFrom(root) + " \"" + shown[i].first + "\" in language " +
                                   std::to_string(languages[i]);
          for (const ui::View* icon : icons) {
            const Box picture = BoxOf(*icon);
            if (!picture.SharesRowsWith(text)) continue;  // an icon over or under its label
            const float gap = picture.centre.x < text.centre.x ? text.Left() - picture.Right() : picture.Left() - text.Right();
            EXPECT_GE(gap, kIconGap) << what << ": the text and " << icon->Name() << " are " << gap << " apart";
            EXPECT_GE(picture.Left(), face.Left()) << what << ": " << icon->Name() << " sticks out of the button";
            EXPECT_LE(picture.Right(), face.Right()) << what << ": " << icon->Name() << " sticks out of the button";
          }
          EXPECT_GE(text.Left(), face.Left()) << what << ": the text sticks out of the button";
          EXPECT_LE(text.Right(), face.Right()) << what << ": the text sticks out of the button";
        }
        label->value = keptValue;
        label->font = keptFont;
      }
    });
  }

  // No text runs under a button beside it (a title under a dialog's close button), in any
  // language.
  void ExpectTextsClearOfButtonsBeside(const ui::View& root, const std::string& where) {
    std::map<const ui::Text*, const LanguageComponent*> localised;
    for (LanguageComponent* c : root.GetComponentsInChildren<LanguageComponent>(true)) {
      if (c->m_text) localised[c->m_text] = c;
    }
    Walk(root, [&](const ui::View& view) {
      const ui::Text* text = view.GetText();
      if (!text || !view.ActiveSelf() || !view.Parent()) return;
      std::vector<const ui::View*> buttons;
      for (const auto& sibling : view.Parent()->Children()) {
        if (sibling.get() != &view && sibling->ActiveSelf() && sibling->GetButton()) buttons.push_back(sibling.get());
      }
      if (buttons.empty()) return;
      std::vector<std::pair<std::string, std::string>> shown;
      if (auto it = localised.find(text); it != localised.end()) {
        for (int language : kLanguages) {
          Language::GetInstance().SetId(language);
          shown.emplace_back(Language::GetText(it->second->m_id) + it->second->m_suffix, Language::FontFor(language));
        }
        Language::GetInstance().SetId(Language::kEnglish);
      } else if (!text->value.empty()) {
        shown.emplace_back(text->value, text->font);
      }
      for (const auto& [value, font] : shown) {
        const Box drawn = DrawnBox(*text, value, font);
        for (const ui::View* button : buttons) {
          const Box face = BoxOf(*button);
          const bool apart = drawn.Right() + kButtonGap <= face.Left() || drawn.Left() >= face.Right() + kButtonGap ||
                             !drawn.SharesRowsWith(face);
          EXPECT_TRUE(apart) << where << " " << view.PathFrom(root) << " \"" << value << "\" runs under " << button->Name();
        }
      }
    });
  }

  // The clear space a label keeps from an icon beside it, and a text from a button beside it.
  static constexpr float kIconGap = 8;
  static constexpr float kButtonGap = 4;
  // The line spacing below which the lines of a wrapped text overlap.
  static constexpr float kLeastWrappedSpacing = 1;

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

TEST_F(TextFit, NoTextRunsUnderAButtonBesideItInAnyLanguage) {
  AppDriver app;
  app.Step();
  ui::View& holder = app.Get().Canvas().Root().AddChild("beside_holder");
  holder.SetActive(false);
  for (const std::string& path : ShippedTemplates()) {
    SCOPED_TRACE(path);
    ui::View* view = nullptr;
    EXPECT_NO_THROW(view = &ui::Template::Instantiate(path, holder));
    if (view) ExpectTextsClearOfButtonsBeside(*view, path);
  }
}

TEST_F(TextFit, EveryIconKeepsClearOfTheLabelBesideItInEveryLanguage) {
  AppDriver app;
  app.Step();
  ui::View& holder = app.Get().Canvas().Root().AddChild("icon_label_holder");
  holder.SetActive(false);
  for (const std::string& path : ShippedTemplates()) {
    SCOPED_TRACE(path);
    ui::View* view = nullptr;
    EXPECT_NO_THROW(view = &ui::Template::Instantiate(path, holder));
    if (view) ExpectIconsClearOfLabels(*view, path);
  }
}

// The rows of the settings dialog read as one list: every row label is drawn at one size,
// in every language (none declared apart, none shrunk alone).
TEST_F(TextFit, TheSettingsRowLabelsShareOneSizeInEveryLanguage) {
  AppDriver app;
  app.Step();
  ui::View& holder = app.Get().Canvas().Root().AddChild("settings_holder");
  holder.SetActive(false);
  ui::View& dialog = ui::Template::Instantiate("Prefabs/setting", holder);
  std::vector<LanguageComponent*> rows;
  for (const auto& child : dialog.Children()) {
    if (child->Name().rfind("row_", 0) != 0) continue;
    ui::View* label = child->Find("label");
    ASSERT_NE(label, nullptr) << child->Name();
    auto* localised = label->GetComponent<LanguageComponent>();
    ASSERT_NE(localised, nullptr) << child->Name();
    rows.push_back(localised);
  }
  ASSERT_GE(rows.size(), 4u);
  for (int language : kLanguages) {
    Language::GetInstance().SetId(language);
    std::vector<int> sizes;
    for (LanguageComponent* row : rows) {
      const ui::Text& text = *row->m_text;
      render::TextStyle style;
      style.fontPath = Language::FontFor(language);
      style.pixelSize = text.size;
      style.lineSpacing = text.lineSpacing;
      sizes.push_back(m_text.FitPixelSize(Language::GetText(row->m_id), style, static_cast<int>(text.Owner().Size().x),
                                          static_cast<int>(text.Owner().Size().y), text.MinimumSize()));
    }
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), static_cast<long>(sizes.size()))
        << "language " << language << ": sizes " << ::testing::PrintToString(sizes);
  }
  Language::GetInstance().SetId(Language::kEnglish);
}

}  // namespace
