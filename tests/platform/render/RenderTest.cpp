// The renderer's pure parts: sprite names, the letterbox, rasterised shapes, text layout
// with font fallback, and the order and alpha of what a view tree draws.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/FontManifest.h"
#include "platform/render/Letterbox.h"
#include "platform/render/OpenUrl.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"

using namespace render;

// Checks the pure parts against hand-worked tables or a slower, plainer way of getting the same
// answer: block-sampled masks against fully sampled ones, the fitted text size against a scan of
// every size. The text tests share a fixture that builds a new rasterizer for each test, so
// glyphs, faces and sizes are asked of real fonts named by the manifest. The view tests build a
// small tree, draw it through ViewRenderer into a RecordingRenderer, and read back the lists of
// sprites and texts it kept. No test here opens a window.
TEST(ShapeNames, NamesGiveTheirShapeAndOptionsAndAnythingElseNothing) {
  struct Case {
    const char* name;
    bool valid;
    ShapeKind kind;
    // A valid name without a t option gives thickness 6, and a plain roundrect gives radius 20. In
    // the refused rows these columns are placeholders that are not compared.
    float radius, thickness;
  } cases[] = {
      {"shape/rect", true, ShapeKind::Rect, 0, 6},
      {"shape/roundrect", true, ShapeKind::RoundRect, 20, 6},
      {"shape/roundrect?r=32", true, ShapeKind::RoundRect, 32, 6},
      {"shape/frame?r=24&t=4", true, ShapeKind::Frame, 24, 4},
      {"shape/ring?t=10", true, ShapeKind::Ring, 0, 10},
      {"shape/vgradient", true, ShapeKind::VGradient, 0, 6},
      {"shape/roundrect?r=-1", false, {}, 0, 0},
      {"shape/roundrect?q=1", false, {}, 0, 0},
      {"shape/roundrect?r=", false, {}, 0, 0},
      {"shape/blob", false, {}, 0, 0},
      {"icon/bomb", false, {}, 0, 0},
      {"", false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    auto spec = ParseShapeName(c.name);
    ASSERT_EQ(spec.has_value(), c.valid) << c.name;
    // A refused name has no spec to look into; the assertion above has already confirmed that the
    // refusal was expected.
    if (!spec) continue;
    EXPECT_EQ(spec->kind, c.kind) << c.name;
    EXPECT_EQ(spec->radius, c.radius) << c.name;
    EXPECT_EQ(spec->thickness, c.thickness) << c.name;
  }
}

TEST(Letterbox, TheCanvasFitsTheWindowCentredAndMapsBothWays) {
  struct Case {
    int w, h;
    // The scale is the smaller of w/720 and h/1280, and each offset is half of what is left over.
    // For 1440x1280 that is min(2, 1) = 1 and (1440 - 720) / 2 = 360; for 720x1600 it is 1 and
    // (1600 - 1280) / 2 = 160.
    float scale, offsetX, offsetY;
  } cases[] = {{720, 1280, 1, 0, 0}, {1440, 1280, 1, 360, 0}, {360, 640, 0.5f, 0, 0}, {720, 1600, 1, 0, 160}};
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
    // Design coordinates have their origin in the middle of the 720x1280 canvas, so x = -360 is
    // its left edge and must land right after the side bar.
    EXPECT_FLOAT_EQ(box.ToPixelX(-360), c.offsetX);
    EXPECT_FLOAT_EQ(box.ToPixelY(640), c.offsetY) << "the canvas top is the first row";
    // Going to pixels and back must return the same point, at half scale and with offsets too; -45
    // below also covers the flip of the y axis.
    EXPECT_FLOAT_EQ(box.ToDesignX(box.ToPixelX(123)), 123);
    EXPECT_FLOAT_EQ(box.ToDesignY(box.ToPixelY(-45)), -45);
  }
}

