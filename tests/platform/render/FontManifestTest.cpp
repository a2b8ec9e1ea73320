// The font manifest's files and chains, and the CJK faces the Japanese and Chinese chains
// draw with: the face of each region from the collection, the emboldened fallback behind it.
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "platform/render/FontManifest.h"
#include "platform/render/TextRasterizer.h"

using namespace render;

namespace {

const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::string Manifest(const std::string& files, const std::string& chain) {
  return R"({"files": {"sans": [")" + std::string(kSans) + R"("], "cjk": [")" + kWenQuanYi + R"("], )" + files +
         R"(}, "fonts": {"font/font_common": ["sans", "cjk:bold"], "font/font_jp": )" + chain + "}}";
}

// The family name of the face a chain entry opens.
std::string FamilyOf(const FontFace& face) {
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), 20, face.face);
  if (!font) return "(does not open)";
  const char* family = TTF_FontFaceFamilyName(font);
  std::string name = family ? family : "";
  TTF_CloseFont(font);
  return name;
}

// The rows of a rendered text that hold ink: the first and one past the last.
std::pair<int, int> InkRows(const SDL_Surface& s) {
  int top = s.h, bottom = 0;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch;
    for (int x = 0; x < s.w; ++x) {
      if (row[x * 4 + 3] > 64) {
        top = std::min(top, y);
        bottom = y + 1;
        break;
      }
    }
  }
  return {top, bottom};
}

}  // namespace

TEST(FontManifest, AFileIsAListOfPathsOrAFaceOfACollectionAndAnythingElseIsReportedByName) {
  const FontManifest manifest = FontManifest::Parse(
      Manifest(R"("face-two": {"paths": ["/no/such/font.ttc", ")" + std::string(kWenQuanYi) + R"("], "face": 1})",
               R"(["sans", "face-two", "cjk:bold"])"),
      "test");
  const std::vector<FontFace>& chain = manifest.Chain("font/font_jp");
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0].face, 0);
  EXPECT_EQ(chain[1].file, kWenQuanYi) << "the first path that exists";
  EXPECT_EQ(chain[1].face, 1);
  EXPECT_FALSE(chain[1].embolden);
  EXPECT_EQ(chain[2].face, 0);
  EXPECT_TRUE(chain[2].embolden);

  const char* const broken[] = {
      R"("bad": "/usr/share/fonts/x.ttf")",         R"("bad": {"face": 1})",
      R"("bad": {"paths": [1, 2]})",                R"("bad": {"paths": [], "face": -1})",
      R"("bad": {"paths": [], "face": "2"})",       R"("bad": {"paths": [], "face": 1.5})",
  };
  for (const char* files : broken) {
    try {
      FontManifest::Parse(Manifest(files, R"(["sans"])"), "test");
      ADD_FAILURE() << files << " was taken";
    } catch (const platform::ResourceError& e) {
      EXPECT_NE(std::string(e.what()).find("\"bad\""), std::string::npos) << e.what();
    }
  }
}

// A machine without the regional faces still draws every CJK character, with the fallback.
TEST(FontManifest, WithoutTheRegionalFaceTheChainKeepsTheEmboldenedFallback) {
  const FontManifest manifest = FontManifest::Parse(
      Manifest(R"("cjk-bold-jp": {"paths": ["/no/such/NoRegionalFace-Bold.ttc"], "face": 0})",
               R"(["sans", "cjk-bold-jp", "cjk:bold"])"),
      "test");
  const std::vector<FontFace>& chain = manifest.Chain("font/font_jp");
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[1].file, kWenQuanYi);
  TextRasterizer text(manifest);
  for (char32_t cp : {U'直', U'続', U'繼', U'ー'}) EXPECT_TRUE(text.Covers("font/font_jp", cp)) << int(cp);
}

class ShippedCjkFonts : public ::testing::Test {
 protected:
  FontManifest fonts = FontManifest::Load();
  TextRasterizer text{fonts};  // also starts SDL_ttf
};

struct RegionCase {
  const char* font;
  const char* family;  // of the face right after the Latin one
};

const RegionCase kRegions[] = {{"font/font_jp", "Noto Sans CJK JP"},
                               {"font/font_zh_cn", "Noto Sans CJK SC"},
                               {"font/font_zh_tw", "Noto Sans CJK TC"}};

// Each region's bold face, not emboldened, stands right after the Latin face, with the
// emboldened fallback behind it; the same character takes the shape of its region.
TEST_F(ShippedCjkFonts, JapaneseAndEachChineseScriptDrawWithTheBoldFaceOfTheirRegion) {
  for (const RegionCase& c : kRegions) {
    SCOPED_TRACE(c.font);
    const std::vector<FontFace>& chain = fonts.Chain(c.font);
    ASSERT_GE(chain.size(), 3u) << "the regional faces come with the setup's packages";
    EXPECT_EQ(FamilyOf(chain[0]), "DejaVu Sans");
    EXPECT_EQ(FamilyOf(chain[1]), c.family);
    EXPECT_FALSE(chain[1].embolden);
    EXPECT_EQ(FamilyOf(chain[2]), "WenQuanYi Micro Hei");
    EXPECT_TRUE(chain[2].embolden);
  }
  // 直 and 骨 are drawn differently in Japan and in mainland China.
  auto pixels = [this](const char* font) {
    TextStyle style;
    style.fontPath = font;
    style.pixelSize = 64;
    SurfacePtr s = text.Render("直骨", style);
    std::vector<uint8_t> alpha;
    for (int y = 0; s && y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
      for (int x = 0; x < s->w; ++x) alpha.push_back(row[x * 4 + 3]);
    }
    return alpha;
  };
  EXPECT_NE(pixels("font/font_jp"), pixels("font/font_zh_cn"));
}

// The regional faces are taller than the Latin one: their lines are a little taller, and
// the extra room goes half above and half below, so a one-line label sits where the
// fallback face's does.
TEST_F(ShippedCjkFonts, AOneLineCjkLabelSitsInTheMiddleOfItsBoxAsWithTheFallbackFace) {
  for (int size : {36, 48, 96}) {
    TextStyle style;
    style.pixelSize = size;
    auto offset = [&](const char* font) {
      style.fontPath = font;
      SurfacePtr s = text.Render("繼續", style);
      if (!s) return 1000.0;
      const auto [top, bottom] = InkRows(*s);
      return (top + bottom) / 2.0 - s->h / 2.0;  // below the middle of the surface
    };
    const double fallback = offset("font/font_common");
    for (const RegionCase& c : kRegions) {
      EXPECT_NEAR(offset(c.font), fallback, size / 16.0) << c.font << " at " << size << " px";
    }
    style.fontPath = "font/font_zh_tw";
    const int lineHeight = text.Measure("繼\n續", style).second / 2;
    style.fontPath = "font/font_common";
    const int latinLine = text.Measure("O\nK", style).second / 2;
    EXPECT_GT(lineHeight, latinLine);
    EXPECT_LE(lineHeight, latinLine * 5 / 4);
  }
}
