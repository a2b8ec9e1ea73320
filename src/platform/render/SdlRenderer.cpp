// Building the triangles of sprites and texts, and the texture caches behind them.
#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/render/IconNames.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/TurnMask.h"

namespace render {
namespace {

constexpr uint64_t kTextKeepFrames = 180;  // unused texts go after three seconds
// Baked sprites and their masks go sooner: a tween of size or colour bakes one per frame.
constexpr uint64_t kBakedKeepFrames = 30;
// The most memory each cache keeps from one frame to the next.
constexpr size_t kBakedBudgetBytes = size_t{2} << 20;
constexpr size_t kSpriteBudgetBytes = size_t{3} << 19;
constexpr size_t kTextBudgetBytes = size_t{3} << 19;
constexpr size_t kMaskBudgetBytes = size_t{1} << 20;
// The heap is trimmed once this much of the caches has gone, at most every so many frames
// (a trim walks the whole heap: a fade that bakes a texture a frame must not pay it each time).
constexpr size_t kReleasedBeforeTrim = size_t{1} << 20;
constexpr uint64_t kFramesBetweenTrims = 15;
// The font files' pages that texts read are let go this often (TextRasterizer::DropFontPages).
constexpr uint64_t kFramesBetweenFontDrops = 15;
// Sprites smaller than this are baked at every size a tween gives them: that is cheaper than
// stretching a stand-in, and the budgets keep them in bounds.
constexpr int64_t kStandInPixels = 192 * 192;
constexpr size_t kTurnedBudgetBytes = size_t{1} << 20;
// The texture turned sprites are coloured into is kept between frames up to this size; a
// larger one (a turning panel) is made again when needed.
constexpr size_t kScratchKeptBytes = size_t{1} << 20;
// A texture is filled in bands of rows of at most this many pixels (256 KiB), each copied
// in before the next: a large panel needs no second copy of its pixels beside its texture.
constexpr size_t kFillPixels = size_t{64} << 10;
constexpr int kIconPixels = 160;
constexpr int kSolidRows = 64;  // a translucent rectangle is blitted in bands of this height
constexpr int kEvenRowsBand = 64;  // a shape whose rows are each one colour is baked this wide and tiled
constexpr int kSliceMiddle = 96;   // the middle of a sliced bake: the length of the edge pieces
// A world scale this close to 1 is 1: the sprite is at the size it rests at.
constexpr float kUnitScaleSlack = 1e-3f;

SDL_Color ToSdl(const Rgba& c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The pixel of each coverage value in the tint's colour, its alpha scaled by the coverage.
std::array<Uint32, 256> TintedPixels(const SDL_PixelFormat* format, SDL_Color tint) {
  std::array<Uint32, 256> pixels{};
  for (int coverage = 0; coverage < 256; ++coverage) {
    pixels[static_cast<size_t>(coverage)] = SDL_MapRGBA(format, tint.r, tint.g, tint.b, static_cast<Uint8>((coverage * tint.a + 127) / 255));
  }
  return pixels;
}

Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch); }

SurfacePtr MaskSurface(const AlphaMask& mask, SDL_Color tint = {255, 255, 255, 255}) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, mask.width, mask.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) return nullptr;
  const std::array<Uint32, 256> pixels = TintedPixels(s->format, tint);
  SDL_LockSurface(s.get());
  for (int y = 0; y < mask.height; ++y) {
    Uint32* row = Row(s.get(), y);
    const uint8_t* coverage = mask.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(mask.width);
    for (int x = 0; x < mask.width; ++x) row[x] = pixels[coverage[x]];
  }
  SDL_UnlockSurface(s.get());
  return s;
}

std::string Utf8Of(char32_t cp) {
  std::string s;
  AppendUtf8(cp, s);
  return s;
}

// The target's colour channels in the same places, with no alpha.
Uint32 OpaqueFormatOf(Uint32 target) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (!SDL_PixelFormatEnumToMasks(target, &bpp, &r, &g, &b, &a) || bpp != 32) return SDL_PIXELFORMAT_RGB888;
  const Uint32 opaque = SDL_MasksToPixelFormatEnum(32, r, g, b, 0);
  return opaque == SDL_PIXELFORMAT_UNKNOWN ? static_cast<Uint32>(SDL_PIXELFORMAT_RGB888) : opaque;
}

// The target's colour channels in the same places, with alpha in the byte left over.
Uint32 AlphaFormatOf(Uint32 target) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (!SDL_PixelFormatEnumToMasks(target, &bpp, &r, &g, &b, &a) || bpp != 32) return SDL_PIXELFORMAT_RGBA32;
  const Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
  return withAlpha == SDL_PIXELFORMAT_UNKNOWN ? static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32) : withAlpha;
}

// Cuts a quad to the local rectangle [cx0, cx1] x [cy0, cy1], keeping its texture mapping.
bool Clip(float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
  if (a1 <= lo || a0 >= hi) return false;
  const float b0 = std::max(a0, lo), b1 = std::min(a1, hi);
  const float s0 = t0 + (t1 - t0) * (b0 - a0) / (a1 - a0);
  const float s1 = t0 + (t1 - t0) * (b1 - a0) / (a1 - a0);
  a0 = b0;
  a1 = b1;
  t0 = s0;
  t1 = s1;
  return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* sdl, const FontManifest& fonts, Uint32 targetFormat)
    : m_sdl(sdl), m_opaqueFormat(OpaqueFormatOf(targetFormat)), m_text(fonts) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl, &w, &h);
  m_box = Letterbox::Fit(w, h);
  SDL_RendererInfo info{};
  m_keepsPixels = SDL_GetRendererInfo(m_sdl, &info) == 0 && info.name && std::string_view(info.name) == "software";
  m_alphaFormat = SDL_AllocFormat(AlphaFormatOf(targetFormat));
}

SdlRenderer::~SdlRenderer() {
  DropTextures();
  SDL_FreeFormat(m_alphaFormat);
}

