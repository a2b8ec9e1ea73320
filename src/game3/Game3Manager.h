// The dot-puzzle level selection page: the category list (stars, name, "{0}/{1}" and a
// progress bar, the locked toast) and the level grid of one category, four levels a row,
// locked, playable or done. Both lists scroll by dragging; the arrow keys move a focus ring
// over the items and Enter or Space takes the focused one; the back key goes from the grid
// to the categories and from there home.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Key.h"

class G3Category;
class G3LevelItem;
class G3MapData;

namespace ui {
class Text;
class View;
struct PointerEvent;
}  // namespace ui

class Game3Manager : public ui::Component {
 public:
  static constexpr const char* kPageTemplate = "Prefabs/G003";
  static constexpr const char* kCategoryTemplate = "Prefabs/G00305";
  static constexpr const char* kLevelTemplate = "Prefabs/G00300";
  static constexpr int kListPadding = 240;   // added to the category list's content height
  static constexpr int kGridPadding = 280;   // added to the level grid's content height
  static constexpr float kTopGap = 20.0f;    // from a list's top to its first row

  // Template fields.
  ui::View* ScrollView = nullptr;     // the level grid's viewport
  ui::View* ScrollViewLv = nullptr;   // the category list's viewport
  ui::View* gamebox = nullptr;        // the level items' content
  ui::View* gamebox_LV = nullptr;     // the category items' content
  ui::View* m_video = nullptr;
  ui::Text* m_videoTimer = nullptr;
  ui::Text* m_title = nullptr;        // the grid's category name
  ui::View* m_focus = nullptr;        // the keyboard's focus ring

  G3MapData* m_model = nullptr;
  std::vector<G3Category*> m_lvs;
  std::vector<G3LevelItem*> m_checkPoints;

  static Game3Manager* Instance() { return m_instance; }

  void InitUI();
  void InitLv();
  void UpdateLv();
  void UpdateCheckPoint(int lv);
  void InitEvent();
  void DoClickLv(G3Category* btn);
  void DoClickCheckPoint(G3LevelItem* btn);
  void OnClickReturn();
  void OnClickAds() {}
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);

  // ---- State, for the screens and tests ----
  bool GridShown() const;
  int GridCategory() const { return m_gridCategory; }
  int FocusIndex() const { return m_focusIndex; }
  // Scrolls a list so that its item `index` is in view.
  void ScrollTo(bool grid, int index);
  float ScrollOffset(bool grid) const { return grid ? m_gridScroll : m_listScroll; }

 protected:
  void Awake() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  void RemoveEvents();
  void OnDragList(const ui::PointerEvent& event, bool grid);
  void ApplyScroll(bool grid);
  float ViewportHeight(bool grid) const;
  float ContentHeight(bool grid) const;
  void ReadKeys();
  bool OnKey(ui::Key key);
  void MoveFocus(int step);
  void PlaceFocus();
  int VisibleItems() const;
  ui::View* FocusedView() const;
  void ShowGrid(bool grid);
  void FollowNavigatorFocus();

  float m_listScroll = 0;
  float m_gridScroll = 0;
  int m_gridCategory = 0;
  int m_focusIndex = -1;
  bool m_events = false;
  const ui::View* m_followed = nullptr;

  static inline Game3Manager* m_instance = nullptr;
};
