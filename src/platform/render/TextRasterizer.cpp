// Layout and rasterising of texts over a fallback chain of fonts.
#include "platform/render/TextRasterizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <string>

#include <spdlog/spdlog.h>

namespace render {
namespace {

// Decodes UTF-8; a broken sequence reads as U+FFFD and decoding goes on.
std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 0x2) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    out.push_back(ok ? cp : 0xfffd);
    i += ok ? static_cast<size_t>(len) : 1;
  }
  return out;
}


// Characters between which a line may break without a space: CJK ideographs, kana,
// full-width forms and CJK punctuation.
bool BreaksAnywhere(char32_t cp) {
  return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) || (cp >= 0xf900 && cp <= 0xfaff) ||
         (cp >= 0xff00 && cp <= 0xffef);
}

// The CJK line-break rule: these never start a line (closing punctuation, small kana,
// the prolonged sound mark) ...
bool ClosesAPhrase(char32_t cp) {
  static const std::u32string closing = U"，。、？！：；）」』】〕〉》〗〙〟’”…‥・ー々〻ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
                                       U"）］｝｝％!?.,:;)]}%";
  return closing.find(cp) != std::u32string::npos;
}
// ... and these never end one (opening brackets).
bool OpensAPhrase(char32_t cp) {
  static const std::u32string opening = U"（「『【〔〈《〖〘〝‘“（［｛";
  return opening.find(cp) != std::u32string::npos;
}
}  // namespace

int TextRasterizer::RunWidth(TTF_Font* font, int size, const std::string& utf8) {
  if (utf8.empty()) return 0;
  WidthKey key{font, size, utf8};
  if (auto it = m_widths.find(key); it != m_widths.end()) return it->second;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
  if (m_widths.size() >= kKeptWidths) m_widths.clear();
  m_widths.emplace(std::move(key), w);
  return w;
}

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// The fonts of a style's fallback chain at its size, opened when a glyph first asks for
// them: a Latin text never opens the CJK face. Each font is set to the chain's size as it
// is handed out, since another chain may have set the face to its own size in between.
class TextRasterizer::Chain {
 public:
  Chain(TextRasterizer& text, const TextStyle& style)
      : m_text(text), m_files(text.m_manifest.Chain(style.fontPath)), m_size(std::clamp(style.pixelSize, 4, 512)),
        m_fonts(m_files.size(), nullptr) {
    m_text.m_readSinceDrop = true;
  }

  TTF_Font* Font(int index) {
    FontFile*& file = m_fonts[static_cast<size_t>(index)];
    if (!file) file = &m_text.File(m_files[static_cast<size_t>(index)]);
    return m_text.AtSize(*file, m_size, m_fonts);
  }
  int Size() const { return m_size; }
  // The first font of the chain that opens: it sets the baseline and the line rhythm.
  int Primary() {
    for (int i = 0; i < Count(); ++i) {
      if (Font(i)) return i;
    }
    return -1;
  }
  // The first font that draws the code point; the primary one when none does.
  int FontFor(char32_t cp) {
    for (int i = 0; i < Count(); ++i) {
      if (TTF_Font* f = Font(i); f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return i;
    }
    return Primary();
  }
  int Count() const { return static_cast<int>(m_files.size()); }

 private:
  TextRasterizer& m_text;
  const std::vector<FontFace>& m_files;
  int m_size;
  std::vector<FontFile*> m_fonts;
};

TextRasterizer::TextRasterizer(const FontManifest& manifest) : m_manifest(manifest) {
  if (!TTF_WasInit() && TTF_Init() != 0) spdlog::error("text: TTF_Init failed: {}", TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
  for (auto& [key, file] : m_fonts) {
    for (OpenFace& face : file.faces) {
      if (face.font) TTF_CloseFont(face.font);
    }
  }
}

size_t TextRasterizer::OpenFontCount() const {
  size_t count = 0;
  for (const auto& [key, file] : m_fonts) {
    count += static_cast<size_t>(std::count_if(file.faces.begin(), file.faces.end(), [](const OpenFace& f) { return f.font != nullptr; }));
  }
  return count;
}

void TextRasterizer::EndFrame() {
  ++m_frame;
  for (auto& [key, file] : m_fonts) {
    const OpenFace* last = nullptr;
    for (const OpenFace& face : file.faces) {
      if (face.font && (!last || face.lastUsed > last->lastUsed)) last = &face;
    }
    for (OpenFace& face : file.faces) {
      const uint64_t keep = &face == last ? kFileKeepFrames : kFaceKeepFrames;
      if (face.font && m_frame - face.lastFrame > keep) {
        TTF_CloseFont(face.font);
        face = {};
      }
    }
  }
}

TextRasterizer::FontFile& TextRasterizer::File(const FontFace& face) {
  FontKey key{face.file.string(), face.face, face.embolden};
  if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
  auto [bytes, isNew] = m_files.try_emplace(key.file);
  if (isNew) {
    bytes->second = platform::MappedFile::Open(face.file);
    const bool usable = bytes->second && bytes->second->Size() > 0 && bytes->second->Size() <= static_cast<size_t>(INT_MAX);
    if (!usable) {
      bytes->second.reset();
      spdlog::warn("text: cannot read the font {}", key.file);
    }
  }
  FontFile file;
  file.bytes = bytes->second ? &*bytes->second : nullptr;
  file.face = face.face;
  file.embolden = face.embolden;
  return m_fonts.emplace(std::move(key), file).first->second;
}

TTF_Font* TextRasterizer::OpenAt(FontFile& file, int size) const {
  SDL_RWops* source = SDL_RWFromConstMem(file.bytes->Data(), static_cast<int>(file.bytes->Size()));
  TTF_Font* font = source ? TTF_OpenFontIndexRW(source, 1, size, file.face) : nullptr;
  if (!font) {
    spdlog::warn("text: cannot open face {} of a font at {} px: {}", file.face, size, TTF_GetError());
    file.bytes = nullptr;  // no font: not tried again
    return nullptr;
  }
  // At the game's sizes (20 px and up) unhinted outlines look as good, and they are
  // rasterised in half the time: no hinting program runs for each new glyph.
  TTF_SetFontHinting(font, TTF_HINTING_NONE);
  // A face without a bold cut beside a bold one is thickened by SDL_ttf's emboldening.
  if (file.embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return font;
}

// Setting a face to a new size drops the glyphs it had rendered at the last one.
TTF_Font* TextRasterizer::AtSize(FontFile& file, int size, const std::vector<FontFile*>& chain) {
  if (!file.bytes) return nullptr;
  OpenFace* unused = nullptr;
  OpenFace* oldest = nullptr;
  // A large collection's face holds megabytes of tables: it keeps one face.
  const size_t slots = file.bytes->Size() > kLargeFontFileBytes ? 1 : file.faces.size();
  for (OpenFace& face : std::span(file.faces).first(slots)) {
    if (face.font && face.size == size) {
      face.lastUsed = ++m_uses;
      face.lastFrame = m_frame;
      return face.font;
    }
    if (!face.font) {
      if (!unused) unused = &face;
    } else if (!oldest || face.lastUsed < oldest->lastUsed) {
      oldest = &face;
    }
  }
  if (unused) {
    if (slots == 1) CloseOtherFacesOf(file, chain);
    unused->font = OpenAt(file, size);
    if (!unused->font) return nullptr;
    // Opening read the face's tables (some 4 MiB of pages of the CJK collection) into the
    // heap: the pages are not needed again.
    if (slots == 1) file.bytes->DropReadPages();
    *unused = {unused->font, size, ++m_uses, m_frame};
    return unused->font;
  }
  if (TTF_SetFontSize(oldest->font, size) != 0) {
    spdlog::warn("text: cannot set a font to {} px: {}", size, TTF_GetError());
    return nullptr;
  }
  *oldest = {oldest->font, size, ++m_uses, m_frame};
  return oldest->font;
}

// Closes the faces open on the other faces of a large collection, but those of the chain
// being drawn with (whose fonts it may hold): the Noto CJK collection's Japanese and
// Simplified and Traditional Chinese faces hold some 2.3 MiB of heap each, and the
// language list draws a name in each at once. So they open one at a time, as the names
// are drawn one after another.
void TextRasterizer::CloseOtherFacesOf(const FontFile& file, const std::vector<FontFile*>& chain) {
  for (auto& [key, other] : m_fonts) {
    if (&other == &file || other.bytes != file.bytes) continue;
    if (std::find(chain.begin(), chain.end(), &other) != chain.end()) continue;
    for (OpenFace& face : other.faces) {
      if (face.font) TTF_CloseFont(face.font);
      face = {};
    }
  }
}

void TextRasterizer::DropFontPages() {
  if (!m_readSinceDrop) return;
  m_readSinceDrop = false;
  for (auto& [file, bytes] : m_files) {
    if (bytes) bytes->DropReadPages();
  }
}

int TextRasterizer::LineHeight(Chain& chain, const std::vector<Line>& lines, float spacing) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(Rhythm(chain, lines)) * spacing)));
}

