// Keeping a frame's draws, finding where they changed and drawing those regions again.
#include "platform/render/DamageRenderer.h"

#include <algorithm>

namespace render {
namespace {

// Records a frame's draws as commands and, in EndFrame, compares them by position with the
// previous frame's to find the canvas regions that changed. Those regions are repaired through the
// target renderer, or the whole frame is drawn when too much changed or the old pixels cannot be
// relied on. Two command lists take turns as the current and the previous frame. Draws and clips
// belong between BeginFrame and EndFrame, since nothing reaches the target earlier.
bool SameSprite(const SpriteDraw& a, const SpriteDraw& b) {
  return a.world == b.world && a.width == b.width && a.height == b.height && a.color == b.color && a.fill == b.fill &&
         a.fillAmount == b.fillAmount && a.fillOrigin == b.fillOrigin && a.fillClockwise == b.fillClockwise;
}

bool SameText(const TextDraw& a, const TextDraw& b) {
  return a.style == b.style && a.minFitSize == b.minFitSize && a.valign == b.valign && a.world == b.world &&
         a.width == b.width && a.height == b.height && a.color == b.color;
}

bool IsEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Two rectangles close enough that one region costs less than two.
bool Near(const SDL_Rect& a, const SDL_Rect& b) {
  // A rectangle from x 0 to 10 is near one starting at 30, as 30 - 24 = 6 is below 10, but not
  // near one starting at 34.
  constexpr int kSlack = 24;
  return a.x - kSlack < b.x + b.w && b.x - kSlack < a.x + a.w && a.y - kSlack < b.y + b.h && b.y - kSlack < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

}  // namespace

void DamageRenderer::BeginFrame(const Rgba& clear) {
  m_clear = clear;
  // The list itself is not cleared: Next reuses its entries and their string storage, and only the
  // first m_count belong to this frame.
  m_count = 0;
  m_clipStack.clear();
}

DamageRenderer::Command& DamageRenderer::Next() {
  std::vector<Command>& list = m_frames[m_current];
  if (m_count == list.size()) list.emplace_back();
  Command& c = list[m_count++];
  // A reused entry still carries bounds from an older frame.
  c.measured = false;
  c.clipped = !m_clipStack.empty();
  if (c.clipped) c.clip = m_clipStack.back();
  return c;
}

void DamageRenderer::PushClip(const ClipRect& rect) {
  ClipRect inside = rect;
  if (!m_clipStack.empty()) {
    const ClipRect& outer = m_clipStack.back();
    // Each entry is already cut to the ones below it, so a command needs only the top one. Left to
    // right 0 to 100 followed by 50 to 200 gives 50 to 100.
    inside = {std::max(rect.left, outer.left), std::max(rect.bottom, outer.bottom), std::min(rect.right, outer.right),
              std::min(rect.top, outer.top)};
  }
  m_clipStack.push_back(inside);
}

void DamageRenderer::PopClip() {
  if (!m_clipStack.empty()) m_clipStack.pop_back();
}

// The commands keep their own copies of the strings the draws point at; the views are
// pointed at them only when drawn, since the list may move while a frame fills it.
void DamageRenderer::DrawSprite(const SpriteDraw& sprite) {
  Command& c = Next();
  c.isText = false;
  c.name.assign(sprite.sprite);
  c.sprite = sprite;
}

void DamageRenderer::DrawText(const TextDraw& text) {
  Command& c = Next();
  c.isText = true;
  c.name.assign(text.text);
  c.text = text;
}

void DamageRenderer::PointAtOwnText(Command& c) {
  if (c.isText) {
    c.text.text = c.name;
  } else {
    c.sprite.sprite = c.name;
  }
}

bool DamageRenderer::Same(const Command& a, const Command& b) {
  // The names are compared instead of the views inside the draws, which may point at strings the
  // caller no longer keeps.
  if (a.isText != b.isText || a.name != b.name || a.clipped != b.clipped) return false;
  if (a.clipped && (a.clip.left != b.clip.left || a.clip.right != b.clip.right || a.clip.top != b.clip.top ||
                    a.clip.bottom != b.clip.bottom)) {
    return false;
  }
  return a.isText ? SameText(a.text, b.text) : SameSprite(a.sprite, b.sprite);
}

void DamageRenderer::Measure(Command& c) {
  if (c.measured) return;
  PointAtOwnText(c);
  c.bounds = c.isText ? m_target.TextBounds(c.text) : m_target.SpriteBounds(c.sprite);
  c.measured = true;
}

void DamageRenderer::Draw(Command& c) {
  PointAtOwnText(c);
  if (c.clipped) m_target.PushClip(c.clip);
  if (c.isText) {
    m_target.DrawText(c.text);
  } else {
    m_target.DrawSprite(c.sprite);
  }
  if (c.clipped) m_target.PopClip();
  ++m_drawn;
}

void DamageRenderer::AddDamage(SDL_Rect rect) {
  const SDL_Rect canvas = m_target.CanvasRect();
  // Empty bounds and draws wholly off the canvas end here and add no region.
  if (!SDL_IntersectRect(&rect, &canvas, &rect)) return;
  // Merge with every region it touches, then again while the grown one touches more.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < m_regions.size(); ++i) {
      if (!Near(m_regions[i], rect)) continue;
      rect = Union(rect, m_regions[i]);
      // The grown rectangle may now be near regions already passed over, so the search starts
      // again from the first one. The regions kept are therefore never near each other.
      m_regions.erase(m_regions.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      break;
    }
  }
  m_regions.push_back(rect);
  if (m_regions.size() > kMostRegions) {
    SDL_Rect all = m_regions.front();
    for (const SDL_Rect& r : m_regions) all = Union(all, r);
    m_regions = {all};
  }
}

bool DamageRenderer::DamageIsMostOfTheCanvas() const {
  const SDL_Rect canvas = m_target.CanvasRect();
  double area = 0;
  // The regions do not overlap, so no pixel is counted twice.
  for (const SDL_Rect& r : m_regions) area += static_cast<double>(r.w) * r.h;
  return area > kWholeFrameShare * static_cast<double>(canvas.w) * canvas.h;
}

void DamageRenderer::EndFrame() {
  std::vector<Command>& now = m_frames[m_current];
  std::vector<Command>& before = m_frames[1 - m_current];
  m_regions.clear();
  m_drawn = 0;
  // The counter stands last in the chain, so it advances only on frames that no other condition
  // forces to be whole; DrawWhole sets it back to 0.
  bool whole = !m_enabled || !m_target.KeepsPixels() || !m_hasPrevious || !(m_target.Box() == m_previousBox) ||
               m_target.TexturesDropped() != m_previousDropped || ++m_sinceWhole >= kWholeFrameEvery;
  if (!whole) {
    for (const SDL_Rect& r : m_target.StandInRects()) AddDamage(r);
    const size_t common = std::min(m_count, m_previousCount);
    for (size_t i = 0; i < std::max(m_count, m_previousCount); ++i) {
      // Draws are matched by index. If A, B, C becomes A, X, B, C, the entries from index 1 on
      // count as changed, even though B and C only moved along.
      if (i < common && Same(now[i], before[i]) && before[i].measured) {
        now[i].bounds = before[i].bounds;
        now[i].measured = true;
        continue;
      }
      // The old place has to be repaired as well as the new one, or a moved sprite would leave its
      // former picture behind.
      if (i < m_previousCount) AddDamage(before[i].bounds);
      if (i < m_count) {
        Measure(now[i]);
        AddDamage(now[i].bounds);
      }
    }
    whole = DamageIsMostOfTheCanvas();
  }
  m_lastWhole = whole;
  if (whole) {
    m_regions.clear();
    DrawWhole();
  } else {
    DrawRegions();
  }
  m_hasPrevious = true;
  m_previousCount = m_count;
  m_previousBox = m_target.Box();
  m_previousDropped = m_target.TexturesDropped();
  // The list just drawn becomes the previous one, and the next BeginFrame fills the other.
  m_current = 1 - m_current;
}

void DamageRenderer::DrawWhole() {
  m_sinceWhole = 0;
  m_target.BeginFrame(m_clear);
  for (size_t i = 0; i < m_count; ++i) {
    Command& c = m_frames[m_current][i];
    // The bounds are not needed to draw here, but the next frame uses them to repair or carry over
    // these commands.
    Measure(c);
    Draw(c);
  }
  m_target.EndFrame();
}

void DamageRenderer::DrawRegions() {
  for (const SDL_Rect& region : m_regions) {
    m_target.BeginRepair(region, m_clear);
    for (size_t i = 0; i < m_count; ++i) {
      Command& c = m_frames[m_current][i];
      // Everything touching the region is drawn again in its original order, unchanged draws
      // included, because the repair starts from the clear colour. A command touching two regions
      // is drawn, and counted in m_drawn, twice.
      if (!IsEmpty(c.bounds) && SDL_HasIntersection(&c.bounds, &region)) Draw(c);
    }
    m_target.EndRepair();
  }
  m_target.EndRepairs();
}

}  // namespace render
