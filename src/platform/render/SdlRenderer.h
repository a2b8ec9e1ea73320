// The SDL2 renderer: sprites and texts as textured triangles, so one path handles
// rotation, nine-slicing and fill amounts; textures made once and cached.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/DrawTypes.h"
#include "platform/render/Letterbox.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/TextRasterizer.h"

namespace render {

class SdlRenderer final : public Renderer {
 public:
  // `targetFormat`: the pixel format drawn into (the window's or the offscreen canvas's).
  SdlRenderer(SDL_Renderer* sdl, const FontManifest& fonts, Uint32 targetFormat);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void SetLetterbox(const Letterbox& box) { m_box = box; }
  const Letterbox& Box() const { return m_box; }

  void BeginFrame(const Rgba& clear) override;
  void DrawSprite(const SpriteDraw& sprite) override;
  void DrawText(const TextDraw& text) override;
  void EndFrame() override;
  void PushClip(const ClipRect& rect) override;
  void PopClip() override;

  // Forgets every texture (after the render targets were reset); they are made again.
  void DropTextures();
  // Textures made since the counter was last read (dropped textures, a new size...).
  uint64_t TexturesDropped() const { return m_dropped; }

  // Partial frames, for a target that keeps its pixels from one frame to the next (SDL's
  // software renderer does; a GPU's back buffer does not): a region is cleared and what
  // overlaps it drawn again, clipped to it. Textures are kept until the next whole frame.
  bool KeepsPixels() const { return m_keepsPixels; }
  void BeginRepair(const SDL_Rect& region, const Rgba& clear);
  void EndRepair();
  // After the last region of a frame: the caches' upkeep, as at the end of a whole frame.
  void EndRepairs();
  // Where the last frame drew a sprite from a stand-in texture (see StandIn): those places
  // are drawn again in the next frame, from a texture of their own once their size holds.
  const std::vector<SDL_Rect>& StandInRects() const { return m_standIns; }
  // Where a draw can touch the output, in pixels; empty when it draws nothing. A sprite's
  // is its transformed rectangle, a text's the texture it is drawn from.
  SDL_Rect SpriteBounds(const SpriteDraw& sprite) const;
  SDL_Rect TextBounds(const TextDraw& text);
  // The canvas on the output, in whole pixels.
  SDL_Rect CanvasRect() const;
  TextRasterizer& Text() { return m_text; }
  size_t CachedTextCount() const { return m_texts.size(); }
  // The cached textures and masks, in bytes.
  size_t CachedBytes() const;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    float sliceInset = 0;  // design units
    float pixelsPerUnit = 1;
    uint64_t made = 0;
    uint64_t lastUsed = 0;
    uint64_t lastWhole = 0;  // the last whole frame that drew it
  };
  struct Quad {
    float x0, y0, x1, y1;  // local rectangle
    float u0, v0, u1, v1;
  };

