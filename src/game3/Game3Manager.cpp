// The dot-puzzle level selection: category list, level grid, scrolling, keys and back.
#include "game3/Game3Manager.h"

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "core/GlobalEventHandle.h"
#include "core/Language.h"
#include "game3/G3Category.h"
#include "game3/G3LevelItem.h"
#include "game3/G3MapData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "shell/DialogManager.h"
#include "shell/Utils.h"

namespace {

// Runs a page with two views, of which ShowGrid shows one: the category list and the level grid of
// one category. Taps reach it through the handlers of G3MapData: a category tap opens and fills
// the grid, a level tap hides the page and asks for the game to start. UpdateCheckPoint rereads
// the records and refreshes both views, also when a refresh event arrives. Drags, keys and the
// menu's focus change a scroll offset per view, which ApplyScroll clamps and turns into a content
// position. The focus ring is a separate view, so it is placed again whenever items move.
constexpr float kRow = static_cast<float>(G3MapData::LV_CELL_HEIGHT);
constexpr float kCell = static_cast<float>(G3MapData::CHECK_POINT_CELL_WIDTH);
constexpr int kPerRow = G3MapData::CHECK_POINT_ROW;

bool Shown(const ui::View* view) { return view && view->ActiveSelf(); }

}  // namespace

// ---- Life cycle ----

void Game3Manager::Awake() {
  m_instance = this;
  // Made in Awake, so that GetInstance in Start finds the holder.
  G3MapData::CreateInstance();
  if (ScrollViewLv) ScrollViewLv->OnDrag([this](const ui::PointerEvent& e) { OnDragList(e, false); });
  if (ScrollView) ScrollView->OnDrag([this](const ui::PointerEvent& e) { OnDragList(e, true); });
  if (m_focus) m_focus->SetActive(false);
}

void Game3Manager::Start() {
  // Must come first: InitLv, UpdateCheckPoint and InitEvent do nothing without the model.
  m_model = G3MapData::GetInstance();
  InitUI();
  InitEvent();
}

void Game3Manager::OnDestroy() {
  RemoveEvents();
  // Another page may have taken the pointer since; then it is left alone.
  if (m_instance == this) m_instance = nullptr;
}

void Game3Manager::Update(ui::Seconds) {
  Utils::BackListener(Owner(), [this] { OnClickReturn(); });
  const DialogManager* dialogs = DialogManager::Instance();
  // An open dialog keeps the arrow and Enter keys from reaching the page behind it; no dialog
  // manager counts as no dialog.
  if (!dialogs || !dialogs->IsShow()) ReadKeys();
  FollowNavigatorFocus();
}

void Game3Manager::FollowNavigatorFocus() {
  // Under the menu's focus navigator, the focused item is scrolled into view.
  const ui::FocusNavigator* navigator = ui::FocusNavigator::Instance();
  const ui::View* focused = navigator ? navigator->Focused() : nullptr;
  // Scrolls only when the focus changes. Without m_followed the page would scroll back every frame
  // and undo the user's drag.
  if (!focused || focused == m_followed) return;
  m_followed = focused;
  for (size_t i = 0; i < m_lvs.size(); ++i) {
    if (&m_lvs[i]->Owner() == focused) ScrollTo(false, static_cast<int>(i));
  }
  for (size_t i = 0; i < m_checkPoints.size(); ++i) {
    if (&m_checkPoints[i]->Owner() == focused) ScrollTo(true, static_cast<int>(i));
  }
}

void Game3Manager::InitUI() {
  InitLv();
  // Fills the grid while it is still out of use; the page opens on the list.
  UpdateCheckPoint(G3MapData::kFirstCategory);
  ShowGrid(false);
}