TEST(ShapeRaster, ShapesAreSolidInsideClearOutsideAndSoftOnlyAtTheEdge) {
  const AlphaMask circle = RasterShapeAt(*ParseShapeName("shape/circle"), 64, 64, 1);
  EXPECT_EQ(circle.At(32, 32), 255);
  EXPECT_EQ(circle.At(0, 0), 0);
  const AlphaMask card = RasterShapeAt(*ParseShapeName("shape/roundrect?r=16"), 100, 60, 1);
  EXPECT_EQ(card.At(50, 30), 255);
  EXPECT_EQ(card.At(0, 0), 0) << "the corner is cut";
  EXPECT_EQ(card.At(50, 0), 255) << "the straight edge is full";
  const AlphaMask ring = RasterShapeAt(*ParseShapeName("shape/ring?t=8"), 100, 100, 1);
  EXPECT_EQ(ring.At(50, 50), 0) << "a ring is hollow";
  // Row 3 at the middle column lies inside the 8-pixel band at the top of the ring, clear of both
  // soft edges.
  EXPECT_GT(ring.At(50, 3), 200);
  int partial = 0;
  // Each comparison adds 0 or 1, so this counts the pixels that are neither clear nor solid.
  for (uint8_t a : circle.alpha) partial += a > 0 && a < 255;
  EXPECT_GT(partial, 0) << "anti-aliased";
  // The circle's outline is about 64 * 3.14 = 201 pixels long, so 256 leaves room for a thin soft
  // edge but not for a blur reaching into the 4096-pixel mask.
  EXPECT_LT(partial, 64 * 4) << "only along the edge";
}

// Blocks far from the edge are filled from one sample; every mask must still equal the
// one sampled pixel by pixel, at sizes that leave partial blocks and at odd scales.
TEST(ShapeRaster, BlockSamplingGivesTheSameMaskAsEveryPixel) {
  // A frame with neither radius nor thickness is the degenerate case, and the shadow has a wide
  // soft edge instead of a sharp one.
  const char* names[] = {"shape/roundrect?r=18", "shape/frame?r=20&t=5", "shape/frame?r=0&t=0", "shape/shadow?r=20&blur=8",
                         "shape/circle", "shape/ring?t=4", "shape/star", "shape/heart", "shape/diamond", "shape/triangle",
                         "shape/vgradient", "shape/rect"};
  const struct {
    int width, height;
    float scale;
  } sizes[] = {{1, 1, 1}, {7, 9, 1}, {30, 30, 1}, {81, 81, 1.04f}, {104, 57, 1.5f}, {690, 204, 1}, {333, 1001, 0.7f}};
  for (const char* name : names) {
    for (const auto& size : sizes) {
      const ShapeSpec spec = *ParseShapeName(name);
      const AlphaMask blocks = RasterShapeAt(spec, size.width, size.height, size.scale, Sampling::Blocks);
      const AlphaMask pixels = RasterShapeAt(spec, size.width, size.height, size.scale, Sampling::EveryPixel);
      // Whole alpha buffers are compared, so a single differing byte fails, and the first mismatch
      // ends the test.
      ASSERT_EQ(blocks.alpha, pixels.alpha) << name << " at " << size.width << "x" << size.height;
    }
  }
}

class TextLayout : public ::testing::Test {
 protected:
  // Must stay above text: members are built in declaration order, and the rasterizer is
  // constructed from this manifest.
  FontManifest fonts = FontManifest::Load();
  TextRasterizer text{fonts};
};

TEST_F(TextLayout, LongTextsWrapAtSpacesAndBetweenCjkCharacters) {
  TextStyle style;
  style.pixelSize = 30;
  // The height of one unwrapped line at this size is the unit for counting lines in the checks
  // below.
  const auto [oneW, oneH] = text.Measure("Merge", style);
  style.wrapWidth = 200;
  const auto [latinW, latinH] = text.Measure("Merge the numbers to climb the levels", style);
  EXPECT_LE(latinW, 200);
  EXPECT_GE(latinH, 3 * oneH);
  const auto [cjkW, cjkH] = text.Measure("合并相同的数字来升级并获得钻石奖励", style);
  EXPECT_LE(cjkW, 200);
  EXPECT_GE(cjkH, 2 * oneH) << "CJK text breaks without spaces";
  // A wrap width of 0 turns wrapping off, so only the explicit line breaks split the text, into
  // exactly three line heights.
  style.wrapWidth = 0;
  const auto [lineW, lineH] = text.Measure("a\nb\nc", style);
  EXPECT_EQ(lineH, 3 * oneH);
}

TEST_F(TextLayout, EachGlyphComesFromTheFirstFontThatHasItAndBadBytesDoNotStopIt) {
  // Latin, Cyrillic, Han, kana and a private-use icon code point are all asked of one font name,
  // so the answer has to come from its whole fallback chain.
  for (char32_t cp : {U'A', U'Ж', U'数', U'の', U'\uf1e2'}) EXPECT_TRUE(text.Covers("font/font_common", cp)) << int(cp);
  TextStyle style;
  auto mixed = text.Render("Lv 12 · 等级 · Уровень \uf219", style);
  ASSERT_NE(mixed, nullptr);
  EXPECT_GT(mixed->w, 200);
  // The bytes ff and fe never occur in UTF-8, and e6 95 is a three-byte character cut short at the
  // end of the text; the readable part must still be drawn.
  EXPECT_NE(text.Render("bad \xff\xfe bytes \xe6\x95", style), nullptr);
  // An empty text gives a null surface, which is why the helpers below check for null before
  // reading pixels.
  EXPECT_EQ(text.Render("", style), nullptr);
}

