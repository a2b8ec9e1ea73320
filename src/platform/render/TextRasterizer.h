// Text into pixels: SDL_ttf with a font fallback chain per glyph, so one string may mix
// Latin, Cyrillic, CJK and icons, and line wrapping that also breaks between CJK characters.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/MappedFile.h"
#include "platform/render/FontManifest.h"
#include "platform/render/Surface.h"

namespace render {

enum class HAlign { Left, Center, Right };

struct TextStyle {
  std::string fontPath = FontManifest::kDefaultFont;
  int pixelSize = 36;
  float lineSpacing = 1.0f;
  HAlign align = HAlign::Center;
  int wrapWidth = 0;  // pixels; 0: only explicit line breaks
  bool operator==(const TextStyle&) const = default;
};

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(char32_t codepoint, std::string& out);

class TextRasterizer {
 public:
  explicit TextRasterizer(const FontManifest& manifest);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // White glyphs with alpha coverage in a 32-bit surface (tint with a colour when
  // drawing); nullptr for an empty text.
  SurfacePtr Render(std::string_view utf8, const TextStyle& style);
  // The size the rendered text takes.
  std::pair<int, int> Measure(std::string_view utf8, const TextStyle& style);
  // The largest pixel size from style.pixelSize down to minPixelSize at which the text,
  // wrapped at boxWidth, fits the box: no line is wider, and the lines fit boxHeight (one
  // line always does; a box one line tall at the full size keeps the text on one line).
  // When none fits, minPixelSize: the text wraps at that size.
  int FitPixelSize(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight, int minPixelSize);
  // Whether the text at pixelSize, wrapped at boxWidth, fits the box (as FitPixelSize asks):
  // no line wider than the box, and no more lines than the box holds at style.pixelSize.
  bool Fits(std::string_view utf8, TextStyle style, int pixelSize, int boxWidth, int boxHeight);
  // The lines the text is laid out in (wrapped at style.wrapWidth), as UTF-8.
  std::vector<std::string> Lines(std::string_view utf8, const TextStyle& style);
  // Whether some font of the chain draws this code point.
  bool Covers(const std::string& fontPath, char32_t codepoint);

  // A font file is opened as kFacesPerFile faces at most (as many again emboldened), each
  // set to the pixel sizes asked for: texts that tween their size or fit their box ask for
  // many sizes, and a face holds some 160 KiB (a CJK face 300) of tables and glyphs. Beyond
  // that many sizes the least recently used face is set to the new size, which drops its
  // glyphs. Two faces keep a label's own size warm while it is fitted at another (the bench
  // scene's first frame 3.5 ms instead of 4.2 with one face, no more resident memory in a
  // minute of English play; a CJK face costs some 2.5 MiB of heap more); more faces gain
  // little.
  // Faces unused for a while are closed between frames, all but the last used of a file;
  // that one goes when the file has not been used for longer: a Noto CJK face holds some
  // 2.3 MiB, and each language of the game opens its own.
  // A file larger than this (the Noto CJK collection, 20 MiB; a face of it holds some
  // 2.3 MiB of heap) keeps a single face open, over all its faces: opening one closes the
  // others (but those of the chain drawing), and lets go of the pages read to open it.
  static constexpr size_t kLargeFontFileBytes = size_t{8} << 20;
  static constexpr size_t kFacesPerFile = 2;
  static constexpr uint64_t kFaceKeepFrames = 15;
  static constexpr uint64_t kFileKeepFrames = 300;
  size_t OpenFontCount() const;
  // After a frame: closes the faces not used in the last kFaceKeepFrames frames, and a
  // file's last face when it was not used in the last kFileKeepFrames.
  void EndFrame();
  // Lets go of the font files' pages read since the last time (see MappedFile): the glyphs
  // of a text are read once, when it is laid out and rendered.
  void DropFontPages();

 private:
  // The size at which the text on one line would just fill the lines the box holds.
  int GuessFit(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight);

  struct Run {
    int font = 0;  // index in the chain
    std::string utf8;
    int width = 0;
  };
  struct Line {
    std::vector<Run> runs;
    int width = 0;
  };
  struct FontKey {
    std::string file;
    int face;
    bool embolden;
    auto operator<=>(const FontKey&) const = default;
  };
  struct OpenFace {
    TTF_Font* font = nullptr;
    int size = 0;
    uint64_t lastUsed = 0;
    uint64_t lastFrame = 0;
  };
  // One file's faces, opened as sizes are asked for.
  struct FontFile {
    const platform::MappedFile* bytes = nullptr;  // nullptr: the file cannot be read or is no font
    int face = 0;  // of a collection
    bool embolden = false;
    std::array<OpenFace, kFacesPerFile> faces;
  };
  class Chain;

  // The faces of a font file, its bytes mapped once; logged once when it cannot be read.
  // The entry stays while the rasterizer does.
  FontFile& File(const FontFace& face);
  // A face of the file set to `size`: one that has it, else a new one, else the least
  // recently used one set to it. nullptr when the file is no font.
  // The file's face at the size; `chain` holds the files of the chain asking.
  TTF_Font* AtSize(FontFile& file, int size, const std::vector<FontFile*>& chain);
  void CloseOtherFacesOf(const FontFile& file, const std::vector<FontFile*>& chain);
  TTF_Font* OpenAt(FontFile& file, int size) const;
  std::vector<Line> Layout(std::string_view utf8, const TextStyle& style, Chain& chain);
  // From the tallest of the fonts the lines use, the first font setting the rhythm.
  static int LineHeight(Chain& chain, const std::vector<Line>& lines, float spacing);
  // The same before the line spacing: a taller fallback adds up to a quarter of the first
  // font's line skip.
  static int Rhythm(Chain& chain, const std::vector<Line>& lines);
  int LineHeightAt(const TextStyle& style, int pixelSize);
  // The width of a run in a font at its size, measured once: fitting a text to its box and
  // drawing it lay it out several times, and wrapping measures each line as it grows.
  int RunWidth(TTF_Font* font, int size, const std::string& utf8);

  const FontManifest& m_manifest;
  std::map<std::string, std::optional<platform::MappedFile>> m_files;
  std::map<FontKey, FontFile> m_fonts;  // nodes stay put: chains hold pointers to them
  uint64_t m_uses = 0;
  uint64_t m_frame = 0;
  bool m_readSinceDrop = false;
  struct WidthKey {
    TTF_Font* font;
    int size;
    std::string utf8;
    bool operator==(const WidthKey&) const = default;
  };
  struct WidthHash {
    size_t operator()(const WidthKey& k) const {
      return std::hash<std::string>{}(k.utf8) ^ std::hash<const void*>{}(k.font) ^ (std::hash<int>{}(k.size) << 1);
    }
  };
  // Forgotten when full.
  static constexpr size_t kKeptWidths = 1024;
  std::unordered_map<WidthKey, int, WidthHash> m_widths;
  struct LineKey {
    std::string fontPath;
    int size;
    float spacing;
    auto operator<=>(const LineKey&) const = default;
  };
  std::map<LineKey, int> m_lineHeights;  // the line height at a size (LineHeightAt), forgotten when full
};

}  // namespace render