const SdlRenderer::SpriteInfo& SdlRenderer::Info(std::string_view name) {
  if (auto it = m_info.find(name); it != m_info.end()) return it->second;
  SpriteInfo info;
  if (auto shape = ParseShapeName(name)) {
    info.known = true;
    info.stretches = shape->Stretches();
    info.evenRows = shape->kind == ShapeKind::VGradient;
    // How far in from the edges a shape that stretches still has corners or soft edges.
    if (shape->kind == ShapeKind::RoundRect || shape->kind == ShapeKind::Frame) {
      info.sliceExtent = std::max(shape->radius, shape->kind == ShapeKind::Frame ? shape->thickness : 0.0f);
      info.shape = *shape;
    } else if (shape->kind == ShapeKind::Shadow) {
      info.sliceExtent = shape->radius + 2.0f * shape->blur;
      info.shape = *shape;
    }
  } else if (auto icon = IconCodepoint(name)) {
    TextStyle style;
    style.fontPath = FontManifest::kIconFont;
    style.pixelSize = kIconPixels;
    const auto [w, h] = m_text.Measure(Utf8Of(*icon), style);
    info.known = w > 0 && h > 0;
    if (info.known) info.aspect = static_cast<float>(w) / static_cast<float>(h);
  } else {
    spdlog::warn("render: unknown sprite \"{}\"", name);
  }
  return m_info.emplace(std::string(name), info).first->second;
}

void SdlRenderer::DropTextures() {
  for (auto* cache : {&m_sprites, &m_texts, &m_baked}) {
    for (auto& [key, tex] : *cache) SDL_DestroyTexture(tex.texture);
    cache->clear();
  }
  m_masks.clear();
  m_turned.clear();
  if (m_scratch.texture) SDL_DestroyTexture(m_scratch.texture);
  m_scratch = {};
  ++m_dropped;
}

void SdlRenderer::NextFrame() {
  ++m_frame;
  std::swap(m_sizesBefore, m_sizesNow);
  std::swap(m_spritesBefore, m_spritesNow);
  m_sizesNow.clear();
  m_spritesNow.clear();
  m_standIns.clear();
}

void SdlRenderer::BeginFrame(const Rgba& clear) {
  NextFrame();
  m_wholeFrame = m_frame;
  const SDL_FRect canvas{m_box.offsetX, m_box.offsetY, kDesignWidth * m_box.scale, kDesignHeight * m_box.scale};
  const SDL_Color c = ToSdl(clear);
  // A canvas that fills the output is one clear in its colour; otherwise black bars and the
  // canvas over them (not both always: that fills every pixel twice).
  const bool bars = canvas.x >= 0.5f || canvas.y >= 0.5f || canvas.x + canvas.w <= static_cast<float>(m_box.outputWidth) - 0.5f ||
                    canvas.y + canvas.h <= static_cast<float>(m_box.outputHeight) - 0.5f;
  if (bars) {
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    SDL_RenderClear(m_sdl);
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, 255);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);  // an opaque fill needs no blending
    SDL_RenderFillRectF(m_sdl, &canvas);
  } else {
    SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_sdl);
  }
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
  const SDL_Rect clip{static_cast<int>(std::floor(canvas.x)), static_cast<int>(std::floor(canvas.y)),
                      static_cast<int>(std::ceil(canvas.w)), static_cast<int>(std::ceil(canvas.h))};
  SDL_RenderSetClipRect(m_sdl, &clip);
  m_clips.assign(1, clip);
}

void SdlRenderer::PushClip(const ClipRect& rect) {
  const int left = static_cast<int>(std::floor(m_box.ToPixelX(rect.left)));
  const int right = static_cast<int>(std::ceil(m_box.ToPixelX(rect.right)));
  const int top = static_cast<int>(std::floor(m_box.ToPixelY(rect.top)));
  const int bottom = static_cast<int>(std::ceil(m_box.ToPixelY(rect.bottom)));
  const SDL_Rect wanted{left, top, std::max(0, right - left), std::max(0, bottom - top)};
  SDL_Rect inside{0, 0, 0, 0};
  if (m_clips.empty() || !SDL_IntersectRect(&m_clips.back(), &wanted, &inside)) inside = m_clips.empty() ? wanted : SDL_Rect{0, 0, 0, 0};
  m_clips.push_back(inside);
  // An empty clip rectangle means "no clip" to SDL: a one-pixel one off the canvas instead.
  const SDL_Rect set = inside.w > 0 && inside.h > 0 ? inside : SDL_Rect{-1, -1, 1, 1};
  SDL_RenderSetClipRect(m_sdl, &set);
}

void SdlRenderer::PopClip() {
  if (m_clips.size() > 1) m_clips.pop_back();
  if (!m_clips.empty()) SDL_RenderSetClipRect(m_sdl, &m_clips.back());
}

void SdlRenderer::EndFrame() {
  SDL_RenderSetClipRect(m_sdl, nullptr);
  KeepCachesInBounds();
}