// Closing punctuation never starts a line, nor does an opening bracket end one (the CJK
// line-break rule), at any width the text wraps at.
TEST_F(TextLayout, NoLineStartsWithClosingPunctuation) {
  const char* const texts[] = {"生命快用完了？炸弹能让一个数字减 1", "ライフが残りわずか？爆弾で数字を1減らせるよ",
                               "离开本局？当前得分将会丢失。", "三个相同的数字相连就会合并！「新数字」出现了。",
                               "同じ数字が3つ並ぶと合体する、すごい！"};
  const std::u32string closing = U"，。、？！：；）」』】〉》!?.,:;)";
  const std::u32string opening = U"（「『【〈《(";
  // Decodes the whole line into code points, so that its first and last characters can be looked
  // up whatever their length in bytes. It expects complete, valid UTF-8 and does no bounds check
  // on the trailing bytes.
  auto first = [](const std::string& line) {
    std::u32string out;
    for (size_t i = 0; i < line.size();) {
      const auto c = static_cast<unsigned char>(line[i]);
      // The lead byte tells the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
      // anything else is taken as four.
      const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : 4;
      char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
      // Each trailing byte adds six bits. For e6 95 b0 the value goes 0x6, 0x195, 0x6570.
      for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3f);
      out.push_back(cp);
      i += n;
    }
    return out;
  };
  TextStyle style;
  style.pixelSize = 28;
  for (const char* sample : texts) {
    // From little more than one 28-pixel character up to 418, in small steps, so that the break
    // falls at many different places in each sample.
    for (int width = 40; width <= 420; width += 3) {
      style.wrapWidth = width;
      const std::vector<std::string> lines = text.Lines(sample, style);
      for (size_t i = 0; i < lines.size(); ++i) {
        const std::u32string line = first(lines[i]);
        // An empty line has no first or last character, and front() or back() on it would be
        // undefined.
        if (line.empty()) continue;
        // The first line's start is the start of the text, not a break the wrapping chose;
        // likewise the last line's end is skipped below.
        if (i > 0) {
          EXPECT_EQ(closing.find(line.front()), std::u32string::npos) << sample << " at " << width << ": " << lines[i];
        }
        if (i + 1 < lines.size()) {
          EXPECT_EQ(opening.find(line.back()), std::u32string::npos) << sample << " at " << width;
        }
      }
    }
  }
}

// The CJK face has no bold cut: beside the bold Latin face it is emboldened, so it is
// drawn heavier than the same glyphs from the plain face; Russian labels are bold too.
TEST_F(TextLayout, TheCjkFallbackOfTheBoldFontIsEmboldenedAndRussianIsBold) {
  // The same font name as in the real manifest, but with a plain Latin face ahead of the CJK one,
  // so both rasterizers can draw the same request and differ only in weight.
  const FontManifest plain = FontManifest::Parse(R"({"files": {
      "sans": ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"],
      "cjk": ["/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"]},
    "fonts": {"font/font_common": ["sans", "cjk"]}})", "plain");
  TextRasterizer plainText{plain};
  // Measures how heavy a text is drawn by summing the alpha byte of every pixel; a text that gives
  // no surface counts as 0.
  auto ink = [](TextRasterizer& r, const char* utf8, const std::string& font) {
    TextStyle style;
    style.fontPath = font;
    style.pixelSize = 48;
    SurfacePtr s = r.Render(utf8, style);
    long sum = 0;
    if (!s) return sum;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
      for (int x = 0; x < s->w; ++x) sum += row[x * 4 + 3];
    }
    return sum;
  };
  for (const char* cjk : {"数字合并", "スコア"}) {
    // At least 15 percent more ink is wanted. The multiplication has to come before the division,
    // since 23 / 20 alone is 1 in integers: 1000 becomes 1150.
    EXPECT_GT(ink(text, cjk, "font/font_common"), ink(plainText, cjk, "font/font_common") * 23 / 20) << cjk;
  }
  const long russian = ink(text, "Очки", "font/font_ru");
  EXPECT_EQ(russian, ink(text, "Очки", "font/font_common")) << "Russian labels use the bold face";
  EXPECT_GT(russian, ink(plainText, "Очки", "font/font_common") * 23 / 20);
}