int TextRasterizer::Rhythm(Chain& chain, const std::vector<Line>& lines) {
  const int primary = chain.Primary();
  if (primary < 0) return 0;
  TTF_Font* first = chain.Font(primary);
  int skip = std::max(TTF_FontLineSkip(first), TTF_FontHeight(first));
  for (const Line& line : lines) {
    for (const Run& run : line.runs) {
      TTF_Font* f = chain.Font(run.font);
      skip = std::max(skip, std::max(TTF_FontLineSkip(f), TTF_FontHeight(f)));
    }
  }
  // A fallback taller than the Latin face (the CJK faces) counts no more than a quarter more.
  return std::min(skip, TTF_FontLineSkip(first) * 5 / 4);
}

// Splits the text into lines of runs (one font each), breaking at "\n" and, when a wrap
// width is set, greedily at spaces and between CJK characters.
std::vector<TextRasterizer::Line> TextRasterizer::Layout(std::string_view utf8, const TextStyle& style, Chain& chain) {
  struct Glyph {
    char32_t cp;
    int font;
  };
  std::vector<Glyph> glyphs;
  for (char32_t cp : Decode(utf8)) glyphs.push_back({cp, chain.FontFor(cp)});
  // Words: the unit that wrapping keeps together.
  std::vector<std::vector<Glyph>> words;
  std::vector<Glyph> word;
  auto endWord = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  bool glueNext = false;  // after an opening bracket: the next glyph stays on its line
  for (const Glyph& g : glyphs) {
    if (g.cp == '\n') {
      endWord();
      words.push_back({g});
      endWord();
      glueNext = false;
    } else if (ClosesAPhrase(g.cp) && !word.empty()) {
      word.push_back(g);  // never the first glyph of a line: it stays with what it closes
      if (BreaksAnywhere(g.cp)) endWord();
    } else if (ClosesAPhrase(g.cp) && !words.empty() && words.back().back().cp != '\n' &&
               words.back().back().cp != ' ') {
      words.back().push_back(g);
    } else if (BreaksAnywhere(g.cp)) {
      if (!glueNext) endWord();
      word.push_back(g);
      glueNext = OpensAPhrase(g.cp);
      if (!glueNext) endWord();
    } else {
      word.push_back(g);
      glueNext = false;
      if (g.cp == ' ') endWord();
    }
  }
  endWord();

  auto toRuns = [&](const std::vector<Glyph>& gs, std::vector<Run>& runs) {
    for (const Glyph& g : gs) {
      if (runs.empty() || runs.back().font != g.font) runs.push_back({g.font, "", 0});
      AppendUtf8(g.cp, runs.back().utf8);
    }
  };
  auto widthOf = [&](const std::vector<Run>& runs) {
    int w = 0;
    for (const Run& r : runs) w += RunWidth(chain.Font(r.font), chain.Size(), r.utf8);
    return w;
  };

  std::vector<Line> lines(1);
  std::vector<Glyph> current;
  auto flush = [&] {
    while (!current.empty() && current.back().cp == ' ') current.pop_back();
    toRuns(current, lines.back().runs);
    current.clear();
  };
  auto currentWidth = [&] {
    std::vector<Run> runs;
    toRuns(current, runs);
    return widthOf(runs);
  };
  for (const auto& w : words) {
    if (w.size() == 1 && w[0].cp == '\n') {
      flush();
      lines.emplace_back();
      continue;
    }
    const size_t before = current.size();
    current.insert(current.end(), w.begin(), w.end());
    if (style.wrapWidth > 0 && before > 0 && currentWidth() > style.wrapWidth) {
      std::vector<Glyph> carry(current.begin() + static_cast<std::ptrdiff_t>(before), current.end());
      current.resize(before);
      flush();
      lines.emplace_back();
      current = std::move(carry);
      while (!current.empty() && current.front().cp == ' ') current.erase(current.begin());
    }
  }
  flush();
  for (Line& line : lines) {
    for (Run& r : line.runs) r.width = RunWidth(chain.Font(r.font), chain.Size(), r.utf8);
    line.width = 0;
    for (const Run& r : line.runs) line.width += r.width;
  }
  return lines;
}

