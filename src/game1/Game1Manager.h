// The Game 1 play controller: the board's cell views and the lives row, taps and drags
// turned into model steps, and every animation of a move, each answering the model's
// callback and calling back into the model when it ends. Also the props, the heart, the
// first-game tutorial, the idle tip, the pause dialog and the game-over screens.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game1/G1BlockPool.h"
#include "game1/G1GuideCover.h"
#include "game1/PathRDM.h"
#include "game1/TransformControl.h"
#include "game1/sDropData.h"
#include "platform/ui/Component.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Key.h"
#include "platform/ui/PointerEvent.h"

class G1Block;
class G1BlockEvent;
class G1CashLayer;
class Game1DataLoader;
class GameList;
class OverlayNumber;

namespace ui {
class Focusable;
class Text;
class View;
}  // namespace ui

class Game1Manager : public ui::Component {
 public:
  static constexpr int kGuideCell = 12;
  static constexpr float kTipSeconds = 30.0f;
  static constexpr int kFinishOffers = 1000;
  static constexpr float kHammerOffset = 80.0f;  // the hammer lands right of its cell
  static constexpr float kDragLift = 100.0f;      // the dragged life floats above a finger (not a mouse)
  static constexpr float kPropStartY = 700.0f;    // props fly in from above the screen
  static constexpr float kPropSpeed = 800.0f;     // units per second
  static constexpr float kHeartJumpHeight = 60.0f;

  static constexpr const char* kLifeTemplate = "Prefabs/G00105";
  static constexpr const char* kNewNumberTemplate = "Prefabs/G00104";
  static constexpr const char* kFinishTemplate = "Prefabs/finish";
  static constexpr const char* kResultTemplate = "Prefabs/G00102";
  static constexpr const char* kTipTemplate = "Prefabs/G00106";
  static constexpr const char* kCellTemplate = "Prefabs/G00101";

  // Template fields.
  ui::View* gameBox = nullptr;
  ui::View* bloodBox = nullptr;
  std::vector<ui::View*> bloodPosList;  // the five slot anchors
  ui::View* m_pannel_props = nullptr;
  std::vector<ui::View*> m_img_props;   // the flying images of props 1 to 3
  OverlayNumber* txt_score = nullptr;
  ui::Text* txt_best = nullptr;
  ui::Text* txt_diamond = nullptr;
  ui::View* m_img_double = nullptr;     // the chain badge (child text "txt")
  ui::View* m_img_heart = nullptr;
  ui::View* m_mask = nullptr;           // the tutorial's dimming layer
  ui::View* m_guideLayer = nullptr;     // what the tutorial lifts above the mask
  ui::View* m_figner = nullptr;
  ui::Vec2 m_fingerRect2{100, -70};

  // The controller of the living Game 1 view, or nullptr.
  static Game1Manager* Instance() { return m_instance; }

  // ---- Entry points from the views ----
  void OnClickProp(int type);
  void OnClickBlock(G1Block* block);
  void OnDownLife(G1BlockEvent& life, const ui::PointerEvent& event);
  void OnDragLife(G1BlockEvent& life, const ui::PointerEvent& event);
  void OnEndDragLife(G1BlockEvent& life, const ui::PointerEvent& event);
  void OnClickReturn(GameList* page);
  // The screen's own back button: what the game list's return button will raise.
  void OnClickBack();

  // ---- Steps of a move (public for the callbacks and tests) ----
  void InitLife();
  void MoveBloodToMap(int cell);
  void Delete(const std::vector<int>& list, int index);
  std::vector<PathRDM> FindPath(const std::vector<int>& list, int index) const;
  void Drop(const std::vector<sDropData>& moves, const std::vector<int>& refills);
  void PlayDoubleAni();
  void PlayNewNumber(int n);
  void OnRandomHeart();
  void UseHeart(int idx);
  void ControlPropsPannel(bool isClose);
  void PlayUseProp(int cell, int id);
  void GameOver();
  void RefreshScore(bool isAni);
  void RefreshMap();

  // ---- State, for the screens and tests ----
  G1Block* Block(int index) const { return m_blocks[static_cast<size_t>(index)]; }
  G1BlockEvent* Life(int slot) const { return m_bloodList[static_cast<size_t>(slot)]; }
  int GuideStatus() const { return m_guideStatus; }
  int DoubleTotal() const { return m_dobleTotal; }
  bool MarkTips() const { return m_markTips; }
  float TipsTime() const { return m_tips_time; }
  float Score() const { return score; }
  const std::vector<ui::View*>& TransformObjs() const { return m_tranformObjs; }
  G1BlockPool& BlockPool() { return m_blockPool; }
  // The world position of a cell's place on the board.
  ui::Vec2 CellWorldPosition(int index) const;
  // The cell the keyboard's cursor is on (the board takes the arrows, Enter and Space
  // while it has the focus).
  int KeyCell() const { return m_keyCell; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  Game1DataLoader& Model() const;
  void Wire();
  void Unwire();
  void FindSharedObjects();
  void CreateBlocks();
  void ReleaseBlocks();
  void MakeBoardFocusable();
  bool OnBoardKey(ui::Key key);
  bool MoveKeyCell(int rows, int cols);
  void DestroyLives();
  G1BlockEvent& MakeLife(int slot);
  void PlaceLife(G1BlockEvent& life, int slot, bool atSlotScale);
  void ReturnLifeToSlot(G1BlockEvent& life);
  void ShiftLives();
  void Landing(int cell, int n);
  void AfterMerge(int index);
  void AfterDrop();
  void AddNewLife();
  void AfterHeartJump(int idx);
  void AfterHeartCopy(ui::View& copy);
  void AfterProp(int cell);
  void ShowDontMoney();
  static void IgnorePointer(ui::View& view);
  ui::Vec2 HammerStop(const ui::View& image, ui::Vec2 cell) const;
  void CheckGuide();
  // Whether the tutorial's mask is on screen.
  bool GuideShown() const;
  void KeepFocusOnGuide();
  void LiftGuideObjects();
  void ReturnGuideObjects();
  void EndGuide();
  void UpdateGuideCover();
  void ResumeInterruptedMove();
  void UpdateTips(ui::Seconds frameTime);
  void ShowTip();
  void DeselectProp();
  void GoHome();
  void Restart();
  static void PlaySound(const std::string& name);

  std::array<G1Block*, 25> m_blocks{};
  int m_keyCell = kGuideCell;
  ui::Focusable* m_boardFocus = nullptr;
  std::array<G1BlockEvent*, 5> m_bloodList{};
  std::vector<ui::View*> m_tranformObjs;
  std::vector<TransformControl> m_transformList;
  G1BlockPool m_blockPool;
  G1GuideCover m_guideCover;
  float score = 0;
  int m_dobleTotal = 0;
  int m_guideStatus = 0;
  float m_tips_time = 0;
  bool m_markTips = true;
  bool m_wired = false;
  ui::View* dontMoney = nullptr;
  ui::View* modifiyUI = nullptr;
  ui::View* panel_mask = nullptr;

  static inline Game1Manager* m_instance = nullptr;
};
