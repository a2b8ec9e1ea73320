// The Game 2 play controller: taps and drags (and keys) turned into shots, the flight of
// the shot number, the merge and compaction animations between the model's steps, the
// board sinking towards the end line and pushed back by shots and merges, the coin, the
// combo badge and the new-record banner, the guided first game, the props, the pause
// dialog, game over and the continue.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game1/PathRDM.h"
#include "game1/sDropData.h"
#include "game2/G2BlockPool.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Key.h"
#include "platform/ui/PointerEvent.h"

class G2Block;
class G2BoardGenerator;
class GameList;
class OverlayNumber;

namespace ui {
class Text;
class View;
}  // namespace ui

class Game2Manager : public ui::Component {
 public:
  static constexpr int kFinishOffers = 1000;
  static constexpr int kShotBack = 1;
  static constexpr int kMergeBack = 2;
  static constexpr int kContinueBack = 3;
  static constexpr float kContinueLift = 770.0f;
  static constexpr float kBackSeconds = 0.1f;
  static constexpr float kSpeedLimit = 100.0f;
  static constexpr int kGuideShots = 3;  // the forced shots; the next one ends the guide
  static constexpr float kFingerNextColumn = 110.0f;

  static constexpr const char* kFinishTemplate = "Prefabs/finish";
  static constexpr const char* kResultTemplate = "Prefabs/G00203";
  static constexpr const char* kNewNumberTemplate = "Prefabs/G00204";

  // Template fields.
  std::vector<ui::View*> bloodPosList;  // the five launch slots, left to right
  float downSpeed = 10;                 // board units per second
  int m_backLength = 50;
  int m_deleteBackLength = 100;
  float m_upSpeed = 500;
  float speedStepSeconds = 60;          // seconds of sinking between two difficulty steps
  ui::View* m_img_coin = nullptr;
  ui::View* m_img_double = nullptr;     // the combo badge (child text "txt")
  ui::View* m_img_finger = nullptr;
  ui::View* m_map = nullptr;            // the board container
  ui::View* m_mask = nullptr;           // the cover above the board
  ui::View* m_objEndPos = nullptr;      // the end line
  ui::View* m_pannel_props = nullptr;   // holds "img_pros/item1".."item3"
  ui::View* m_txt_tips = nullptr;       // a text with a LanguageComponent
  ui::View* m_img_aim = nullptr;        // the keyboard's aim marker over the launch row
  OverlayNumber* txt_score = nullptr;
  ui::Text* txt_best = nullptr;
  ui::Text* txt_diamond = nullptr;

  // The controller of the living Game 2 view, or nullptr.
  static Game2Manager* Instance() { return m_instance; }

  // ---- Input ----
  void OnTouchMap(const ui::PointerEvent& eventData);
  void OnTouchStartBox(const ui::PointerEvent& eventData);
  void OnTouchMoveBox(const ui::PointerEvent& eventData);
  void onTouchEndBox(const ui::PointerEvent& eventData);
  void OnClickBox(int idx);
  void OnClickProp(int type);
  void OnClickBlock(G2Block* block);
  void OnClickReturn(GameList* obj);
  // The screen's own pause button: what the game list's return button raises.
  void OnClickBack();
  void DownSpeedPlus();

  // ---- Steps (public for the model's callbacks and the tests) ----
  void RefreshMap();
  void Delete(const std::vector<int>& list, int index);
  std::vector<PathRDM> FindPath(const std::vector<int>& list, int index) const;
  void Drop(const std::vector<sDropData>& dropList, const std::vector<int>& newList);
  void OnNullDelete();
  void OnRandomCoin();
  void PlayDoubleAni();
  void PlayNewNumber(int number);
  void UseVedioRefresh();
  void DownMap(float seconds);
  void BackMap(int type);
  void GameOver();
  void RefreshScore(bool isAni);
  void ControlPropsPannel(bool isDel);

  // ---- State, for the screens and tests ----
  G2Block* Block(int index) const;
  G2Block* NextNumber() const { return m_bloodList[2]; }
  int Step() const { return m_step; }
  int DoubleTotal() const { return m_dobleTotal; }
  bool IsBack() const { return m_isBack; }
  int AimColumn() const { return m_aimColumn; }
  const std::vector<ui::View*>& TransformObjs() const { return m_tranformObjs; }
  G2BlockPool& BlockPool() { return m_blockPool; }
  // The board container's anchored y: 0 at the start, lower as the board sinks.
  float BoardOffset() const;
  ui::Vec2 CellWorldPosition(int index) const;
  ui::Vec2 SlotWorldPosition(int slot) const;
  ui::Vec2 FingerRestPosition() const { return m_fingerRest; }
  // Whether the cell view's lower edge has reached the end line.
  bool TouchesEndLine(const G2Block& block) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  G2BoardGenerator& Model() const;
  void Wire();
  void Unwire();
  void LoadUI();
  void LoadBlock();
  void InitLife();
  void CreateNewLife(int number, ui::View& parent, int idx);
  void ReleaseViews();
  void Landing(G2Block& block);
  void AfterMerge(int index);
  void AfterDrop();
  void MoveCoinUp();
  void ShowGuide();
  void PlayFingerAni();
  void StopFingerAni();
  void ShowTxtTips();
  void HideTxtTips();
  void SetTips(const std::string& key);
  void ApplyProp(G2Block& block, int prop);
  void ClearCells(const std::vector<int>& cells);
  void ResumeInterruptedMove();
  void ResumeAfterClosedPause();
  void GoHome(GameList* obj);
  void Restart();
  void HandleKeys();
  void MakeLaunchRowFocusable();
  bool OnLaunchRowKey(ui::Key key);
  void AimAt(int column, bool showMarker);
  void PutNextNumberIn(int slot);
  int SlotAt(ui::Vec2 world) const;
  int ColumnOf(int requested);
  bool Sinking() const;
  void CountPlayTime(float seconds);
  void SaveBoardPosition() const;
  void RefreshHeader();
  static void PlaySound(const std::string& name);

  std::array<G2Block*, 35> blocks{};
  std::array<G2Block*, 5> m_bloodList{};
  std::vector<ui::View*> m_tranformObjs;
  G2BlockPool m_blockPool;
  float m_backTotal = 0;   // the push-back still to be moved
  float m_backTarget = 0;  // where the running push-back ends
  bool m_isBack = false;
  int m_dobleTotal = 0;
  int m_step = 0;
  int m_aimColumn = 2;
  bool m_aimShown = false;
  bool m_wired = false;
  bool m_fingerLooping = false;
  bool m_tipsPulsing = false;
  float m_startSpeed = 10;
  float m_playClock = 0;
  ui::Vec2 m_saveFingerPos;
  ui::Vec2 m_fingerRest;

  static inline Game2Manager* m_instance = nullptr;
};
