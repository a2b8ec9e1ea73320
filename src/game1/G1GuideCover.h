// While Game 1's tutorial runs, the controls that a layer above the game draws over it
// (mode B's balance pill, its loading bar and its slide-in video tab) are dimmed as the tutorial's mask
// dims the game, and the pointer goes through them to the mask. Only what the tutorial
// points at then stands out, and only that can be played.
#pragma once

#include <array>
#include <vector>

#include "platform/ui/ViewRef.h"

namespace ui {
class View;
}

class G1GuideCover {
 public:
  // The layer over the game, and its controls that the tutorial covers. The banner strip
  // along the bottom edge is not dimmed: it gives way below the edge while the mask shows.
  static constexpr const char* kLayerName = "AdLayer";
  static constexpr std::array<const char*, 3> kCoveredNames = {"CashPill", "CashLoading", "btn_FreeVideoPo"};

  G1GuideCover() = default;
  G1GuideCover(const G1GuideCover&) = delete;
  G1GuideCover& operator=(const G1GuideCover&) = delete;
  ~G1GuideCover() { Uncover(); }

  // Covers the listed controls that are on `root`'s layer and not covered yet, drawing
  // them at `keep` of their opacity (what the mask lets through). Run every frame of the
  // tutorial: a control may come after it started (the mode is known a moment later).
  void Cover(ui::View& root, float keep);
  // Gives every covered control its opacity and pointer back.
  void Uncover();
  bool Covers(const ui::View& view) const;

 private:
  struct Hit {
    ui::ViewRef view;
    int takes = -1;  // -1: the view's default; else what was set
  };
  struct Covered {
    ui::ViewRef view;
    float alpha = 1;
    std::vector<Hit> hits;
  };
  static void Collect(ui::View& view, std::vector<Hit>& hits);

  std::vector<Covered> m_covered;
};