TEST_F(TextLayout, TheFacesOfOneLargeCollectionOpenOneAtATime) {
  // The language list names Japanese and both Chinese scripts in their own faces of the
  // Noto CJK collection, each some 2.3 MiB of tables: one is open at a time, and a name
  // drawn again after the others looks the same.
  const auto draw = [this](const char* utf8, const char* font) {
    TextStyle style;
    style.fontPath = font;
    style.pixelSize = 32;
    SurfacePtr s = text.Render(utf8, style);
    std::vector<uint8_t> pixels;
    if (!s) return pixels;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
      // Copies only the visible w * 4 bytes of each row, because padding up to the pitch is not
      // part of the picture and could differ between equal renderings.
      pixels.insert(pixels.end(), row, row + s->w * 4);
    }
    return pixels;
  };
  const std::vector<uint8_t> japanese = draw("日本語", "font/font_jp");
  ASSERT_FALSE(japanese.empty());
  // Taken after the Japanese face is open; an unchanged count after two more faces were drawn
  // shows that each one took the place of the one before.
  const size_t withOneCollectionFace = text.OpenFontCount();
  EXPECT_FALSE(draw("简体中文", "font/font_zh_cn").empty());
  EXPECT_FALSE(draw("繁體中文", "font/font_zh_tw").empty());
  EXPECT_EQ(text.OpenFontCount(), withOneCollectionFace) << "the Latin face and one face of the collection";
  EXPECT_EQ(draw("日本語", "font/font_jp"), japanese);
}

// A text, its box and its allowed sizes, shared by the two fitting tests. The second leaves expect
// empty because it works out the answer itself.
struct FitCase {
  const char* text;
  int boxWidth, boxHeight;
  int size, minimum;
  const char* expect;  // "keeps", "shrinks" (to one line, above the minimum), "wraps" (at the full size), "minimum"
};

TEST_F(TextLayout, ATextShrinksToFitItsBoxDownToItsMinimumThenWraps) {
  const std::vector<FitCase> cases = {
      {"Share", 180, 60, 36, 20, "keeps"},
      {"Compartilhar", 176, 64, 36, 20, "shrinks"},
      {"2,147,483,647", 504, 110, 96, 38, "shrinks"},
      {"Перетащите жизнь на 1 в центре и соберите три", 504, 48, 36, 20, "minimum"},
      {"Merge the numbers to climb the levels", 504, 160, 36, 20, "wraps"},
      {"", 100, 40, 36, 20, "keeps"},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style;
    style.pixelSize = c.size;
    const int size = text.FitPixelSize(c.text, style, c.boxWidth, c.boxHeight, c.minimum);
    // Lays the text out again at the chosen size and box width, as it would be drawn, to see how
    // many lines result.
    style.pixelSize = size;
    style.wrapWidth = c.boxWidth;
    const size_t lines = text.Lines(c.text, style).size();
    // Held as a std::string so that the comparisons below compare characters and not pointers.
    const std::string expect = c.expect;
    if (expect == "keeps") {
      EXPECT_EQ(size, c.size);
    }
    if (expect == "wraps") {
      EXPECT_EQ(size, c.size);
      EXPECT_GE(lines, 2u);
    }
    if (expect == "shrinks") {
      EXPECT_LT(size, c.size);
      EXPECT_GT(size, c.minimum);
      EXPECT_EQ(lines, 1u);
      EXPECT_LE(text.Measure(c.text, style).first, c.boxWidth);
      style.pixelSize = size + 1;
      // Wrapping has to be off here: with it on, the text would break and stay within the box,
      // hiding that one pixel more is too wide for a single line.
      style.wrapWidth = 0;
      EXPECT_GT(text.Measure(c.text, style).first, c.boxWidth) << "the largest size that fits";
    }
    if (expect == "minimum") {
      EXPECT_EQ(size, c.minimum);
      EXPECT_GE(lines, 2u) << "below the minimum it wraps";
      EXPECT_LE(text.Measure(c.text, style).first, c.boxWidth);
    }
  }
}