  // What drawing a sprite needs to know before any texture: whether the name is a
  // sprite at all, whether it stretches, and the aspect it keeps when it does not.
  struct SpriteInfo {
    bool known = false;
    bool stretches = false;
    float aspect = 1.0f;  // width over height
    bool evenRows = false;  // each row of the shape is one colour (a vertical gradient)
    float sliceExtent = 0;  // design units of corner and soft edge: 0 when it is not drawn sliced
    ShapeSpec shape;        // the shape, when it is drawn sliced
  };
  const SpriteInfo& Info(std::string_view name);
  // The sprite's own texture, for drawing it scaled, rotated or as a pie; made on first use.
  const Texture* SpriteTexture(std::string_view name);
  static std::string BakedKey(std::string_view name, int width, int height, SDL_Color tint);
  const Texture* BakedTexture(std::string_view name, int width, int height, SDL_Color tint);
  // The bake at scale 1 that stands in for a sprite whose scale is changing; nothing when
  // the sprite is to be baked at its size. `w` and `h`: its size in design units.
  const Texture* StandIn(std::string_view name, float w, float h, int width, int height, SDL_Color tint);
  // A shape's or icon's coverage at a pixel size, untinted; kept while it is used.
  const AlphaMask* UntintedMask(std::string_view name, int width, int height);
  SurfacePtr IconSurface(char32_t icon, int width, int height);
  // The untinted mask turned by `step` (TurnMask), shared by every tint and kept a while.
  const AlphaMask* TurnedMask(std::string_view name, int width, int height, int step);
  // One streaming texture that each turned draw colours its mask into before the copy.
  const Texture* TintedScratch(const AlphaMask& mask, SDL_Color tint);
  // A band of plain colour of an exact width without an alpha channel, drawn with the
  // alpha as a modulation: SDL's software blitter blends that several times faster than
  // it fills a translucent rectangle, and a fade or a change of height makes no new texture.
  const Texture* SolidTexture(int width, SDL_Color rgb);
  bool DrawAxisAligned(const SpriteDraw& s, float w, float h);
  bool DrawTurned(const SpriteDraw& s, float w, float h);
  bool DrawSliced(std::string_view name, float left, float top, int width, int height, SDL_Color tint);
  struct Sliceable {
    bool yes = false;
    uint8_t middle = 0;  // the coverage of the middle
    explicit operator bool() const { return yes; }
  };
  static Sliceable CutsIntoNine(const AlphaMask& mask, int inset);
  void NextFrame();
  template <typename Entry>
  void Touch(Entry& entry) {
    entry.lastUsed = m_frame;
    if (!m_repairing) entry.lastWhole = m_frame;
  }
  template <typename Entry>
  void Made(Entry& entry) {
    entry.made = m_frame;
    Touch(entry);
  }
  // Whether an entry goes at the end of this frame: not on the screen, and unused for its
  // keep time, or drawn only in the frame that made it and not again in the next (and at
  // least minStepBytes). That one was a step of a tween (a fade, a size or colour
  // changing), whose steps would fill the budget. Small sprites' steps stay their keep
  // time: a fade that turns back draws the same tints again.
  template <typename Entry>
  bool Expired(const Entry& entry, uint64_t keepFrames, size_t minStepBytes) const {
    if (OnScreen(entry)) return false;
    const bool step = entry.lastUsed == entry.made && m_frame > entry.made && BytesOf(entry) >= minStepBytes;
    return m_frame - entry.lastUsed > keepFrames || step;
  }
  static constexpr size_t kLargeStepBytes = size_t{64} << 10;  // baked sprites: 128 x 128 pixels
  template <typename Entry>
  bool OnScreen(const Entry& entry) const {
    return entry.lastUsed == m_frame || entry.lastWhole == m_wholeFrame;
  }
  // Drops what was not used for a while, then what is beyond each cache's budget.
  void KeepCachesInBounds();
  void TrimToBudget();
  void DrawRect(const SDL_FRect& rect, SDL_Color color);
  void Blit(const Texture& tex, const SDL_Rect& src, float left, float top);
  // How a text shrinks to fit its rectangle, in pixels; minPixelSize 0: it keeps its size.
  struct TextFit {
    int minPixelSize = 0;
    int boxHeight = 0;
  };
  const Texture* TextTexture(const TextDraw& draw, int pixelSize, int wrapPixels, const TextFit& fit);
  // A text's texture and its rectangle in the text's local units.
  struct TextPlacement {
    const Texture* texture = nullptr;
    float x0 = 0, y1 = 0, w = 0, h = 0;
  };
  TextPlacement PlaceText(const TextDraw& draw);
  Texture MakeTexture(SDL_Surface* surface, float pixelsPerUnit, float sliceInset);
  // One byte of coverage per pixel: a mask's, or the alpha channel of a rendered text.
  struct Coverage {
    const uint8_t* bytes = nullptr;
    int width = 0, height = 0;
    ptrdiff_t rowBytes = 0;
    int pixelBytes = 1;
    uint8_t At(int x, int y) const { return bytes[static_cast<ptrdiff_t>(y) * rowBytes + x * pixelBytes]; }
  };
  static Coverage CoverageOf(const AlphaMask& mask);
  static Coverage CoverageOf(const SDL_Surface& rendered);
  // The coverage in the tint's colour, in the target's own layout with alpha (the layout
  // SDL's blitter blends fastest), filled band by band into one reused buffer and copied in.
  Texture TintedTexture(const Coverage& coverage, SDL_Color tint, float pixelsPerUnit);
  void FillTinted(const Coverage& coverage, SDL_Color tint, void* pixels, int pitch) const;
  void DrawQuads(const Texture& tex, const std::vector<Quad>& quads, const Affine& world, const Rgba& color);
  void DrawRadial(const Texture& tex, const SpriteDraw& s);
  SDL_FPoint ToPixels(const Affine& world, float x, float y) const;

  std::vector<SDL_Rect> m_clips;  // the canvas first, then each pushed clip within it
  SDL_Renderer* m_sdl;
  Uint32 m_opaqueFormat;  // the target's colour layout without alpha
  SDL_PixelFormat* m_alphaFormat = nullptr;  // the same with alpha
  TextRasterizer m_text;
  Letterbox m_box;
  // Looked up by the draws' string views without making strings.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  template <typename T>
  using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
  ByName<SpriteInfo> m_info;
  ByName<Texture> m_sprites;
  ByName<Texture> m_texts;
  // Sprites rasterised at the exact pixel size they are drawn at, with their tint, and the
  // untinted masks behind them.
  struct CachedMask {
    AlphaMask mask;
    uint64_t made = 0;
    uint64_t lastUsed = 0;
    uint64_t lastWhole = 0;
  };
  static size_t BytesOf(const Texture& t) { return static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4; }
  static size_t BytesOf(const CachedMask& m) { return m.mask.alpha.size(); }
  ByName<Texture> m_baked;
  std::unordered_map<std::string, CachedMask> m_masks;
  std::unordered_map<std::string, CachedMask> m_turned;
  Texture m_scratch;
  std::vector<Uint32> m_fill;  // a band of the pixels of the texture being made, kept for the next
  uint64_t m_frame = 0;
  uint64_t m_dropped = 0;
  uint64_t m_wholeFrame = ~uint64_t{0};  // the last frame drawn whole
  bool m_keepsPixels = false;
  bool m_repairing = false;  // between a frame's first BeginRepair and EndRepairs
  // The sizes and the sprites drawn under a scale this frame and the last (see StandIn).
  std::unordered_set<std::string> m_sizesNow, m_sizesBefore, m_spritesNow, m_spritesBefore;
  std::vector<SDL_Rect> m_standIns;
  size_t m_releasedBytes = 0;  // cache bytes freed since the heap was last trimmed
  uint64_t m_trimmedAt = 0;    // the frame of that trim
  uint64_t m_fontsDroppedAt = 0;  // the frame the font files' pages were last let go
  ByName<Sliceable> m_sliceable;  // by shape and size of its sliced bake, whether it slices
  std::vector<SDL_Vertex> m_vertices;
};

}  // namespace render
