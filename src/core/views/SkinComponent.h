// A themed element: re-applies the current skin's colour or picture when it wakes and
// whenever the skin changes.
//
// Two ways to theme. With lists, one entry per skin (skin 1 first): `m_isFont` tints the
// text and `m_isColor` the image from `m_colors`, `m_isSprite` swaps the image's picture
// from `m_sprites`; a list shorter than the skin count keeps the element's look for the
// skins beyond it. With `m_style`, the colours come from the style table
// (assets/Prefabs/common/style.json) instead:
//   "panel", "ink", ... : that style colour of the current skin, on the image (or, for
//                         `m_isFont` or a view without an image, the text);
//   "auto"             : this view's own image and text colours, as the current skin shows them;
//   "tree"             : the same for this view and everything under it, except views that
//                         carry their own SkinComponent (one line at a template's root themes it).
// The automatic forms keep each view's skin-1 colours and follow a colour that code sets later.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewRef.h"

class SkinComponent : public ui::Component {
 public:
  static constexpr const char* kAuto = "auto";
  static constexpr const char* kTree = "tree";

  // Template fields.
  bool m_isFont = false;
  bool m_isColor = false;
  bool m_isSprite = false;
  std::vector<ui::Color> m_colors;
  std::vector<std::string> m_sprites;
  std::string m_style;

  // Applies the current skin.
  void Transiform();

 protected:
  void Awake() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  // What the automatic forms remember of one view: its skin-1 colours and what was set last.
  struct Remembered {
    ui::ViewRef view;
    bool hasImage = false, hasText = false;
    ui::Color imageOriginal, textOriginal;
    ui::Color imageShown, textShown;
  };

  void ApplyLists(int skin);
  void ApplyToken(int skin);
  void ApplyAutomatic(int skin);
  void Theme(ui::View& view, int skin, std::unordered_map<const ui::View*, Remembered>& seen);
  void Walk(ui::View& view, int skin, std::unordered_map<const ui::View*, Remembered>& seen);
  bool Automatic() const { return m_style == kAuto || m_style == kTree; }

  std::unordered_map<const ui::View*, Remembered> m_remembered;
  bool m_listening = false;
};