// The fitted size is the largest from the full size down that fits, whichever way the
// search gets there: one line, wrapped lines, explicit breaks, CJK, a minimum that wins.
TEST_F(TextLayout, TheFittedSizeIsTheLargestThatFits) {
  const std::vector<FitCase> cases = {
      {"Compartilhar", 176, 64, 36, 20, ""},
      {"2,147,483,647", 504, 110, 96, 38, ""},
      {"Merge the numbers to climb the levels and win diamonds on the way", 300, 120, 40, 12, ""},
      {"Line one\nand a much longer line two", 220, 100, 36, 10, ""},
      {"把生命拖到中间的1上，三个相同的数字相连就会合并", 260, 90, 36, 10, ""},
      {"Перетащите жизнь на 1 в центре и соберите три", 504, 48, 36, 20, ""},
      {"W", 4, 40, 36, 10, ""},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style;
    style.pixelSize = c.size;
    // The answer when no size fits, as for the W in a box 4 wide. Taking the smaller of the two
    // keeps it from exceeding the full size.
    int expected = std::min(c.size, c.minimum);
    // Walking down from the full size makes the first fit the largest, without assuming that every
    // size below a fitting one fits as well.
    for (int size = c.size; size >= c.minimum; --size) {
      if (text.Fits(c.text, style, size, c.boxWidth, c.boxHeight)) {
        expected = size;
        break;
      }
    }
    EXPECT_EQ(text.FitPixelSize(c.text, style, c.boxWidth, c.boxHeight, c.minimum), expected);
  }
}

// The renderer draws a fitting text at its size and a long one smaller, never wider than its view.
TEST(ViewRenderer, TextsAskToFitTheirViewUnlessTheyOptOut) {
  ui::Canvas canvas;
  ui::View& label = canvas.Root().AddChild("Label");
  label.SetSize({200, 60});
  // A reference to the view's own text, so the changes made further down are seen by the next
  // draw.
  ui::Text& text = label.AddText();
  text.value = "Compartilhar";
  text.size = 36;
  RecordingRenderer out;
  ViewRenderer::Draw(canvas.Root(), out);
  ASSERT_EQ(out.texts.size(), 1u);
  // With no minimum set on the text, a size of 36 may shrink to 20; a recorded 0, as below, means
  // it must not shrink.
  EXPECT_EQ(out.texts[0].draw.minFitSize, 20);
  text.size = 96;
  text.fit = false;
  // The recorder appends, so without clearing, index 0 would still be the previous draw.
  out.texts.clear();
  ViewRenderer::Draw(canvas.Root(), out);
  EXPECT_EQ(out.texts[0].draw.minFitSize, 0);
  text.fit = true;
  text.minSize = 50;
  out.texts.clear();
  ViewRenderer::Draw(canvas.Root(), out);
  EXPECT_EQ(out.texts[0].draw.minFitSize, 50);
}

TEST(ViewRenderer, ActiveViewsAreDrawnParentFirstWithTheirAlphaMultiplied) {
  ui::Canvas canvas;
  ui::View& root = canvas.Root();
  ui::View& panel = root.AddChild("Panel");
  panel.AddImage().sprite = "shape/roundrect?r=24";
  panel.SetAlpha(0.5f);
  ui::View& label = panel.AddChild("Label");
  label.AddText().value = "Hello";
  label.GetText()->color = ui::Color{1, 1, 1, 0.8f};
  ui::View& hidden = panel.AddChild("Hidden");
  // Gives the inactive view something to draw; if it were not skipped, three sprites would be
  // recorded instead of two.
  hidden.AddImage();
  hidden.SetActive(false);
  ui::View& icon = root.AddChild("Icon");
  icon.AddImage().sprite = "icon/star";
  icon.SetLocalPosition({100, -50});
  icon.SetScale(2.0f);

  RecordingRenderer out;
  out.BeginFrame({});
  ViewRenderer::Draw(root, out);
  // Sprites and texts are kept in separate lists, so this shows the panel coming before its later
  // sibling, not where the label falls between them. The assertion also guards the indexing below.
  ASSERT_EQ(out.sprites.size(), 2u);
  EXPECT_EQ(out.sprites[0].sprite, "shape/roundrect?r=24");
  EXPECT_FLOAT_EQ(out.sprites[0].draw.color.a, 0.5f);
  EXPECT_EQ(out.sprites[1].sprite, "icon/star");
  EXPECT_FLOAT_EQ(out.sprites[1].draw.world.tx, 100);
  EXPECT_FLOAT_EQ(out.sprites[1].draw.world.a, 2);
  ASSERT_EQ(out.texts.size(), 1u);
  EXPECT_EQ(out.texts[0].text, "Hello");
  // The panel's alpha of 0.5 times the text colour's own 0.8.
  EXPECT_FLOAT_EQ(out.texts[0].draw.color.a, 0.4f);
}

TEST(OpenUrl, OnlyWebAndMailAddressesAreOpened) {
  // Other schemes, a web scheme with no host, nothing at all, a bare path, an address with a line
  // break in it, and a word that looks like a command-line option. Only refusals are tried, so
  // running the test opens nothing.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://host/x", "", "/usr/bin/xterm",
                          "https://example.invalid/\nsecond-line", "--help"}) {
    EXPECT_FALSE(platform::OpenUrl(url)) << url;
  }
}
