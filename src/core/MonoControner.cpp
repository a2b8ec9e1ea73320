// Frame ticks of the update listeners and the routines.
#include "core/MonoControner.h"

#include <algorithm>

void MonoControner::StartCoroutine(Routine routine) {
  if (routine && routine()) m_routines.push_back(std::move(routine));
}

void MonoControner::Update() {
  updateEvent.Invoke();
  // A routine started by a listener or routine of this frame takes its next step next frame.
  std::vector<Routine> running = std::move(m_routines);
  m_routines.clear();
  std::vector<Routine> keep;
  for (Routine& routine : running) {
    if (routine()) keep.push_back(std::move(routine));
  }
  keep.insert(keep.end(), std::make_move_iterator(m_routines.begin()), std::make_move_iterator(m_routines.end()));
  m_routines = std::move(keep);
}