void Game3Manager::InitEvent() {
  // m_events keeps a second call from subscribing twice. A handler added here needs its
  // counterpart in RemoveEvents, or it would be called on a destroyed page.
  if (m_events || !m_model) return;
  m_events = true;
  m_model->DoClickLvHandler += Callback<G3Category*>(this, &Game3Manager::DoClickLv);
  m_model->DoClickCheckPointHandler += Callback<G3LevelItem*>(this, &Game3Manager::DoClickCheckPoint);
  GlobalEventHandle::add_AdsHandle(Callback<const std::string&, bool>(this, &Game3Manager::OnRefreshAdsTimer));
  // The win dialog raises this with its category, so the grid and the records are up to date when
  // the page returns.
  GlobalEventHandle::add_DoRefreshCheckPoint(Callback<int>(this, &Game3Manager::UpdateCheckPoint));
}

void Game3Manager::RemoveEvents() {
  if (!m_events) return;
  m_events = false;
  // Asked for again rather than taken from m_model, because the holder may already have been
  // destroyed at shutdown.
  if (G3MapData* model = G3MapData::GetInstance()) {
    model->DoClickLvHandler -= Callback<G3Category*>(this, &Game3Manager::DoClickLv);
    model->DoClickCheckPointHandler -= Callback<G3LevelItem*>(this, &Game3Manager::DoClickCheckPoint);
  }
  GlobalEventHandle::remove_AdsHandle(Callback<const std::string&, bool>(this, &Game3Manager::OnRefreshAdsTimer));
  GlobalEventHandle::remove_DoRefreshCheckPoint(Callback<int>(this, &Game3Manager::UpdateCheckPoint));
}

// ---- Category list ----

void Game3Manager::InitLv() {
  if (!m_model || !m_model->mConfig || !gamebox_LV) return;
  if (m_model->GetLvCount() > 0) gamebox_LV->SetSize({gamebox_LV->Size().x, ContentHeight(false)});
  int i = 0;
  for (const auto& [key, category] : *m_model->mConfig) {
    ui::View& view = ui::Template::Instantiate(kCategoryTemplate, *gamebox_LV);
    // The category template must carry a G3Category; the result is used without a check.
    G3Category& item = *view.GetComponent<G3Category>();
    item.Init(category.ID, category.Star, 0, category.Count, category.Lang);
    view.SetActive(true);
    // Positions count from the content's centre with y upwards, so the first row's centre lies
    // kTopGap + 75 below the top edge and each further row 150 lower.
    view.SetLocalPosition({0, ContentHeight(false) / 2 - kTopGap - kRow / 2 - kRow * static_cast<float>(i++)});
    m_lvs.push_back(&item);
  }
  UpdateLv();
  ApplyScroll(false);
}

// Shows progress as the position of the record's level in the category's list: a record naming the
// third of 5 levels gives label 3 and progress 3 of 5. The values are reset first, so a record
// that names no listed level, such as 0 or -1, leaves label and progress at 0.
void Game3Manager::UpdateLv() {
  if (!m_model) return;
  for (G3Category* item : m_lvs) {
    const auto found = m_model->m_lv_score.find(std::to_string(item->m_id));
    const int rec = found == m_model->m_lv_score.end() ? -1 : found->second;
    item->SetIsUnLock(rec != -1);
    item->SetLabel(0);
    item->SetProgress(0.0f);
    const std::vector<std::string> keys = m_model->GetcheckPointByLv(item->m_id);
    const std::string record = std::to_string(rec);
    for (size_t k = 0; k < keys.size(); ++k) {
      if (keys[k] != record) continue;
      item->SetLabel(static_cast<int>(k + 1));
      item->SetProgress(static_cast<int>(k + 1), static_cast<int>(keys.size()));
      break;
    }
  }
}

// ---- Level grid ----

