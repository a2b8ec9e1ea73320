// What Game 3's views show beyond play: the ten line colours stay apart for the common
// colour-vision deficiencies, the category items' stars and bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/views/SkinPalette.h"
#include "e2e/game3/Game3Driver.h"
#include "game3/G3Block.h"
#include "game3/G3Line.h"
#include "platform/ui/Image.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Text.h"
#include "shell/Toast.h"
#include "shell/ToastManager.h"

namespace game3e2e {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Lab = std::array<double, 3>;

// The common simulation matrices of full protanopia, deuteranopia and tritanopia on linear
// RGB (severity 1), and normal vision.
const std::vector<std::pair<std::string, Matrix>>& Visions() {
  // Built on the first call and returned by reference, so references into it stay valid. Normal
  // vision must stay first, because the toast test takes front() as its matrix. Each row sums to
  // 1, so greys and white come through unchanged.
  static const std::vector<std::pair<std::string, Matrix>> visions = {
      {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
      {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
      {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
      {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
  };
  return visions;
}

// Undoes the sRGB transfer curve, since the vision matrices and the XYZ weights below need linear
// light. For example, a stored 0.5 becomes about 0.214.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Takes a colour through linear RGB, the vision matrix and XYZ relative to the D65 white into CIE
// Lab. Alpha is ignored, so a translucent colour has to be blended with Over first.
Lab Seen(ui::Color colour, const Matrix& m) {
  const std::array<double, 3> in{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
  std::array<double, 3> rgb{};
  // The matrices can leave the displayable range: pure blue under protanopia gives red -0.204868,
  // which is clamped to 0.
  for (size_t i = 0; i < 3; ++i) rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
  const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
  // The straight piece replaces the cube root near zero, where the root gets too steep. Black
  // gives 16/116, hence a lightness of exactly 0.
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Lab& a, const Lab& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

TEST(Game3Look, TheTenLineColoursStayApartForEveryCommonColourVision) {
  Game3Driver game;
  game.OpenLevel(0, 1);
  const G3Line& dot = *game.Board().Dot(0);
  // Fatal on purpose: the loops below index up to 10 and would read past the end of a shorter
  // list.
  ASSERT_EQ(dot.colors.size(), 11u) << "an empty look and ten colours";
  const ui::Color background = *ui::Color::FromHex("#1B2140");
  for (const auto& [name, vision] : Visions()) {
    // Index 0 is the empty look and is skipped. Starting b at a + 1 compares each pair once, 45
    // pairs per vision.
    for (size_t a = 1; a <= 10; ++a) {
      // Every colour stands out from the screen it is drawn on...
      EXPECT_GE(Distance(Seen(dot.colors[a], vision), Seen(background, vision)), 35.0) << name << " colour " << a;
      // ... and from every other colour (a CIE76 difference of 25 is plainly another colour).
      for (size_t b = a + 1; b <= 10; ++b) {
        EXPECT_GE(Distance(Seen(dot.colors[a], vision), Seen(dot.colors[b], vision)), 25.0) << name << " colours " << a << " and " << b;
      }
    }
  }
}

TEST(Game3Look, TheDarkSkinKeepsTheLineColoursAndUsesItsOwnCellTints) {
  Game3Driver game;
  GM::GetInstance().SetLocalSkinID(G3Block::kSecondSkin);
  // The first level is the tutorial, which accepts only the current step's cells; 30002 takes a
  // line drawn freely.
  game.UnlockUpTo(30002);
  game.StartByEvent(30002);
  const std::vector<int> line = SolutionOf(30002)[0];
  game.DrawLine(line);
  game.App().Step(2);
  const G3Line& dot = *game.Board().Dot(line.front());
  EXPECT_EQ(dot.img_block->color, dot.colors[static_cast<size_t>(dot.color)]) << "the colours told apart stay as they are";
  // The cell next to the starting dot. Its block picks its tint from colors2 in this skin, while
  // the dot above still reads colors.
  const G3Block& cell = *game.Board().Board(line[1]);
  EXPECT_EQ(cell.img_block->color, cell.colors2[static_cast<size_t>(cell.color)]);
}

TEST(Game3Look, CategoryStarsAreCentredAndAnEmptyCategoryShowsAnEmptyBar) {
  Game3Driver game;
  G3Category& item = *game.Page().m_lvs[0];
  item.Init(999, 4, 0, 0, "TXT_NO_73001");
  EXPECT_EQ(item.Label->value, "0/0");
  EXPECT_EQ(item.Progress->fillAmount, 0.0f) << "a Count of 0 divides nothing";
  // Four stars 35 apart, symmetric about x = 1.5.
  const std::array<float, 4> xs{-51, -16, 19, 54};
  for (int k = 1; k <= 5; ++k) {
    const ui::View* star = item.Img_Star->Find("img_star_" + std::to_string(k));
    // Unused stars are hidden rather than removed, so the fifth is still looked up. The k <= 4
    // check below also keeps the index inside xs.
    EXPECT_EQ(star->ActiveSelf(), k <= 4) << k;
    if (k <= 4) {
      EXPECT_FLOAT_EQ(star->LocalPosition().x, xs[static_cast<size_t>(k - 1)]) << k;
    }
  }
  item.SetProgress(3, 30);
  EXPECT_FLOAT_EQ(item.Progress->fillAmount, 0.1f);
  item.SetIsUnLock(false);
  EXPECT_TRUE(item.Img_lock->ActiveSelf());
  EXPECT_EQ(item.Img_bg->color, item.colors[1]);
}

// `top` drawn over an opaque `under`.
ui::Color Over(ui::Color top, ui::Color under) {
  // Weights by the top's alpha: at 0.8, a 0.5 over a 0.25 gives 0.4 + 0.05 = 0.45.
  const auto mix = [&](float t, float u) { return top.a * t + (1 - top.a) * u; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 1};
}

// The locked category's toast passes over the category rows: in both skins its pill stands
// well apart from a row as the screen shows it, and its text reads on the pill.
TEST(Game3Look, TheLockedToastStandsApartFromTheRowsItCovers) {
  Game3Driver game;
  for (const int skin : {1, 2}) {
    SCOPED_TRACE(skin);
    GM::GetInstance().SetLocalSkinID(skin);
    game.App().Step(2);
    // With fresh progress the second category is locked, so the tap raises the toast instead of
    // opening the grid.
    game.TapCategory(1);
    game.App().Step(5);
    ASSERT_EQ(game.Toasts().size(), 1u);
    const Toast& toast = *ToastManager::Instance()->ToastList.front();
    const Matrix& normal = Visions().front().second;
    const ui::Color screen = *SkinPalette::Token("bg_deep", skin);
    for (size_t row = 0; row < game.Page().m_lvs.size(); ++row) {
      // Two layers are flattened in drawing order, the row over the screen and then the pill over
      // that result.
      const ui::Color shown = Over(game.Page().m_lvs[row]->Img_bg->color, screen);
      const Lab pill = Seen(Over(toast.image->color, shown), normal);
      EXPECT_GE(Distance(pill, Seen(shown, normal)), 40.0) << "row " << row;
      EXPECT_GE(Distance(pill, Seen(toast.text->color, normal)), 60.0) << "its text on the pill over row " << row;
    }
    EXPECT_TRUE(game.App().Screenshot(ShotPath("locked-toast-skin" + std::to_string(skin))));
    // Waits out the hold and the fade with half a second to spare, so the next skin's pass finds
    // only its own toast.
    game.App().StepSeconds(Toast::kHoldSeconds + Toast::kFadeSeconds + 0.5);
  }
  GM::GetInstance().SetLocalSkinID(1);
}

TEST(Game3Look, UnderReducedMotionTheWinComesWithoutTheWave) {
  Game3Driver game;
  game.Store().SetInt(ui::Motion::kStoredKey, 1);
  game.UnlockUpTo(30002);
  game.StartByEvent(30002);
  game.Solve(30002);
  // The wave counts as running even under reduced motion; only the scaling of the dots is left
  // out.
  ASSERT_TRUE(game.Board().WaveRunning());
  // Capped at 60 frames, so a wave that does not end fails the expectation below instead of
  // looping forever. The scales are also checked on the frame that ends it.
  for (int frame = 0; frame < 60 && game.Board().WaveRunning(); ++frame) {
    game.App().Step(1);
    for (int cell = 0; cell < 25; ++cell) ASSERT_FLOAT_EQ(game.Board().Dot(cell)->Owner().Scale().x, 1.0f) << cell;
  }
  EXPECT_FALSE(game.Board().WaveRunning()) << "the board holds still for a shorter moment";
  EXPECT_EQ(game.TopDialog(), "G00303");
}

}  // namespace
}  // namespace game3e2e