std::pair<int, int> TextRasterizer::Measure(std::string_view utf8, const TextStyle& style) {
  Chain chain(*this, style);
  if (chain.Primary() < 0 || utf8.empty()) return {0, 0};
  const auto lines = Layout(utf8, style, chain);
  int width = 0;
  for (const Line& l : lines) width = std::max(width, l.width);
  return {width, LineHeight(chain, lines, style.lineSpacing) * static_cast<int>(lines.size())};
}

// A box as tall as one line of the text's own size keeps it on one line: such a label
// shrinks rather than wraps. A taller box takes as many lines as it holds at that size.
bool TextRasterizer::Fits(std::string_view utf8, TextStyle style, int pixelSize, int boxWidth, int boxHeight) {
  const int maxLines = std::max(1, boxHeight / std::max(1, LineHeightAt(style, style.pixelSize)));
  style.pixelSize = pixelSize;
  style.wrapWidth = boxWidth;
  Chain chain(*this, style);
  if (chain.Primary() < 0) return true;
  const auto lines = Layout(utf8, style, chain);
  for (const Line& l : lines) {
    if (l.width > boxWidth) return false;
  }
  if (lines.size() == 1) return true;
  const int lineCount = static_cast<int>(lines.size());
  return lineCount <= maxLines && LineHeight(chain, lines, style.lineSpacing) * lineCount <= boxHeight;
}

// Kept by font, size and spacing: fitting a text asks for the line height at its own size
// between each size it tries, and the face would be set to and fro each time.
int TextRasterizer::LineHeightAt(const TextStyle& style, int pixelSize) {
  LineKey key{style.fontPath, pixelSize, style.lineSpacing};
  if (auto it = m_lineHeights.find(key); it != m_lineHeights.end()) return it->second;
  TextStyle at = style;
  at.pixelSize = pixelSize;
  Chain chain(*this, at);
  const int height = LineHeight(chain, {}, at.lineSpacing);
  if (m_lineHeights.size() >= kKeptWidths) m_lineHeights.clear();
  m_lineHeights.emplace(std::move(key), height);
  return height;
}

