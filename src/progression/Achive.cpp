// The achievement page.
#include "progression/Achive.h"

#include "core/GlobalEventHandle.h"
#include "platform/ui/View.h"
#include "progression/AchiveItem.h"
#include "shell/Utils.h"

// Gathers the views of the non-null rows once, replays their entrance each time the page is
// enabled, and polls the back key every frame to raise the main-page event.
void Achive::Awake() {
  std::vector<ui::View*> rows;
  for (AchiveItem* item : m_items) {
    if (item) rows.push_back(&item->Owner());
  }
  m_entrance.Remember(rows);
}

void Achive::OnEnable() { m_entrance.Play(Owner()); }

void Achive::Update(ui::Seconds /*frameTime*/) { Utils::BackListener(Owner(), [this] { OnClickReturn(); }); }

void Achive::OnClickReturn() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }
