// The Game 3 board controller: the views of a running dot-puzzle level built and redrawn
// from the board model's callbacks, the pointer polled every frame into the model's press,
// drag and release rules, the keyboard cursor, the victory wave and the win dialog, the
// pause dialog, the hint and the tutorial hand.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/Constant.h"
#include "game3/BoardPos.h"
#include "platform/ui/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Key.h"

class G3Block;
class G3BoardGenerator;
class G3Line;
class GameList;
struct Color_Node;

namespace ui {
class Text;
class View;
}  // namespace ui

class G3BoardManager : public ui::Component {
 public:
  static constexpr const char* kBoardTemplate = "Prefabs/G00301";
  static constexpr const char* kLineTemplate = "Prefabs/G00302";
  static constexpr const char* kWinTemplate = "Prefabs/G00303";
  static constexpr const char* kCellTemplate = "Prefabs/G00304";
  static constexpr const char* kPauseTitle = "TXT_NO_10007";
  // The stored switch of the colour labels (0 off, 1 on) and the event that says it changed.
  static constexpr const char* kColorAidKey = Constant::LOCAL_COLOR_AID;
  static constexpr const char* kSettingsChanged = "SettingsChanged";
  // "Solve 3 dot puzzles today".
  static constexpr int kTaskLevelsWon = 100105;
  static constexpr float kWaveStep = 0.1f;      // seconds per diagonal of the wave
  static constexpr float kWaveScaleSeconds = 0.04f;
  static constexpr float kHandHold = 0.2f;

  // Template fields.
  ui::View* guide_finger = nullptr;
  ui::View* gameBox = nullptr;
  ui::View* m_cursor = nullptr;      // the keyboard's cell ring
  ui::Text* txt_level = nullptr;     // "Level N"
  ui::Text* txt_diamond = nullptr;   // the diamond count
  ui::Text* txt_price = nullptr;     // the hint's price
  // The views of gameBox are drawn this much larger than the board's own coordinates, so
  // that the board fills the width without a scaled view (scaled sprites are slow to draw).
  float boardScale = 1.0f;

  ui::Vec2 mousePosition;
  ui::Vec2 mouseClickPosition;

  // The controller of the living board view, or nullptr.
  static G3BoardManager* Instance() { return m_instance; }

  // ---- The model's listeners and hooks ----
  void ReloadMaps();
  void RefreshMaps();
  void AddBlock(int index);
  void RemoveBlock(int index);
  void OnClickReturn(GameList* obj);
  void ShowVictory();
  void DestroyMap();
  void PlayHandAnimation(int step);
  void StopHandAnimation();

  // ---- Buttons ----
  void OnClickPrompted();
  // The board's own pause button: what the game list's return button raises.
  void OnClickBack();

  // ---- Steps, public for the frame loop and tests ----
  void CheckMouseClick(BoardPos pos);
  void CheckMouseDrop(BoardPos pos);
  void CheckMouseUp(BoardPos pos);
  void RefreshBoard();
  void LoadBoard();
  G3Line& CreateBlock();
  void RecoveryBlock(ui::View& obj);
  int ExistInBlocks(int index) const;
  void ResetDirection(G3Line& piece, const Color_Node& node);
  ui::Vec2 GetBlockPosition(int index) const;
  // A screen position (design units) in the local coordinates of `obj`.
  static BoardPos InputPosTransformToLocalPos(ui::Vec2 screenPos, const ui::View& obj);
  // Starts a level on the model; a level that cannot start sends the player back to the
  // level list (the model says why in the log).
  static bool StartLevel(int id);
  // Re-reads the colour-aid switch and shows or hides the labels.
  void OnSettingsChanged();
  // The colour-aid labels of the line cells, from the board.
  void RefreshLineLabels();

  // ---- State, for the screens and tests ----
  G3Block* Board(int index) const;
  G3Line* Dot(int index) const;
  const std::vector<G3Line*>& Pieces() const { return m_blocks; }
  size_t PooledPieces() const { return m_recovery.size(); }
  size_t CreatedPieces() const { return m_createdPieces; }
  int DragTarget() const { return isDragTarget; }
  bool CanClick() const { return m_isCanClick; }
  bool WaveRunning() const { return m_waveRunning; }
  bool ColorAid() const { return m_colorAid; }
  int CursorCell() const { return m_cursorCell; }
  bool CarryingByKey() const { return m_keyCarry; }
  int HandStep() const { return m_handStep; }
  // Where the centre of a cell is on the screen (design units), and in gameBox.
  ui::Vec2 CellWorldPosition(int index) const;
  ui::Vec2 ViewCenter(int index) const;
  ui::Vec2 ViewCellSize() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update(ui::Seconds frameTime) override;
  void OnDestroy() override;

 private:
  G3BoardGenerator& Model() const;
  void Wire();
  void Unwire();
  void ReadPointer();
  void ReadKeys();
  bool OnKey(ui::Key key);
  void MoveCursor(int dRow, int dCol);
  void ShowCursor();
  void PlaceCursor();
  void FollowFocus();
  void PickOrDrop();
  void LetGo();
  void WinStep();
  void ShowLevelTitle();
  bool DialogShown() const;
  ui::View* Layer(const char* name) const;
  static void GoToLevelList(int category);

  std::vector<G3Block*> m_boards;
  std::vector<G3Line*> m_maps;
  std::deque<ui::View*> m_recovery;
  std::vector<G3Line*> m_blocks;
  size_t m_createdPieces = 0;
  int isDragTarget = -1;
  bool m_isCanClick = true;
  bool m_waveRunning = false;
  bool m_wired = false;
  bool m_colorAid = false;
  bool m_hintDrawing = false;
  int m_hintPieces = 0;
  int m_cursorCell = -1;
  bool m_keyCarry = false;
  bool m_cursorAway = false;  // hidden while the focus is elsewhere; back on its cell when it returns
  int m_handStep = -1;

  static inline G3BoardManager* m_instance = nullptr;
};