// What is on the screen stays: what this frame drew, and what the last whole frame drew
// (a partial frame draws only where something changed; the rest is still there).
void SdlRenderer::KeepCachesInBounds() {
  const size_t before = CachedBytes();
  for (auto [cache, keep, step] : {std::tuple{&m_texts, kTextKeepFrames, size_t{0}}, std::tuple{&m_baked, kBakedKeepFrames, kLargeStepBytes}}) {
    for (auto it = cache->begin(); it != cache->end();) {
      if (Expired(it->second, keep, step)) {
        SDL_DestroyTexture(it->second.texture);
        it = cache->erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto* masks : {&m_masks, &m_turned}) {
    std::erase_if(*masks, [this](const auto& entry) { return Expired(entry.second, kBakedKeepFrames, 0); });
  }
  const size_t scratchBytes = static_cast<size_t>(m_scratch.width) * static_cast<size_t>(m_scratch.height) * 4;
  if (m_scratch.texture && (m_frame - m_scratch.lastUsed > kBakedKeepFrames || scratchBytes > kScratchKeptBytes)) {
    SDL_DestroyTexture(m_scratch.texture);
    m_scratch = {};
  }
  TrimToBudget();
  m_text.EndFrame();
  if (m_frame - m_fontsDroppedAt >= kFramesBetweenFontDrops) {
    m_fontsDroppedAt = m_frame;
    m_text.DropFontPages();
  }
#ifdef __GLIBC__
  // The heap keeps the pages of what was freed, and textures come and go in many sizes:
  // once a few of them have gone the free pages go back to the system.
  m_releasedBytes += before - std::min(before, CachedBytes());
  if (m_releasedBytes >= kReleasedBeforeTrim && m_frame - m_trimmedAt >= kFramesBetweenTrims) {
    m_releasedBytes = 0;
    m_trimmedAt = m_frame;
    malloc_trim(0);
  }
#endif
}

// Time alone does not bound the caches: a fast run (headless, or a long fade of a large
// panel) bakes a texture per frame, and 30 frames of full-canvas textures are 100 MiB.
// Beyond its budget each cache drops its least recently used entries, never one on the
// screen.
size_t SdlRenderer::CachedBytes() const {
  size_t total = 0;
  for (const auto* cache : {&m_baked, &m_texts, &m_sprites}) {
    for (const auto& [name, t] : *cache) total += static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
  }
  for (const auto* masks : {&m_masks, &m_turned}) {
    for (const auto& [name, m] : *masks) total += m.mask.alpha.size();
  }
  total += static_cast<size_t>(m_scratch.width) * static_cast<size_t>(m_scratch.height) * 4;
  return total;
}

void SdlRenderer::TrimToBudget() {
  auto textureBytes = [](const Texture& t) { return static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4; };
  auto trim = [this](auto& cache, size_t budget, auto bytesOf, auto release) {
    size_t total = 0;
    for (const auto& entry : cache) total += bytesOf(entry.second);
    while (total > budget) {
      auto oldest = cache.end();
      for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (!OnScreen(it->second) && (oldest == cache.end() || it->second.lastUsed < oldest->second.lastUsed)) oldest = it;
      }
      if (oldest == cache.end()) return;
      total -= bytesOf(oldest->second);
      release(oldest->second);
      cache.erase(oldest);
    }
  };
  auto destroy = [](Texture& t) { SDL_DestroyTexture(t.texture); };
  trim(m_baked, kBakedBudgetBytes, textureBytes, destroy);
  trim(m_sprites, kSpriteBudgetBytes, textureBytes, destroy);
  trim(m_texts, kTextBudgetBytes, textureBytes, destroy);
  trim(m_masks, kMaskBudgetBytes, [](const CachedMask& m) { return m.mask.alpha.size(); }, [](CachedMask&) {});
  trim(m_turned, kTurnedBudgetBytes, [](const CachedMask& m) { return m.mask.alpha.size(); }, [](CachedMask&) {});
}

SDL_Rect SdlRenderer::CanvasRect() const {
  return {static_cast<int>(std::floor(m_box.offsetX)), static_cast<int>(std::floor(m_box.offsetY)),
          static_cast<int>(std::ceil(kDesignWidth * m_box.scale)), static_cast<int>(std::ceil(kDesignHeight * m_box.scale))};
}

void SdlRenderer::BeginRepair(const SDL_Rect& region, const Rgba& clear) {
  // The regions of one frame are one frame to the caches.
  if (!m_repairing) NextFrame();
  m_repairing = true;
  const SDL_Rect canvas = CanvasRect();
  SDL_Rect clip{};
  if (!SDL_IntersectRect(&region, &canvas, &clip)) return;
  SDL_RenderSetClipRect(m_sdl, &clip);
  m_clips.assign(1, clip);
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, 255);
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(m_sdl, &clip);
  SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::EndRepair() {
  SDL_RenderSetClipRect(m_sdl, nullptr);
  m_clips.clear();
}

void SdlRenderer::EndRepairs() {
  if (!m_repairing) return;
  m_repairing = false;
  KeepCachesInBounds();
}

namespace {

// The pixels a rectangle of pixel corners covers, with a pixel of margin for antialiasing
// and for glyphs centred a pixel off.
SDL_Rect Enclosing(std::initializer_list<SDL_FPoint> corners) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const SDL_FPoint& p : corners) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  const int left = static_cast<int>(std::floor(x0)) - 2, top = static_cast<int>(std::floor(y0)) - 2;
  return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top};
}

}  // namespace

SDL_Rect SdlRenderer::SpriteBounds(const SpriteDraw& s) const {
  if (s.color.a <= 0.0f || s.width <= 0.0f || s.height <= 0.0f) return {};
  const float x0 = -s.width / 2, x1 = s.width / 2, y0 = -s.height / 2, y1 = s.height / 2;
  return Enclosing({ToPixels(s.world, x0, y0), ToPixels(s.world, x1, y0), ToPixels(s.world, x1, y1), ToPixels(s.world, x0, y1)});
}

SDL_Rect SdlRenderer::TextBounds(const TextDraw& t) {
  const TextPlacement place = PlaceText(t);
  if (!place.texture) return {};
  const float x1 = place.x0 + place.w, y0 = place.y1 - place.h;
  return Enclosing({ToPixels(t.world, place.x0, y0), ToPixels(t.world, x1, y0), ToPixels(t.world, x1, place.y1),
                    ToPixels(t.world, place.x0, place.y1)});
}

SdlRenderer::Texture SdlRenderer::MakeTexture(SDL_Surface* surface, float pixelsPerUnit, float sliceInset) {
  Texture t;
  t.texture = SDL_CreateTextureFromSurface(m_sdl, surface);
  if (!t.texture) {
    spdlog::error("render: cannot make a texture: {}", SDL_GetError());
    return t;
  }
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  t.width = surface->w;
  t.height = surface->h;
  t.pixelsPerUnit = pixelsPerUnit;
  t.sliceInset = sliceInset;
  return t;
}

SdlRenderer::Coverage SdlRenderer::CoverageOf(const AlphaMask& mask) {
  return {mask.alpha.data(), mask.width, mask.height, mask.width, 1};
}

SdlRenderer::Coverage SdlRenderer::CoverageOf(const SDL_Surface& rendered) {
  // The byte of the alpha channel within a little-endian 32-bit pixel.
  const int alphaByte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? rendered.format->Ashift / 8 : 3 - rendered.format->Ashift / 8;
  return {static_cast<const uint8_t*>(rendered.pixels) + alphaByte, rendered.w, rendered.h, rendered.pitch, 4};
}

void SdlRenderer::FillTinted(const Coverage& coverage, SDL_Color tint, void* pixels, int pitch) const {
  const std::array<Uint32, 256> colours = TintedPixels(m_alphaFormat, tint);
  for (int y = 0; y < coverage.height; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    const uint8_t* in = coverage.bytes + static_cast<ptrdiff_t>(y) * coverage.rowBytes;
    if (coverage.pixelBytes == 1) {
      for (int x = 0; x < coverage.width; ++x) row[x] = colours[in[x]];
    } else {
      for (int x = 0; x < coverage.width; ++x) row[x] = colours[in[x * coverage.pixelBytes]];
    }
  }
}

