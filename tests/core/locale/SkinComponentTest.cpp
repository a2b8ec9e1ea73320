// Themed elements: the lists of each skin, the style table's colours under the dark skin,
// the automatic forms over a tree, and a switch reaching every open element at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GM.h"
#include "core/views/CoreViews.h"
#include "core/views/SkinComponent.h"
#include "core/views/SkinPalette.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using ui::Color;

Color Hex(const char* hex) { return *Color::FromHex(hex); }

class Skins : public uitest::CanvasTest {
 protected:
  void SetUp() override { RegisterCoreViews(); }

  ui::View& Element(const std::string& name, bool image, bool text) {
    ui::View& view = Root().AddChild(name);
    if (image) {
      view.AddImage().color = Hex("#112233");
      view.GetImage()->sprite = "shape/rect";
    }
    if (text) view.AddText().color = Hex("#445566");
    return view;
  }
  void Select(int skin) { GM::GetInstance().SetLocalSkinID(skin); }
};

// The role flags with their lists, as the skin page's pictures and simple tints use them.
TEST_F(Skins, ListsTintTheirRoleAndKeepTheLookBeyondTheirLength) {
  struct Case {
    const char* what;
    bool isFont, isColor, isSprite;
    std::vector<Color> colors;
    std::vector<std::string> sprites;
    int skin;
    Color image, text;
    std::string sprite;
  };
  const Color a = Hex("#AA0000"), b = Hex("#00BB00");
  const Color image0 = Hex("#112233"), text0 = Hex("#445566");
  const std::vector<Case> cases = {
      {"colour role, skin 2", false, true, false, {a, b}, {}, 2, b, text0, "shape/rect"},
      {"colour role, skin 1", false, true, false, {a, b}, {}, 1, a, text0, "shape/rect"},
      {"font role tints only the text", true, false, false, {a, b}, {}, 2, image0, b, "shape/rect"},
      {"colour role with no colours keeps its look", false, true, false, {}, {}, 2, image0, text0, "shape/rect"},
      {"a list shorter than the skins keeps the look", false, true, false, {a}, {}, 2, image0, text0, "shape/rect"},
      {"picture role", false, false, true, {}, {"skin/one", "skin/two"}, 2, image0, text0, "skin/two"},
      {"picture list too short", false, false, true, {}, {"skin/one"}, 2, image0, text0, "shape/rect"},
      {"no role set: nothing changes", false, false, false, {a, b}, {"skin/one", "skin/two"}, 2, image0, text0, "shape/rect"},
  };
  for (const Case& c : cases) {
    Select(c.skin);
    ui::View& view = Element(c.what, true, true);
    SkinComponent& skin = view.AddComponent<SkinComponent>();
    skin.m_isFont = c.isFont;
    skin.m_isColor = c.isColor;
    skin.m_isSprite = c.isSprite;
    skin.m_colors = c.colors;
    skin.m_sprites = c.sprites;
    Frames(1);
    EXPECT_EQ(view.GetImage()->color, c.image) << c.what;
    EXPECT_EQ(view.GetText()->color, c.text) << c.what;
    EXPECT_EQ(view.GetImage()->sprite, c.sprite) << c.what;
  }
}

// A template themed with one line at its root: style colours become the dark skin's,
// other colours follow the dark rules, a view with its own component is left to it, and
// going back to skin 1 gives every original colour back.
TEST_F(Skins, ATreeFollowsEverySwitchAtOnceAndComesBackExactly) {
  ui::View& card = Root().AddChild("card");
  card.AddImage().color = *SkinPalette::Token("panel", 1);
  ui::View& title = card.AddChild("title");
  title.AddText().color = *SkinPalette::Token("ink", 1);
  ui::View& plum = card.AddChild("plum");
  plum.AddImage().color = Hex("#2A1A2E");
  ui::View& cell = card.AddChild("cell");
  cell.AddImage().color = Hex("#E24B5B");
  ui::View& number = cell.AddChild("number");
  number.AddText().color = Color::White();
  ui::View& fixed = card.AddChild("fixed");
  fixed.AddImage().color = Hex("#FFF8EF");
  SkinComponent& own = fixed.AddComponent<SkinComponent>();
  own.m_isColor = true;
  own.m_colors = {Hex("#FFF8EF"), Hex("#101010")};
  card.AddComponent<SkinComponent>().m_style = SkinComponent::kTree;
  Frames(1);
  EXPECT_EQ(card.GetImage()->color, *SkinPalette::Token("panel", 1));

  Select(2);  // no frame in between: the switch reaches the open views at once
  EXPECT_EQ(card.GetImage()->color, *SkinPalette::Token("panel", 2));
  EXPECT_EQ(title.GetText()->color, *SkinPalette::Token("ink", 2));
  EXPECT_EQ(cell.GetImage()->color, Hex("#E24B5B"));
  EXPECT_EQ(number.GetText()->color, Color::White());
  EXPECT_EQ(fixed.GetImage()->color, Hex("#101010"));
  const Color charcoal = plum.GetImage()->color;
  EXPECT_LT(std::abs(charcoal.r - charcoal.b), std::abs(Hex("#2A1A2E").r - Hex("#2A1A2E").b));

  Select(1);
  EXPECT_EQ(card.GetImage()->color, *SkinPalette::Token("panel", 1));
  EXPECT_EQ(title.GetText()->color, *SkinPalette::Token("ink", 1));
  EXPECT_EQ(plum.GetImage()->color, Hex("#2A1A2E"));
  EXPECT_EQ(fixed.GetImage()->color, Hex("#FFF8EF"));
}

