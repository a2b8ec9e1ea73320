// The rows' entrance sequence.
#include "progression/RowEntrance.h"

#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"

// Slides a page's rows into the places saved by Remember, which therefore has to run before Play
// moves any row; null rows are left out of both lists, so index i means the same row in each.
void RowEntrance::Remember(const std::vector<ui::View*>& rows) {
  m_rows.clear();
  m_homes.clear();
  for (ui::View* row : rows) {
    if (!row) continue;
    m_rows.push_back(row);
    m_homes.push_back(row->LocalPosition());
  }
}

void RowEntrance::Play(ui::View& page) {
  // Stops an entrance still running, so that rows caught halfway or hidden are first put back in
  // place.
  page.DOKill();
  for (size_t i = 0; i < m_rows.size(); ++i) {
    m_rows[i]->DOKill();
    m_rows[i]->SetLocalPosition(m_homes[i]);
    m_rows[i]->SetActive(true);
  }
  if (ui::Motion::Reduced()) return;
  ui::Sequence& sequence = ui::NewSequence(&page);
  for (size_t i = 0; i < m_rows.size(); ++i) {
    ui::View* row = m_rows[i];
    row->SetLocalPosition({m_homes[i].x, kStartY});
    row->SetActive(false);
    // Row 3 starts at 0.15 s and arrives at 0.35 s.
    sequence.Insert(kStagger * static_cast<float>(i),
                    row->DOLocalMoveY(m_homes[i].y, kSeconds).OnStart([row] { row->SetActive(true); }));
  }
}