SdlRenderer::Texture SdlRenderer::TintedTexture(const Coverage& coverage, SDL_Color tint, float pixelsPerUnit) {
  Texture t;
  if (!m_alphaFormat || coverage.width <= 0 || coverage.height <= 0) return t;
  // A static texture, not a streaming one: SDL's software renderer run-length encodes
  // static textures, which makes every later copy of a sprite with clear or solid runs
  // faster; and a GPU would keep a streaming texture's pixels twice.
  t.texture = SDL_CreateTexture(m_sdl, m_alphaFormat->format, SDL_TEXTUREACCESS_STATIC, coverage.width, coverage.height);
  if (!t.texture) {
    spdlog::error("render: cannot make a texture: {}", SDL_GetError());
    return t;
  }
  const int bandRows = std::clamp(static_cast<int>(kFillPixels / static_cast<size_t>(coverage.width)), 1, coverage.height);
  m_fill.resize(static_cast<size_t>(coverage.width) * static_cast<size_t>(bandRows));
  for (int top = 0; top < coverage.height; top += bandRows) {
    Coverage band = coverage;
    band.bytes += static_cast<ptrdiff_t>(top) * coverage.rowBytes;
    band.height = std::min(bandRows, coverage.height - top);
    FillTinted(band, tint, m_fill.data(), coverage.width * 4);
    const SDL_Rect rows{0, top, coverage.width, band.height};
    SDL_UpdateTexture(t.texture, &rows, m_fill.data(), coverage.width * 4);
  }
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  t.width = coverage.width;
  t.height = coverage.height;
  t.pixelsPerUnit = pixelsPerUnit;
  return t;
}

const SdlRenderer::Texture* SdlRenderer::SpriteTexture(std::string_view name) {
  auto it = m_sprites.find(name);
  if (it != m_sprites.end()) {
    Touch(it->second);
    return it->second.texture ? &it->second : nullptr;
  }
  Texture tex;
  if (auto shape = ParseShapeName(name)) {
    const AlphaMask mask = RasterShape(*shape);
    SurfacePtr s = MaskSurface(mask);
    if (s) tex = MakeTexture(s.get(), kMaskScale, static_cast<float>(mask.sliceInset) / kMaskScale);
  } else if (auto icon = IconCodepoint(name)) {
    TextStyle style;
    style.fontPath = FontManifest::kIconFont;
    style.pixelSize = kIconPixels;
    SurfacePtr s = m_text.Render(Utf8Of(*icon), style);
    if (s) tex = MakeTexture(s.get(), 1.0f, 0.0f);
  }
  Touch(tex);
  return &m_sprites.emplace(std::string(name), tex).first->second;
}

SDL_FPoint SdlRenderer::ToPixels(const Affine& world, float x, float y) const {
  return {m_box.ToPixelX(world.MapX(x, y)), m_box.ToPixelY(world.MapY(x, y))};
}