void Game3Manager::UpdateCheckPoint(int lv) {
  if (!m_model || !gamebox) return;
  m_model->LoadScore();
  // Items are reused between categories. Hiding them first keeps leftovers of a longer category
  // out of sight and out of VisibleItems.
  for (G3LevelItem* item : m_checkPoints) item->Owner().SetActive(false);
  const std::vector<std::string> keys = m_model->GetcheckPointByLv(lv);
  const int rec = m_model->GetLvScore(lv);
  // A category without levels keeps the previous title, size and m_gridCategory, but its grid
  // shows no items.
  if (!keys.empty()) {
    m_gridCategory = lv;
    gamebox->SetSize({gamebox->Size().x, static_cast<float>(m_model->GetGameBoxHeightEx(lv) + kGridPadding)});
    const float top = gamebox->Size().y / 2 - kTopGap - kCell / 2;
    for (size_t i = 0; i < keys.size(); ++i) {
      const LevelModel* row = Configs::TG00301.Find(keys[i]);
      if (!row) continue;
      // The pool grows only when this category is longer than any shown before.
      if (m_checkPoints.size() <= i) {
        ui::View& view = ui::Template::Instantiate(kLevelTemplate, *gamebox);
        m_checkPoints.push_back(view.GetComponent<G3LevelItem>());
      }
      G3LevelItem& item = *m_checkPoints[i];
      const int index = static_cast<int>(i);
      item.Owner().SetActive(true);
      // Columns are centred on x = 0: column 0 lies at -1.5 * 150 = -225 and column 3 at 225.
      // Index 5 is column 1, row 1, so x = -75, one cell below the top row.
      item.Owner().SetLocalPosition({(static_cast<float>(G3MapData::GetCol(index)) - (kPerRow - 1) / 2.0f) * kCell,
                                     top - kCell * static_cast<float>(G3MapData::GetRow(index))});
      item.number = index + 1;
      item.index = index;
      item.key = keys[i];
      // With record 30105, levels up to 30105 are done and 30106 is also active. A locked category
      // has -1, which makes nothing done or active.
      item.done = rec > 0 && row->ID <= rec;
      item.UpdateUI();
      item.activity = row->ID <= rec + 1;
      item.UpdateUI();
    }
    // Record 0 makes only IDs up to 1 active, so the first level is opened by hand, in line with
    // G3MapData::IsPlayable.
    if (rec == 0 && !m_checkPoints.empty()) {
      m_checkPoints[0]->activity = true;
      m_checkPoints[0]->UpdateUI();
    }
    if (m_title) {
      const G3CateroryModel* category = Configs::TG003.Find(lv);
      m_title->value = category ? Language::GetText(category->Lang) : std::string();
    }
    // The content's height has changed, so the old offset may be out of range and the position
    // must be worked out again.
    ApplyScroll(true);
  }
  UpdateLv();
  if (Shown(m_focus)) PlaceFocus();
}

void Game3Manager::DoClickLv(G3Category* btn) {
  if (!btn) return;
  ShowGrid(true);
  // Reset before UpdateCheckPoint, which applies the offset; a newly opened category starts at its
  // top.
  m_gridScroll = 0;
  UpdateCheckPoint(btn->m_id);
}

void Game3Manager::DoClickCheckPoint(G3LevelItem* btn) {
  if (!btn || !m_model) return;
  // Hidden first: a level that cannot start brings the page back at once, and must not be
  // hidden again after that.
  Owner().SetActive(false);
  m_model->StartNewGame(btn->key);
}

void Game3Manager::ShowGrid(bool grid) {
  if (ScrollView) ScrollView->SetActive(grid);
  if (ScrollViewLv) ScrollViewLv->SetActive(!grid);
  if (ui::View* header = Owner().Find("header_grid")) header->SetActive(grid);
  if (ui::View* header = Owner().Find("header_list")) header->SetActive(!grid);
  // VisibleItems depends on which view is active, so this follows the switches above. With no
  // items the index becomes -1, which FocusedView takes as no focus.
  if (m_focusIndex >= VisibleItems()) m_focusIndex = VisibleItems() - 1;
  if (Shown(m_focus)) {
    m_focusIndex = 0;
    PlaceFocus();
  }
}

