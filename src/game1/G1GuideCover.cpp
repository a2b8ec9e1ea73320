// Dimming the controls over the game while Game 1's tutorial runs.
#include "game1/G1GuideCover.h"

#include <algorithm>

#include "platform/ui/View.h"

// Saves each view's setting before switching it off, through the whole subtree, so Uncover can
// restore every view separately.
void G1GuideCover::Collect(ui::View& view, std::vector<Hit>& hits) {
  hits.push_back({view.Ref(), view.TakesPointerSet() ? (view.TakesPointer() ? 1 : 0) : -1});
  view.SetTakesPointer(false);
  for (const auto& child : view.Children()) Collect(*child, hits);
}

void G1GuideCover::Cover(ui::View& root, float keep) {
  ui::View* layer = root.Find(kLayerName);
  if (!layer) return;
  for (const char* name : kCoveredNames) {
    ui::View* control = layer->Find(name);
    // A second pass over a covered control would save the dimmed opacity as its own: with keep
    // 0.5, 1 becomes 0.5, then 0.25.
    if (!control || Covers(*control)) continue;
    Covered covered{control->Ref(), control->Alpha(), {}};
    control->SetAlpha(covered.alpha * keep);
    Collect(*control, covered.hits);
    m_covered.push_back(std::move(covered));
  }
}

void G1GuideCover::Uncover() {
  for (const Covered& covered : m_covered) {
    ui::View* control = covered.view.Get();
    if (!control) continue;
    control->SetAlpha(covered.alpha);
    for (const Hit& hit : covered.hits) {
      ui::View* view = hit.view.Get();
      if (!view) continue;
      // A view that had no setting of its own goes back to having none.
      if (hit.takes < 0) view->ResetTakesPointer();
      else view->SetTakesPointer(hit.takes != 0);
    }
  }
  // With the list empty, a repeated call, such as the destructor's, changes nothing, and Cover can
  // start afresh.
  m_covered.clear();
}

bool G1GuideCover::Covers(const ui::View& view) const {
  return std::any_of(m_covered.begin(), m_covered.end(),
                     [&view](const Covered& covered) { return covered.view.Get() == &view; });
}