// Axis-aligned quads go through SDL's blitter, which is many times faster than its
// triangle rasteriser in software; rotated, sheared or mirrored ones become triangles.
void SdlRenderer::DrawQuads(const Texture& tex, const std::vector<Quad>& quads, const Affine& world, const Rgba& color) {
  const SDL_Color c = ToSdl(color);
  if (world.b == 0.0f && world.c == 0.0f && world.a > 0.0f && world.d > 0.0f) {
    SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex.texture, c.a);
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    for (const Quad& q : quads) {
      const SDL_FPoint topLeft = ToPixels(world, q.x0, q.y1), bottomRight = ToPixels(world, q.x1, q.y0);
      const SDL_FRect dst{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
      const int sx = static_cast<int>(std::lround(q.u0 * tw)), sy = static_cast<int>(std::lround(q.v0 * th));
      const SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::lround(q.u1 * tw)) - sx),
                         std::max(1, static_cast<int>(std::lround(q.v1 * th)) - sy)};
      if (dst.w > 0.0f && dst.h > 0.0f) SDL_RenderCopyF(m_sdl, tex.texture, &src, &dst);
    }
    return;
  }
  m_vertices.clear();
  std::vector<int> indices;
  for (const Quad& q : quads) {
    const int base = static_cast<int>(m_vertices.size());
    // Local y points up, texture v points down.
    m_vertices.push_back({ToPixels(world, q.x0, q.y1), c, {q.u0, q.v0}});
    m_vertices.push_back({ToPixels(world, q.x1, q.y1), c, {q.u1, q.v0}});
    m_vertices.push_back({ToPixels(world, q.x1, q.y0), c, {q.u1, q.v1}});
    m_vertices.push_back({ToPixels(world, q.x0, q.y0), c, {q.u0, q.v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  if (!indices.empty()) {
    SDL_RenderGeometry(m_sdl, tex.texture, m_vertices.data(), static_cast<int>(m_vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
}

std::string SdlRenderer::BakedKey(std::string_view name, int width, int height, SDL_Color tint) {
  return fmt::format("{}|{}x{}|{:02x}{:02x}{:02x}{:02x}", name, width, height, tint.r, tint.g, tint.b, tint.a);
}

const SdlRenderer::Texture* SdlRenderer::BakedTexture(std::string_view name, int width, int height, SDL_Color tint) {
  std::string key = BakedKey(name, width, height, tint);
  if (auto it = m_baked.find(key); it != m_baked.end()) {
    Touch(it->second);
    return it->second.texture ? &it->second : nullptr;
  }
  Texture tex;
  // The mask is kept apart from its tint, so a fade only colours it again, and icons of
  // one size in many colours render their glyph once.
  if (const AlphaMask* mask = UntintedMask(name, width, height)) tex = TintedTexture(CoverageOf(*mask), tint, 1.0f);
  Made(tex);
  auto& stored = m_baked[std::move(key)] = tex;
  return stored.texture ? &stored : nullptr;
}

// An icon's glyph, white, as large as fits the rectangle.
SurfacePtr SdlRenderer::IconSurface(char32_t icon, int width, int height) {
  TextStyle style;
  style.fontPath = FontManifest::kIconFont;
  style.pixelSize = kIconPixels;
  const auto [w160, h160] = m_text.Measure(Utf8Of(icon), style);
  if (w160 <= 0 || h160 <= 0) return nullptr;
  style.pixelSize = std::max(4, static_cast<int>(std::lround(static_cast<float>(kIconPixels) *
                                                              std::min(static_cast<float>(width) / static_cast<float>(w160),
                                                                       static_cast<float>(height) / static_cast<float>(h160)))));
  return m_text.Render(Utf8Of(icon), style);
}

const AlphaMask* SdlRenderer::UntintedMask(std::string_view name, int width, int height) {
  auto [entry, isNew] = m_masks.try_emplace(fmt::format("{}|{}x{}", name, width, height));
  if (!isNew) {
    Touch(entry->second);
    return entry->second.mask.width > 0 ? &entry->second.mask : nullptr;
  }
  Made(entry->second);
  AlphaMask& mask = entry->second.mask;
  if (auto shape = ParseShapeName(name)) {
    mask = RasterShapeAt(*shape, width, height, m_box.scale);
  } else if (auto icon = IconCodepoint(name)) {
    if (SurfacePtr glyph = IconSurface(*icon, width, height)) {
      mask.width = glyph->w;
      mask.height = glyph->h;
      mask.alpha.resize(static_cast<size_t>(glyph->w) * static_cast<size_t>(glyph->h));
      const int alphaShift = glyph->format->Ashift;
      SDL_LockSurface(glyph.get());
      for (int y = 0; y < glyph->h; ++y) {
        const Uint32* row = Row(glyph.get(), y);
        uint8_t* out = mask.alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph->w);
        for (int x = 0; x < glyph->w; ++x) out[x] = static_cast<uint8_t>((row[x] >> alphaShift) & 0xff);
      }
      SDL_UnlockSurface(glyph.get());
    }
  }
  return mask.width > 0 && mask.height > 0 ? &mask : nullptr;
}

const AlphaMask* SdlRenderer::TurnedMask(std::string_view name, int width, int height, int step) {
  std::string key = fmt::format("{}|{}x{}|{}", name, width, height, step);
  if (auto it = m_turned.find(key); it != m_turned.end()) {
    Touch(it->second);
    return &it->second.mask;
  }
  const AlphaMask* source = UntintedMask(name, width, height);
  if (!source) return nullptr;
  CachedMask& turned = m_turned[std::move(key)];
  turned.mask = TurnMask(*source, step);
  Made(turned);
  return &turned.mask;
}

const SdlRenderer::Texture* SdlRenderer::TintedScratch(const AlphaMask& mask, SDL_Color tint) {
  if (!m_alphaFormat) return nullptr;
  if (mask.width > m_scratch.width || mask.height > m_scratch.height) {
    // Grown in steps, so a sprite that turns (its turned size changes every frame) makes
    // few new textures.
    const int width = std::max(m_scratch.width, (mask.width + 63) / 64 * 64);
    const int height = std::max(m_scratch.height, (mask.height + 63) / 64 * 64);
    if (m_scratch.texture) SDL_DestroyTexture(m_scratch.texture);
    m_scratch = {};
    m_scratch.texture = SDL_CreateTexture(m_sdl, m_alphaFormat->format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_scratch.texture) {
      spdlog::error("render: cannot make a texture: {}", SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(m_scratch.texture, SDL_BLENDMODE_BLEND);
    m_scratch.width = width;
    m_scratch.height = height;
  }
  // Locking waits for any copy still queued from the texture's last colours.
  void* pixels = nullptr;
  int pitch = 0;
  const SDL_Rect area{0, 0, mask.width, mask.height};
  if (SDL_LockTexture(m_scratch.texture, &area, &pixels, &pitch) != 0) return nullptr;
  FillTinted(CoverageOf(mask), tint, pixels, pitch);
  SDL_UnlockTexture(m_scratch.texture);
  Touch(m_scratch);
  return &m_scratch;
}

const SdlRenderer::Texture* SdlRenderer::SolidTexture(int width, SDL_Color rgb) {
  std::string key = fmt::format("solid|{}|{:02x}{:02x}{:02x}", width, rgb.r, rgb.g, rgb.b);
  if (auto it = m_baked.find(key); it != m_baked.end()) {
    Touch(it->second);
    return it->second.texture ? &it->second : nullptr;
  }
  Texture tex;
  if (SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, width, kSolidRows, 32, m_opaqueFormat)}) {
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, rgb.r, rgb.g, rgb.b));
    tex = MakeTexture(surface.get(), 1.0f, 0.0f);
  }
  Made(tex);
  auto& stored = m_baked[std::move(key)] = tex;
  return stored.texture ? &stored : nullptr;
}

// Opaque rectangles are plain fills; translucent ones are blitted from a solid texture.
void SdlRenderer::DrawRect(const SDL_FRect& rect, SDL_Color color) {
  if (color.a == 255) {
    // Each edge rounded on its own to a whole pixel, the far edges a hair outwards:
    // rectangles that share an edge (the bands of a background) meet without a gap at any
    // scale, even when the two computations of their edge differ in the last bits.
    constexpr float kHair = 0.01f;
    auto nearEdge = [](float v) { return static_cast<int>(std::floor(v + 0.5f - kHair)); };
    auto farEdge = [](float v) { return static_cast<int>(std::floor(v + 0.5f + kHair)); };
    const int left = nearEdge(rect.x), top = nearEdge(rect.y);
    const SDL_Rect snapped{left, top, farEdge(rect.x + rect.w) - left, farEdge(rect.y + rect.h) - top};
    if (snapped.w <= 0 || snapped.h <= 0) return;
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(m_sdl, &snapped);
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_BLEND);
    return;
  }
  // Only the part on the canvas: a dimmer larger than the screen makes no larger texture.
  const float canvasRight = m_box.offsetX + kDesignWidth * m_box.scale, canvasBottom = m_box.offsetY + kDesignHeight * m_box.scale;
  const int x0 = static_cast<int>(std::lround(std::max(rect.x, m_box.offsetX)));
  const int y0 = static_cast<int>(std::lround(std::max(rect.y, m_box.offsetY)));
  const int x1 = static_cast<int>(std::lround(std::min(rect.x + rect.w, canvasRight)));
  const int y1 = static_cast<int>(std::lround(std::min(rect.y + rect.h, canvasBottom)));
  if (x1 <= x0 || y1 <= y0) return;
  const Texture* tex = SolidTexture(x1 - x0, color);
  if (!tex) return;
  SDL_SetTextureAlphaMod(tex->texture, color.a);
  for (int y = y0; y < y1; y += kSolidRows) {
    Blit(*tex, {0, 0, tex->width, std::min(kSolidRows, y1 - y)}, static_cast<float>(x0), static_cast<float>(y));
  }
}

void SdlRenderer::Blit(const Texture& tex, const SDL_Rect& src, float left, float top) {
  const SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), src.w, src.h};
  if (src.w > 0 && src.h > 0) SDL_RenderCopy(m_sdl, tex.texture, &src, &dst);
}

// An unrotated sprite: plain rectangles are fills, others are blitted one to one from a
// texture made at their size. False when the sprite has to be drawn scaled.
bool SdlRenderer::DrawAxisAligned(const SpriteDraw& s, float w, float h) {
  const Affine& m = s.world;
  if (m.b != 0.0f || m.c != 0.0f || m.a <= 0.0f || m.d <= 0.0f) return false;
  const float pw = w * m.a * m_box.scale, ph = h * m.d * m_box.scale;
  const float left = m_box.ToPixelX(m.tx) - pw / 2.0f, top = m_box.ToPixelY(m.ty) - ph / 2.0f;
  const float amount = s.fill == FillMethod::None ? 1.0f : std::clamp(s.fillAmount, 0.0f, 1.0f);
  const SDL_Color c = ToSdl(s.color);
  if (s.sprite == "shape/rect" && s.fill != FillMethod::Radial360) {
    SDL_FRect rect{left, top, pw, ph};
    if (s.fill == FillMethod::Horizontal) {
      rect.w = pw * amount;
      if (s.fillOrigin == 1) rect.x = left + pw - rect.w;
    } else if (s.fill == FillMethod::Vertical) {
      rect.h = ph * amount;
      if (s.fillOrigin == 0) rect.y = top + ph - rect.h;
    }
    DrawRect(rect, c);
    return true;
  }
  const int bw = static_cast<int>(std::lround(pw)), bh = static_cast<int>(std::lround(ph));
  if (bw < 1 || bh < 1 || bw > 4096 || bh > 4096) return false;
  if (s.fill == FillMethod::None && Info(s.sprite).evenRows && bw > kEvenRowsBand) {
    // A full-canvas gradient is a band of a few columns, side by side: the same pixels as
    // one texture of the whole width, for a tenth of the memory.
    const Texture* band = BakedTexture(s.sprite, kEvenRowsBand, bh, c);
    if (!band) return false;
    const float l = left + (pw - static_cast<float>(bw)) / 2.0f, t = top + (ph - static_cast<float>(band->height)) / 2.0f;
    for (int x = 0; x < bw; x += kEvenRowsBand) {
      Blit(*band, {0, 0, std::min(kEvenRowsBand, bw - x), band->height}, l + static_cast<float>(x), t);
    }
    return true;
  }
  if (s.fill == FillMethod::None && DrawSliced(s.sprite, left + (pw - static_cast<float>(bw)) / 2.0f,
                                               top + (ph - static_cast<float>(bh)) / 2.0f, bw, bh, c)) {
    return true;
  }
  const bool scaled = std::fabs(m.a - 1.0f) > kUnitScaleSlack || std::fabs(m.d - 1.0f) > kUnitScaleSlack;
  if (scaled && s.fill == FillMethod::None) {
    if (const Texture* standIn = StandIn(s.sprite, w, h, bw, bh, c)) {
      const float sw = static_cast<float>(standIn->width) * m.a, sh = static_cast<float>(standIn->height) * m.d;
      const SDL_FRect dst{left + (pw - sw) / 2.0f, top + (ph - sh) / 2.0f, sw, sh};
      SDL_RenderCopyF(m_sdl, standIn->texture, nullptr, &dst);
      m_standIns.push_back(Enclosing({{dst.x, dst.y}, {dst.x + dst.w, dst.y + dst.h}}));
      return true;
    }
  }
  // The tint is part of the baked texture: SDL's fast blend path takes no colour or alpha mod.
  const Texture* tex = BakedTexture(s.sprite, bw, bh, c);
  if (!tex) return false;
  // A baked glyph may be a pixel off its rectangle: centre it.
  const float l = left + (pw - static_cast<float>(tex->width)) / 2.0f, t = top + (ph - static_cast<float>(tex->height)) / 2.0f;
  SDL_Rect src{0, 0, tex->width, tex->height};
  if (s.fill == FillMethod::Horizontal) {
    src.w = static_cast<int>(std::lround(static_cast<float>(tex->width) * amount));
    if (s.fillOrigin == 1) src.x = tex->width - src.w;
  } else if (s.fill == FillMethod::Vertical) {
    src.h = static_cast<int>(std::lround(static_cast<float>(tex->height) * amount));
    if (s.fillOrigin == 0) src.y = tex->height - src.h;
  }
  Blit(*tex, src, l + static_cast<float>(src.x), t + static_cast<float>(src.y));
  return true;
}

// A large rounded panel, frame or shadow is four corners and four edges round a middle of
// one colour. Baked small at the same corner radius and drawn in pieces (the corners as
// they are, the edges tiled, an opaque middle a plain fill) it shows what a bake of the
// whole size shows, and its texture stays a few kilobytes at any size or scale.
bool SdlRenderer::DrawSliced(std::string_view name, float left, float top, int width, int height, SDL_Color tint) {
  const SpriteInfo& info = Info(name);
  if (info.sliceExtent <= 0.0f) return false;
  const int inset = static_cast<int>(std::ceil(info.sliceExtent * m_box.scale)) + 2;
  const int side = 2 * inset + kSliceMiddle;
  if (width <= side || height <= side || int64_t{width} * height < 4 * int64_t{side} * side) return false;
  auto [known, isNew] = m_sliceable.try_emplace(BakedKey(name, side, side, SDL_Color{}));
  if (isNew) known->second = CutsIntoNine(RasterShapeAt(info.shape, side, side, m_box.scale), inset);
  if (!known->second) return false;
  const Texture* tex = BakedTexture(name, side, side, tint);
  if (!tex || tex->width != side || tex->height != side) return false;
  const int x0 = static_cast<int>(std::lround(left)), y0 = static_cast<int>(std::lround(top));
  const int x1 = x0 + width - inset, y1 = y0 + height - inset, far = side - inset;
  auto piece = [&](int sx, int sy, int w, int h, int x, int y) { Blit(*tex, {sx, sy, w, h}, static_cast<float>(x), static_cast<float>(y)); };
  piece(0, 0, inset, inset, x0, y0);
  piece(far, 0, inset, inset, x1, y0);
  piece(0, far, inset, inset, x0, y1);
  piece(far, far, inset, inset, x1, y1);
  for (int x = x0 + inset; x < x1; x += kSliceMiddle) {
    const int w = std::min(kSliceMiddle, x1 - x);
    piece(inset, 0, w, inset, x, y0);
    piece(inset, far, w, inset, x, y1);
  }
  for (int y = y0 + inset; y < y1; y += kSliceMiddle) {
    const int h = std::min(kSliceMiddle, y1 - y);
    piece(0, inset, inset, h, x0, y);
    piece(far, inset, inset, h, x1, y);
  }
  const uint8_t middle = known->second.middle;
  if (middle == 255 && tint.a == 255) {
    DrawRect({static_cast<float>(x0 + inset), static_cast<float>(y0 + inset), static_cast<float>(width - 2 * inset),
              static_cast<float>(height - 2 * inset)},
             tint);
  } else if (middle > 0) {
    // A translucent middle is tiled from the bake too: a fill blends with other rounding,
    // which shows as a faint rectangle inside the panel.
    for (int y = y0 + inset; y < y1; y += kSliceMiddle) {
      for (int x = x0 + inset; x < x1; x += kSliceMiddle) piece(inset, inset, std::min(kSliceMiddle, x1 - x), std::min(kSliceMiddle, y1 - y), x, y);
    }
  }
  return true;
}