bool Game3Manager::GridShown() const { return Shown(ScrollView); }

// Goes back one level at a time: from the grid to the list, and from the list to the main page.
void Game3Manager::OnClickReturn() {
  if (GridShown()) {
    ShowGrid(false);
    if (Shown(m_focus)) {
      // Back on the category the grid belonged to.
      for (size_t i = 0; i < m_lvs.size(); ++i) {
        // Has to follow ShowGrid, which sets the index to 0 while the ring is shown.
        if (m_lvs[i]->m_id == m_gridCategory) m_focusIndex = static_cast<int>(i);
      }
      PlaceFocus();
    }
    return;
  }
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void Game3Manager::OnRefreshAdsTimer(const std::string& timer, bool) {
  if (m_videoTimer) m_videoTimer->value = timer;
  if (!m_video) return;
  // Stops the animation before resetting rotation and scale, since a running tween would overwrite
  // them.
  m_video->DOKill();
  m_video->SetRotation(0);
  m_video->SetScale(1.0f);
}

// ---- Scrolling ----

float Game3Manager::ViewportHeight(bool grid) const {
  const ui::View* viewport = grid ? ScrollView : ScrollViewLv;
  return viewport ? viewport->Size().y : 0.0f;
}

// The grid's height is whatever UpdateCheckPoint last set; the list's is computed, as InitLv needs
// it to size the content.
float Game3Manager::ContentHeight(bool grid) const {
  if (grid) return gamebox ? gamebox->Size().y : 0.0f;
  return m_model ? static_cast<float>(m_model->GetLvCount() * G3MapData::LV_CELL_HEIGHT + kListPadding) : 0.0f;
}

void Game3Manager::ApplyScroll(bool grid) {
  ui::View* content = grid ? gamebox : gamebox_LV;
  if (!content) return;
  float& scroll = grid ? m_gridScroll : m_listScroll;
  // Content of 1000 in a viewport of 700 scrolls from 0 to 300; content that fits has range 0 and
  // stays at the top.
  const float range = std::max(0.0f, content->Size().y - ViewportHeight(grid));
  scroll = std::clamp(scroll, 0.0f, range);
  // The content's top sits at the viewport's top, moved up by the scroll.
  content->SetLocalPosition({0, ViewportHeight(grid) / 2 - content->Size().y / 2 + scroll});
  // The ring follows only the view on screen; scrolling the hidden one must not move it.
  if (Shown(m_focus) && GridShown() == grid) PlaceFocus();
}

void Game3Manager::OnDragList(const ui::PointerEvent& event, bool grid) {
  (grid ? m_gridScroll : m_listScroll) += event.delta.y;
  ApplyScroll(grid);
}

// Scrolls just far enough to show the item with a margin of kTopGap, and not at all when it is
// already in view. An index without an item is ignored.
void Game3Manager::ScrollTo(bool grid, int index) {
  ui::View* item = nullptr;
  if (grid && index >= 0 && static_cast<size_t>(index) < m_checkPoints.size()) item = &m_checkPoints[static_cast<size_t>(index)]->Owner();
  if (!grid && index >= 0 && static_cast<size_t>(index) < m_lvs.size()) item = &m_lvs[static_cast<size_t>(index)]->Owner();
  ui::View* content = grid ? gamebox : gamebox_LV;
  if (!item || !content) return;
  // The item's distance from the content's top, and the part of the content in view.
  const float fromTop = content->Size().y / 2 - item->LocalPosition().y;
  const float half = item->Size().y / 2 + kTopGap;
  float& scroll = grid ? m_gridScroll : m_listScroll;
  if (fromTop - half < scroll) scroll = fromTop - half;
  // With scroll 0, a viewport of 600 and an item 700 from the top with half 100, the lower edge at
  // 800 gives scroll 200.
  if (fromTop + half > scroll + ViewportHeight(grid)) scroll = fromTop + half - ViewportHeight(grid);
  ApplyScroll(grid);
}

// ---- Keys: arrows move the focus ring, Enter or Space takes the item ----

void Game3Manager::ReadKeys() {
  ui::Input& input = ui::Canvas::Current().GetInput();
  // A local copy, so that consuming keys cannot disturb the loop.
  const std::vector<ui::Key> keys = input.Keys();
  for (const ui::Key key : keys) {
    // An earlier key in the same frame may have started a level and hidden the page; the remaining
    // keys are then not for it.
    if (!Owner().ActiveInHierarchy()) return;
    if (OnKey(key)) input.ConsumeKey(key);
  }
}

int Game3Manager::VisibleItems() const {
  if (!GridShown()) return static_cast<int>(m_lvs.size());
  int count = 0;
  // Active items fill the front of the pool, so indices below this count belong to the current
  // category.
  for (const G3LevelItem* item : m_checkPoints) count += item->Owner().ActiveSelf() ? 1 : 0;
  return count;
}

ui::View* Game3Manager::FocusedView() const {
  if (m_focusIndex < 0) return nullptr;
  const size_t i = static_cast<size_t>(m_focusIndex);
  if (GridShown()) return i < m_checkPoints.size() ? &m_checkPoints[i]->Owner() : nullptr;
  return i < m_lvs.size() ? &m_lvs[i]->Owner() : nullptr;
}

// Returns true for keys it handles, which ReadKeys then consumes. Up and Down move by a whole row:
// 4 items in the grid, 1 in the list.
bool Game3Manager::OnKey(ui::Key key) {
  const bool grid = GridShown();
  const int across = grid ? kPerRow : 1;
  switch (key) {
    case ui::Key::Up: MoveFocus(-across); return true;
    case ui::Key::Down: MoveFocus(across); return true;
    case ui::Key::Left: MoveFocus(-1); return true;
    case ui::Key::Right: MoveFocus(1); return true;
    case ui::Key::Enter:
    case ui::Key::Space: {
      // While no ring is visible, Enter or Space only brings it up, so nothing is started unseen.
      if (!Shown(m_focus) || m_focusIndex < 0) {
        MoveFocus(0);
        return true;
      }
      const size_t i = static_cast<size_t>(m_focusIndex);
      if (grid && i < m_checkPoints.size()) {
        m_checkPoints[i]->OnClick();
      } else if (!grid && i < m_lvs.size()) {
        m_lvs[i]->OnClick();
      }
      return true;
    }
    default: return false;
  }
}

void Game3Manager::MoveFocus(int step) {
  const int count = VisibleItems();
  if (count == 0) return;
  if (!Shown(m_focus) || m_focusIndex < 0) {
    m_focusIndex = 0;
  } else {
    // Steps stop at the ends: with 10 items, Down from index 8 aims at 12 and lands on 9, and Up
    // from index 2 lands on 0.
    m_focusIndex = std::clamp(m_focusIndex + step, 0, count - 1);
  }
  // Scrolled first, because the ring copies the item's position. PlaceFocus is still needed, as
  // ApplyScroll skips a hidden ring.
  ScrollTo(GridShown(), m_focusIndex);
  PlaceFocus();
}

void Game3Manager::PlaceFocus() {
  ui::View* item = FocusedView();
  if (!m_focus || !item) {
    if (m_focus) m_focus->SetActive(false);
    return;
  }
  m_focus->SetActive(true);
  // Drawn last among its siblings, so that they do not cover it.
  m_focus->SetAsLastSibling();
  // Position rather than LocalPosition, since the item's local position is relative to the
  // scrolled content.
  m_focus->SetPosition(item->Position());
  // Slightly larger than the item, so that the ring shows around it: 150 becomes 162.
  m_focus->SetSize(item->Size() + ui::Vec2{12, 12});
}
