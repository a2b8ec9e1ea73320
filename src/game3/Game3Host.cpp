// The stand-in host of Game 3: level selection and board, page events, back key, shop toast.
#include "game3/Game3Host.h"

#include "core/GlobalEventHandle.h"
#include "game3/G3BoardGenerator.h"
#include "game3/G3BoardManager.h"
#include "platform/ui/Template.h"
#include "platform/ui/View.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"

void Game3Host::Awake() {
  GlobalEventHandle::add_OnClickPageButtonHandle(Callback<const std::string&, int>(this, &Game3Host::OnClickPageButton));
}

void Game3Host::OnDestroy() {
  GlobalEventHandle::remove_OnClickPageButtonHandle(Callback<const std::string&, int>(this, &Game3Host::OnClickPageButton));
}

void Game3Host::Update(ui::Seconds) {
  if (!m_board || !m_board->ActiveSelf()) return;
  Utils::BackListener(*m_board, [] {
    G3BoardGenerator& model = G3BoardGenerator::GetInstance();
    if (model.OnClickReturnHandle) model.OnClickReturnHandle(nullptr);
  });
}

void Game3Host::OnClickPageButton(const std::string& name, int value) {
  if (name == kStartEvent) {
    StartLevel(value);
  } else if (name == "main" || name == kLevelListPage) {
    // Until the main menu exists, home is the level selection.
    ShowLevelSelection();
  } else if (name == "shop") {
    ToastManager::Show(kNoDiamonds, true);
  }
}

void Game3Host::StartLevel(int id) {
  if (!m_board) {
    m_board = &ui::Template::Instantiate(G3BoardManager::kBoardTemplate, Owner());
    // Below the page in drawing order; only one of the two is shown at a time.
    m_board->SetAsFirstSibling();
  }
  m_board->SetActive(true);
  if (page) page->SetActive(false);
  if (!G3BoardManager::StartLevel(id)) ShowLevelSelection();
}

void Game3Host::ShowLevelSelection() {
  if (m_board) m_board->SetActive(false);
  if (page) page->SetActive(true);
}