// Whether a mask is corners, edges that repeat along their length and a middle of one
// value, `inset` pixels from each side; the middle's value.
SdlRenderer::Sliceable SdlRenderer::CutsIntoNine(const AlphaMask& mask, int inset) {
  const int far = mask.width - inset;
  if (mask.width != mask.height || far <= inset) return {};
  for (int y = 0; y < mask.height; ++y) {
    for (int x = inset; x < far; ++x) {
      if (mask.At(x, y) != mask.At(inset, y) || mask.At(y, x) != mask.At(y, inset)) return {};
    }
  }
  return {true, mask.At(inset, inset)};
}

// A sprite under a scale that changes from frame to frame (a dialog growing in, an icon
// pulsing) is not baked at every size it passes through: while its size keeps changing it
// is drawn from its bake at scale 1, the size it comes to rest at, stretched. A size held
// for two frames, or a sprite not seen in the last frame, is baked as it is.
const SdlRenderer::Texture* SdlRenderer::StandIn(std::string_view name, float w, float h, int width, int height, SDL_Color tint) {
  if (int64_t{width} * height < kStandInPixels) return nullptr;
  std::string size = BakedKey(name, width, height, tint);
  if (m_baked.contains(size)) return nullptr;
  std::string sprite = BakedKey(name, 0, 0, tint);
  const bool moving = !m_sizesBefore.contains(size) && m_spritesBefore.contains(sprite);
  m_sizesNow.insert(std::move(size));
  m_spritesNow.insert(std::move(sprite));
  if (!moving) return nullptr;
  const int restWidth = static_cast<int>(std::lround(w * m_box.scale)), restHeight = static_cast<int>(std::lround(h * m_box.scale));
  if (restWidth < 1 || restHeight < 1 || restWidth > 4096 || restHeight > 4096) return nullptr;
  return BakedTexture(name, restWidth, restHeight, tint);
}

// A sprite turned about its centre, at one scale on both axes and not mirrored: its mask
// at its pixel size, turned (the turn is shared by every sprite of the same shape, size
// and angle), coloured and copied one to one.
bool SdlRenderer::DrawTurned(const SpriteDraw& s, float w, float h) {
  const Affine& m = s.world;
  const float scale = std::sqrt(m.a * m.a + m.b * m.b);
  if (scale <= 0.0f || std::fabs(m.d - m.a) > 1e-4f * scale || std::fabs(m.c + m.b) > 1e-4f * scale) return false;
  const float pw = w * scale * m_box.scale, ph = h * scale * m_box.scale;
  const int bw = static_cast<int>(std::lround(pw)), bh = static_cast<int>(std::lround(ph));
  if (bw < 1 || bh < 1 || bw > 2048 || bh > 2048) return false;
  // The design turns counter-clockwise; TurnMask turns clockwise on the screen.
  const double degrees = -std::atan2(m.b, m.a) * 180.0 / 3.14159265358979;
  const AlphaMask* turned = TurnedMask(s.sprite, bw, bh, TurnStep(degrees));
  if (!turned) return false;
  const Texture* tex = TintedScratch(*turned, ToSdl(s.color));
  if (!tex) return false;
  const float left = m_box.ToPixelX(m.tx) - static_cast<float>(turned->width) / 2.0f;
  const float top = m_box.ToPixelY(m.ty) - static_cast<float>(turned->height) / 2.0f;
  Blit(*tex, {0, 0, turned->width, turned->height}, left, top);
  return true;
}

void SdlRenderer::DrawSprite(const SpriteDraw& s) {
  if (s.color.a <= 0.0f || s.width <= 0.0f || s.height <= 0.0f) return;
  if (s.fill != FillMethod::None && s.fillAmount <= 0.0f) return;
  const SpriteInfo& info = Info(s.sprite);
  if (!info.known) return;
  if (s.fill == FillMethod::Radial360 && s.fillAmount < 1.0f) {
    if (const Texture* tex = SpriteTexture(s.sprite)) DrawRadial(*tex, s);
    return;
  }
  float w = s.width, h = s.height;
  if (!info.stretches) {
    // Icons and round shapes keep their aspect inside the rectangle.
    if (w / h > info.aspect) {
      w = h * info.aspect;
    } else {
      h = w / info.aspect;
    }
  }
  if (s.fill != FillMethod::Radial360 && DrawAxisAligned(s, w, h)) return;
  if (s.fill == FillMethod::None && DrawTurned(s, w, h)) return;
  const Texture* tex = SpriteTexture(s.sprite);
  if (!tex) return;
  std::vector<Quad> quads;
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  if (tex->sliceInset > 0.0f) {
    const float inset = std::min({tex->sliceInset, w / 2, h / 2});
    const float du = tex->sliceInset * tex->pixelsPerUnit / static_cast<float>(tex->width);
    const float dv = tex->sliceInset * tex->pixelsPerUnit / static_cast<float>(tex->height);
    const float xs[] = {x0, x0 + inset, x1 - inset, x1}, us[] = {0, du, 1 - du, 1};
    const float ys[] = {y0, y0 + inset, y1 - inset, y1}, vs[] = {1, 1 - dv, dv, 0};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j]) quads.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j]});
      }
    }
  } else {
    quads.push_back({x0, y0, x1, y1, 0, 0, 1, 1});
  }
  if (s.fill == FillMethod::Horizontal || s.fill == FillMethod::Vertical) {
    const float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
    std::vector<Quad> cut;
    for (Quad q : quads) {
      bool keep;
      if (s.fill == FillMethod::Horizontal) {
        const float lo = s.fillOrigin == 0 ? x0 : x1 - w * amount, hi = s.fillOrigin == 0 ? x0 + w * amount : x1;
        keep = Clip(q.x0, q.x1, q.u0, q.u1, lo, hi);
      } else {
        const float lo = s.fillOrigin == 0 ? y0 : y1 - h * amount, hi = s.fillOrigin == 0 ? y0 + h * amount : y1;
        // v runs downward: v1 belongs to y0.
        float vTop = q.v0, vBottom = q.v1;
        keep = Clip(q.y0, q.y1, vBottom, vTop, lo, hi);
        q.v0 = vTop;
        q.v1 = vBottom;
      }
      if (keep) cut.push_back(q);
    }
    quads = std::move(cut);
  }
  DrawQuads(*tex, quads, s.world, s.color);
}

