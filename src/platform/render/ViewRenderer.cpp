// Turning views into sprite and text draws.
#include "platform/render/ViewRenderer.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace render {
namespace {

// Walks a view tree depth first and submits each visible view to the renderer: its image, then its
// text, then its children, so that children come after the parent they lie on. Opacity and the
// hover or pressed shade pass down the recursion as arguments, and the small converters translate
// the ui types into the renderer's draw structures. A view that clips keeps its clip pushed on the
// renderer while its children are drawn.
Affine ToAffine(const ui::Affine& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

enum class Shade { None, Hover, Pressed };

// Hovering moves each channel towards 1 by a fraction k and pressing scales it by k, so with k =
// 0.5 a channel of 0.4 would become 0.7 or 0.2. Alpha takes only the inherited opacity, whatever
// the shade.
Rgba ToRgba(const ui::Color& c, float alpha, Shade shade) {
  switch (shade) {
    case Shade::None: break;
    case Shade::Hover: {
      const float k = ViewRenderer::kHoverLighten;
      return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a * alpha};
    }
    case Shade::Pressed: {
      const float k = ViewRenderer::kPressedDarken;
      return {c.r * k, c.g * k, c.b * k, c.a * alpha};
    }
  }
  return {c.r, c.g, c.b, c.a * alpha};
}

// A direction becomes an axis plus the end it starts from: origin 0 for left to right and bottom
// to top, 1 for their opposites.
void SetFill(const ui::Image& image, SpriteDraw& draw) {
  draw.fillAmount = image.fillAmount;
  switch (image.fill) {
    case ui::FillDirection::None:
      draw.fill = FillMethod::None;
      break;
    case ui::FillDirection::LeftToRight:
    case ui::FillDirection::RightToLeft:
      draw.fill = FillMethod::Horizontal;
      draw.fillOrigin = image.fill == ui::FillDirection::LeftToRight ? 0 : 1;
      break;
    case ui::FillDirection::BottomToTop:
    case ui::FillDirection::TopToBottom:
      draw.fill = FillMethod::Vertical;
      draw.fillOrigin = image.fill == ui::FillDirection::BottomToTop ? 0 : 1;
      break;
    case ui::FillDirection::Radial:
      draw.fill = FillMethod::Radial360;
      draw.fillOrigin = 2;
      draw.fillClockwise = true;
      break;
  }
}

// Each switch reads one axis of the same value, its default taking the centred cases: TopLeft
// gives Left and Top, while Top gives Center and Top.
void SetAlignment(ui::TextAlign align, TextDraw& draw) {
  using A = ui::TextAlign;
  switch (align) {
    case A::TopLeft: case A::Left: case A::BottomLeft: draw.style.align = HAlign::Left; break;
    case A::TopRight: case A::Right: case A::BottomRight: draw.style.align = HAlign::Right; break;
    default: draw.style.align = HAlign::Center; break;
  }
  switch (align) {
    case A::TopLeft: case A::Top: case A::TopRight: draw.valign = VAlign::Top; break;
    case A::BottomLeft: case A::Bottom: case A::BottomRight: draw.valign = VAlign::Bottom; break;
    default: draw.valign = VAlign::Middle; break;
  }
}

// The view's rectangle in canvas space (its bounding box, should it be rotated).
ClipRect WorldBounds(const ui::View& view) {
  const ui::Affine& m = view.WorldMatrix();
  const float hw = view.Size().x / 2, hh = view.Size().y / 2;
  // Starts inside out, so the first corner replaces all four sides.
  ClipRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const float x : {-hw, hw}) {
    for (const float y : {-hh, hh}) {
      const float wx = m.a * x + m.c * y + m.tx, wy = m.b * x + m.d * y + m.ty;
      r.left = std::min(r.left, wx);
      r.right = std::max(r.right, wx);
      r.bottom = std::min(r.bottom, wy);
      r.top = std::max(r.top, wy);
    }
  }
  return r;
}

void DrawView(const ui::View& view, float parentAlpha, Shade parentShade, const PointerLook& look, Renderer& out) {
  if (!view.ActiveSelf()) return;
  // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25. At zero the whole subtree is
  // skipped.
  const float alpha = parentAlpha * view.Alpha();
  if (alpha <= 0.0f) return;
  // Pressed wins when the same view is also hovered; a view that is neither keeps its parent's
  // shade, so a button's label changes with it.
  const Shade shade = &view == look.pressed ? Shade::Pressed : &view == look.hovered ? Shade::Hover : parentShade;
  const ui::Vec2 size = view.Size();
  if (const ui::Image* image = view.GetImage()) {
    SpriteDraw draw;
    draw.sprite = image->sprite.empty() ? std::string_view("shape/rect") : std::string_view(image->sprite);
    draw.world = ToAffine(view.WorldMatrix());
    draw.width = size.x;
    draw.height = size.y;
    draw.color = ToRgba(image->color, alpha, shade);
    // Under the mouse the button's own face also grows more opaque, so a faint (glass)
    // face shows it too.
    if (shade == Shade::Hover && parentShade != Shade::Hover) draw.color.a += (alpha - draw.color.a) * ViewRenderer::kFaceOpacity;
    SetFill(*image, draw);
    out.DrawSprite(draw);
  }
  if (const ui::Text* text = view.GetText(); text && !text->value.empty()) {
    TextDraw draw;
    draw.text = text->value;
    if (!text->font.empty()) draw.style.fontPath = text->font;
    draw.style.pixelSize = text->size;
    draw.style.lineSpacing = text->lineSpacing;
    if (text->fit) draw.minFitSize = text->MinimumSize();
    SetAlignment(text->align, draw);
    draw.world = ToAffine(view.WorldMatrix());
    draw.width = size.x;
    draw.height = size.y;
    draw.color = ToRgba(text->color, alpha, shade);
    out.DrawText(draw);
  }
  const bool clips = view.ClipsChildren();
  // Pushed after the view's own image and text, so this clip bounds only its descendants; every
  // push needs the matching pop below.
  if (clips) out.PushClip(WorldBounds(view));
  for (const auto& child : view.Children()) DrawView(*child, alpha, shade, look, out);
  if (clips) out.PopClip();
}

}  // namespace

void ViewRenderer::Draw(const ui::View& root, Renderer& out, PointerLook look) {
  DrawView(root, 1.0f, Shade::None, look, out);
}

}  // namespace render