// Under the dark skin the automatic forms theme what code colours or builds later, and a
// fade keeps its alpha.
TEST_F(Skins, CodeColoursAndNewViewsAreThemedWithinAFrame) {
  Select(2);
  ui::View& page = Root().AddChild("page");
  page.AddComponent<SkinComponent>().m_style = SkinComponent::kTree;
  Frames(1);
  ui::View& row = page.AddChild("row");
  row.AddImage().color = *SkinPalette::Token("track", 1);
  Frames(1);
  EXPECT_EQ(row.GetImage()->color, *SkinPalette::Token("track", 2));

  row.GetImage()->color = *SkinPalette::Token("selected", 1);  // code marks the row chosen
  Frames(1);
  EXPECT_EQ(row.GetImage()->color, *SkinPalette::Token("selected", 2));

  row.GetImage()->color = SkinPalette::Token("selected", 2)->WithAlpha(0.5f);  // a fade
  Frames(1);
  EXPECT_EQ(row.GetImage()->color, SkinPalette::Token("selected", 2)->WithAlpha(0.5f));
  Select(1);
  EXPECT_EQ(row.GetImage()->color, SkinPalette::Token("selected", 1)->WithAlpha(0.5f));
}

TEST_F(Skins, ANamedStyleColourAndTheCurrentSkinSurviveARestart) {
  Select(2);
  GM::GetInstance().Init();  // the profile read again, as at the next start
  EXPECT_EQ(SkinPalette::CurrentSkin(), 2);
  ui::View& label = Element("label", false, true);
  SkinComponent& skin = label.AddComponent<SkinComponent>();
  skin.m_style = "ink_soft";
  skin.Transiform();
  EXPECT_EQ(label.GetText()->color, *SkinPalette::Token("ink_soft", 2));
  EXPECT_FALSE(SkinPalette::Token("no_such_colour", 2));
}

// Relative luminance contrast of two opaque colours (1 to 21).
double Contrast(Color a, Color b) {
  auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  auto luminance = [&](Color c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every colour of the style table has its dark counterpart, and the pairs that carry text
// stay readable in both skins.
TEST(SkinPaletteTable, EveryColourHasADarkValueAndTextStaysReadable) {
  const std::vector<std::string> tokens = SkinPalette::Tokens();
  ASSERT_GE(tokens.size(), 15u);
  for (const std::string& token : tokens) {
    EXPECT_NE(SkinPalette::Token(token, 2), std::nullopt) << token;
  }
  // Texts on cards need 4.5:1; labels on buttons and the screen may stay at what skin 1
  // gives them (white on the orange accent is the house look), never below it.
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"ink", "panel"}, {"ink_soft", "panel"}, {"ink", "track"}, {"ink", "selected"},
      {"white", "accent"}, {"white", "neutral"}, {"white", "bg_deep"}, {"white", "toast"}, {"toast_ink", "toast_pill"}};
  for (const auto& pair : pairs) {
    const char* ink = pair.first;
    const char* ground = pair.second;
    const auto ratio = [&](int skin) {
      return Contrast(*SkinPalette::Token(ink, skin), SkinPalette::Token(ground, skin)->WithAlpha(1));
    };
    EXPECT_GE(ratio(2), std::min(4.5, ratio(1))) << ink << " on " << ground;
    if (std::string(ground) == "panel") {
      EXPECT_GE(ratio(2), 4.5) << ink << " on " << ground;
    }
  }
  // The dark skin is dark: its screen and cards are darker than skin 1's.
  EXPECT_LT(SkinPalette::Token("panel", 2)->r, 0.2f);
  EXPECT_LT(SkinPalette::Token("bg_deep", 2)->b, SkinPalette::Token("bg_deep", 1)->b);
}

}  // namespace