// A pie of the sprite: from the origin's direction, sweeping `fillAmount` of a full turn.
void SdlRenderer::DrawRadial(const Texture& tex, const SpriteDraw& s) {
  const float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
  const float hw = s.width / 2, hh = s.height / 2;
  const float startAngle = std::array<float, 4>{-90.0f, 0.0f, 90.0f, 180.0f}[static_cast<size_t>(std::clamp(s.fillOrigin, 0, 3))];
  const float sweep = 360.0f * amount * (s.fillClockwise ? -1.0f : 1.0f);
  const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 4.0f)));
  const SDL_Color c = ToSdl(s.color);
  auto vertexAt = [&](float lx, float ly) {
    return SDL_Vertex{ToPixels(s.world, lx, ly), c, {0.5f + lx / (2 * hw), 0.5f - ly / (2 * hh)}};
  };
  m_vertices.clear();
  m_vertices.push_back(vertexAt(0, 0));
  for (int i = 0; i <= steps; ++i) {
    const float a = (startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps)) * 3.14159265f / 180.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    // Where the ray leaves the rectangle.
    const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    m_vertices.push_back(vertexAt(dx * t, dy * t));
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(m_vertices.size()); ++i) {
    indices.insert(indices.end(), {0, i, i + 1});
  }
  SDL_RenderGeometry(m_sdl, tex.texture, m_vertices.data(), static_cast<int>(m_vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

const SdlRenderer::Texture* SdlRenderer::TextTexture(const TextDraw& draw, int pixelSize, int wrapPixels,
                                                     const TextFit& fit) {
  const SDL_Color tint = ToSdl(draw.color);
  std::string key = fmt::format("{}|{}|{}|{}|{}|{:02x}{:02x}{:02x}{:02x}|{}|{}|{}", draw.style.fontPath, pixelSize,
                                wrapPixels, static_cast<int>(draw.style.align), draw.style.lineSpacing, tint.r, tint.g,
                                tint.b, tint.a, fit.minPixelSize, fit.boxHeight, draw.text);
  auto it = m_texts.find(key);
  if (it == m_texts.end()) {
    TextStyle style = draw.style;
    style.pixelSize = pixelSize;
    style.wrapWidth = wrapPixels;
    if (fit.minPixelSize > 0) {
      style.pixelSize = m_text.FitPixelSize(draw.text, style, wrapPixels, fit.boxHeight, fit.minPixelSize);
    }
    SurfacePtr s = m_text.Render(draw.text, style);
    Texture tex;
    if (s) {
      SDL_LockSurface(s.get());
      tex = TintedTexture(CoverageOf(*s), tint, m_box.scale);
      SDL_UnlockSurface(s.get());
    }
    it = m_texts.emplace(std::move(key), tex).first;
    Made(it->second);
  } else {
    Touch(it->second);
  }
  return it->second.texture ? &it->second : nullptr;
}

SdlRenderer::TextPlacement SdlRenderer::PlaceText(const TextDraw& t) {
  if (t.text.empty() || t.color.a <= 0.0f) return {};
  // Scale from the transform, so text under a scaled parent is rasterised at its real size.
  const float worldScale = std::sqrt(std::fabs(t.world.a * t.world.d - t.world.b * t.world.c));
  if (worldScale <= 1e-4f) return {};
  const float pixelsPerUnit = m_box.scale * worldScale;
  const int pixelSize = std::max(4, static_cast<int>(std::lround(static_cast<float>(t.style.pixelSize) * pixelsPerUnit)));
  const float wrapUnits = t.style.wrapWidth > 0 ? static_cast<float>(t.style.wrapWidth) : t.width;
  const int wrapPixels = std::max(1, static_cast<int>(std::lround(wrapUnits * pixelsPerUnit)));
  TextFit fit;
  if (t.minFitSize > 0) {
    fit.minPixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.minFitSize) * pixelsPerUnit)));
    fit.boxHeight = std::max(1, static_cast<int>(std::lround(t.height * pixelsPerUnit)));
  }
  TextPlacement place;
  place.texture = TextTexture(t, pixelSize, wrapPixels, fit);
  if (!place.texture) return {};
  place.w = static_cast<float>(place.texture->width) / pixelsPerUnit;
  place.h = static_cast<float>(place.texture->height) / pixelsPerUnit;
  place.x0 = t.style.align == HAlign::Left ? -t.width / 2 : t.style.align == HAlign::Right ? t.width / 2 - place.w : -place.w / 2;
  place.y1 = t.valign == VAlign::Top ? t.height / 2 : t.valign == VAlign::Bottom ? -t.height / 2 + place.h : place.h / 2;
  return place;
}

void SdlRenderer::DrawText(const TextDraw& t) {
  const TextPlacement place = PlaceText(t);
  if (!place.texture) return;
  const Texture& tex = *place.texture;
  const Affine& m = t.world;
  if (m.b == 0.0f && m.c == 0.0f && m.a > 0.0f && m.d > 0.0f) {
    Blit(tex, {0, 0, tex.width, tex.height}, m_box.ToPixelX(m.MapX(place.x0, place.y1)), m_box.ToPixelY(m.MapY(place.x0, place.y1)));
    return;
  }
  DrawQuads(tex, {{place.x0, place.y1 - place.h, place.x0 + place.w, place.y1, 0, 0, 1, 1}}, t.world, Rgba{});
}

}  // namespace render