int TextRasterizer::FitPixelSize(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight,
                                 int minPixelSize) {
  const int largest = style.pixelSize;
  const int smallest = std::min(largest, std::max(1, minPixelSize));
  if (utf8.empty() || boxWidth <= 0 || Fits(utf8, style, largest, boxWidth, boxHeight)) return largest;
  const auto fits = [&](int size) { return Fits(utf8, style, size, boxWidth, boxHeight); };
  // Fitting grows with a smaller size; the largest size that fits lies in [low, high].
  int low = smallest, high = largest - 1;
  int best = smallest;
  // Widths grow about in proportion to the size, so the size at which the text's one line
  // fills the lines the box holds is a close first guess: trying it and its neighbour
  // mostly settles the answer in two layouts where halving the range takes five or six.
  const int guess = std::clamp(GuessFit(utf8, style, boxWidth, boxHeight), low, high);
  if (fits(guess)) {
    best = guess;
    low = guess + 1;
    if (low <= high && !fits(low)) return best;
    if (low <= high) best = low++;
  } else {
    high = guess - 1;
    if (low <= high && fits(high)) return high;
    --high;
  }
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    if (fits(mid)) {
      best = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return best;
}

int TextRasterizer::GuessFit(std::string_view utf8, const TextStyle& style, int boxWidth, int boxHeight) {
  TextStyle oneLine = style;
  oneLine.wrapWidth = 0;
  const int width = Measure(utf8, oneLine).first;
  if (width <= 0) return style.pixelSize;
  const int lines = std::max(1, boxHeight / std::max(1, LineHeightAt(style, style.pixelSize)));
  const double room = static_cast<double>(boxWidth) * lines;
  return static_cast<int>(static_cast<double>(style.pixelSize) * std::min(1.0, room / width));
}

std::vector<std::string> TextRasterizer::Lines(std::string_view utf8, const TextStyle& style) {
  Chain chain(*this, style);
  std::vector<std::string> out;
  if (chain.Primary() < 0 || utf8.empty()) return out;
  for (const Line& line : Layout(utf8, style, chain)) {
    std::string& text = out.emplace_back();
    for (const Run& run : line.runs) text += run.utf8;
  }
  return out;
}

bool TextRasterizer::Covers(const std::string& fontPath, char32_t codepoint) {
  TextStyle style;
  style.fontPath = fontPath;
  Chain chain(*this, style);
  for (int i = 0; i < chain.Count(); ++i) {
    if (TTF_Font* f = chain.Font(i); f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint))) return true;
  }
  return false;
}

SurfacePtr TextRasterizer::Render(std::string_view utf8, const TextStyle& style) {
  Chain chain(*this, style);
  const int primary = chain.Primary();
  if (primary < 0 || utf8.empty()) return nullptr;
  const auto lines = Layout(utf8, style, chain);
  const int lineHeight = LineHeight(chain, lines, style.lineSpacing);
  int width = 0;
  for (const Line& l : lines) width = std::max(width, l.width);
  if (width == 0) return nullptr;
  TTF_Font* first = chain.Font(primary);
  const int ascent = TTF_FontAscent(first);
  // A fallback taller than the first font (the CJK faces) adds its room half above and half
  // below each line, so that a label of one line stays in the middle of its box.
  const int leading = std::max(0, Rhythm(chain, lines) - std::max(TTF_FontLineSkip(first), TTF_FontHeight(first))) / 2;
  const int height =
      lineHeight * static_cast<int>(lines.size()) + std::max(0, TTF_FontHeight(first) + leading - lineHeight);
  const SDL_Color white{255, 255, 255, 255};

  // A line in one font, as most labels are: SDL_ttf's own surface is the text (white,
  // with the coverage as alpha) when it has the size the layout gives.
  if (lines.size() == 1 && lines[0].runs.size() == 1 && lines[0].runs[0].font == primary) {
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(first, lines[0].runs[0].utf8.c_str(), white));
    if (glyphs && glyphs->w == width && glyphs->h == height) return glyphs;
  }

  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return nullptr;
  SDL_FillRect(out.get(), nullptr, 0);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    int x = style.align == HAlign::Left ? 0 : style.align == HAlign::Right ? width - line.width : (width - line.width) / 2;
    const int baseline = static_cast<int>(li) * lineHeight + leading + ascent;
    for (const Run& run : line.runs) {
      TTF_Font* font = chain.Font(run.font);
      SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white));
      if (glyphs) {
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect dst{x, baseline - TTF_FontAscent(font), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs.get(), nullptr, out.get(), &dst);
      }
      x += run.width;
    }
  }
  // Blending onto a clear surface darkens the edges' colour; the glyphs are white, and
  // only their coverage counts.
  SDL_LockSurface(out.get());
  for (int y = 0; y < out->h; ++y) {
    auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
    for (int xx = 0; xx < out->w; ++xx) row[xx * 4] = row[xx * 4 + 1] = row[xx * 4 + 2] = 255;
  }
  SDL_UnlockSurface(out.get());
  return out;
}

}  // namespace render
