// Themed elements: the skin's colours and pictures, from lists or from the style table.
#include "core/views/SkinComponent.h"

#include "core/GlobalEventHandle.h"
#include "core/views/SkinPalette.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

namespace {

// Recolours views for the current skin. Transiform runs on waking, on the first frame and at each
// skin change; it applies the lists first, then either the automatic pass or a single style
// colour. The automatic pass remembers, per view, the skin-1 colour and the colour it last set, so
// Theme can tell a change made by other code from its own and always maps from the skin-1 colour.
Callback<> SkinListener(SkinComponent* component) { return Callback<>(component, &SkinComponent::Transiform); }

bool SameRgb(const ui::Color& a, const ui::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The role picks the dark rule for colours outside the style table: pictures under "icon/" are
// treated as ink, other images as areas.
SkinRole RoleOfImage(const ui::Image& image) {
  return image.sprite.starts_with("icon/") ? SkinRole::Ink : SkinRole::Surface;
}

// Follows one coloured part: a colour changed by code since it was last themed is the
// part's new skin-1 colour; a change of alpha alone (a fade) is kept as it is.
void Follow(ui::Color& current, ui::Color& original, ui::Color& shown) {
  if (current == shown) return;
  if (SameRgb(current, shown)) {
    // Only the alpha is taken over, because the current red, green and blue are already mapped;
    // storing them as the original would map them twice.
    original.a = current.a;
  } else {
    original = current;
  }
}

}  // namespace

void SkinComponent::Awake() {
  Transiform();
  GlobalEventHandle::DoTransiformSkin.Add(SkinListener(this));
  m_listening = true;
}

void SkinComponent::Start() { Transiform(); }

void SkinComponent::OnDestroy() {
  if (m_listening) GlobalEventHandle::DoTransiformSkin.Remove(SkinListener(this));
  m_listening = false;
}

// Under another skin than the first, the automatic forms also theme what code coloured
// or built since (a new cell, a toggled mark) within the frame.
void SkinComponent::Update(ui::Seconds /*frameTime*/) {
  if (!Automatic()) return;
  const int skin = SkinPalette::CurrentSkin();
  // Skin 1 needs no pass per frame, as Map returns its colours unchanged; the switch back to it
  // goes through Transiform.
  if (skin != SkinPalette::kDefaultSkin) ApplyAutomatic(skin);
}

void SkinComponent::Transiform() {
  const int skin = SkinPalette::CurrentSkin();
  ApplyLists(skin);
  if (Automatic()) {
    ApplyAutomatic(skin);
  } else if (!m_style.empty()) {
    ApplyToken(skin);
  }
}

void SkinComponent::ApplyLists(int skin) {
  // Skin 1 reads entry 0. An id of 0 wraps to a huge index, fails the size checks and changes
  // nothing.
  const size_t index = static_cast<size_t>(skin - 1);
  ui::Text* text = Owner().GetText();
  ui::Image* image = Owner().GetImage();
  if (m_isFont && !m_colors.empty() && text && index < m_colors.size()) text->color = m_colors[index];
  if (m_isColor && !m_colors.empty() && image && index < m_colors.size()) image->color = m_colors[index];
  if (m_isSprite && !m_sprites.empty() && image && index < m_sprites.size()) image->sprite = m_sprites[index];
}

void SkinComponent::ApplyToken(int skin) {
  const std::optional<ui::Color> color = SkinPalette::Token(m_style, skin);
  if (!color) return;
  ui::Image* image = Owner().GetImage();
  ui::Text* text = Owner().GetText();
  const bool onText = m_isFont || !image;
  if (onText && text) text->color = *color;
  if (!onText && image) image->color = *color;
}

void SkinComponent::ApplyAutomatic(int skin) {
  std::unordered_map<const ui::View*, Remembered> seen;
  seen.reserve(m_remembered.size());
  if (m_style == kTree) {
    Walk(Owner(), skin, seen);
  } else {
    Theme(Owner(), skin, seen);
  }
  // Only views met in this pass are carried over, so entries of views that are gone do not pile
  // up.
  m_remembered = std::move(seen);
}

void SkinComponent::Walk(ui::View& view, int skin, std::unordered_map<const ui::View*, Remembered>& seen) {
  Theme(view, skin, seen);
  for (const std::unique_ptr<ui::View>& child : view.Children()) {
    // The child's whole subtree is left out, whatever form its own component uses.
    if (child->GetComponent<SkinComponent>()) continue;  // it themes itself
    Walk(*child, skin, seen);
  }
}

void SkinComponent::Theme(ui::View& view, int skin, std::unordered_map<const ui::View*, Remembered>& seen) {
  ui::Image* image = view.GetImage();
  ui::Text* text = view.GetText();
  if (!image && !text) return;
  Remembered entry;
  auto known = m_remembered.find(&view);
  // The address alone is not enough: a new view can be created where a destroyed one was and would
  // inherit its colours.
  if (known != m_remembered.end() && known->second.view.Get() == &view) {
    entry = known->second;
  } else {
    entry.view = view.Ref();
  }
  if (image) {
    // On first sight the present colour counts as the skin-1 colour and as the last one shown, so
    // Follow sees no change.
    if (!entry.hasImage) entry.imageOriginal = entry.imageShown = image->color;
    entry.hasImage = true;
    Follow(image->color, entry.imageOriginal, entry.imageShown);
    // Mapping the shown colour again would drift: under the dark skin a white area missing from
    // the style table gets lightness 0.15, and a second mapping would make it 0.12.
    image->color = entry.imageShown = SkinPalette::Map(entry.imageOriginal, RoleOfImage(*image), skin);
  }
  if (text) {
    if (!entry.hasText) entry.textOriginal = entry.textShown = text->color;
    entry.hasText = true;
    Follow(text->color, entry.textOriginal, entry.textShown);
    text->color = entry.textShown = SkinPalette::Map(entry.textOriginal, SkinRole::Ink, skin);
  }
  seen[&view] = entry;
}
