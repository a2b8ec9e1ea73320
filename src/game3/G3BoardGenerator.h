// The dot-puzzle board model: the cells of one running level, the lines the player draws,
// the press, drag and release rules, the victory test, saving a win, the hint, the tutorial.
//
// The model draws nothing. The board controller feeds it pointer positions in board
// coordinates (origin at the board's centre, y up, the board 565 units wide and high) and
// redraws from the four change callbacks; the model reaches the controller back through
// the four controller hooks, which the controller sets when it is created.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/Callback.h"
#include "core/ConfigRecords.h"
#include "core/EventSlot.h"
#include "game1/Grid.h"
#include "game3/BoardPos.h"
#include "game3/Color_Node.h"

class GameList;  // the game-list page that OnClickReturnHandle carries

class G3BoardGenerator {
 public:
  static constexpr float MAP_WIDTH = 565.0f;
  static constexpr float MAP_HEIGHT = 565.0f;
  static constexpr int kGameId = 3;
  static constexpr int kTutorialLevel = 30001;
  static constexpr int kHintPrice = 100;
  static constexpr int kTutorialSteps = 4;

  // The cells each tutorial step accepts (level 30001, a 5 x 5 board); step k's cells are
  // the solution line of the k-th pair.
  static const std::array<std::vector<int>, kTutorialSteps>& GuideCells();

  struct RowCol {
    int row = 0;
    int col = 0;
  };

  // Raised after every change of lines: redraw all line pieces.
  EventSlot<> DoRefreshHandle;
  // Raised once a level's board is built: create the views.
  EventSlot<> DoReloadMapsHandle;
  // A cell became part of a line (a line cell or the partner dot).
  EventSlot<int> DoAddBlockHandle;
  // A cell left a line.
  EventSlot<int> DoRemoveBlockHandle;
  // The game list's return button while a Game 3 level is the saved game.
  Callback<GameList*> OnClickReturnHandle;

  // The board controller's side, set by the controller: the board is solved; destroy every
  // view of the board; show the hand of a tutorial step (-1: stop it); stop the hand.
  Callback<> ShowVictoryHandle;
  Callback<> DestroyMapHandle;
  Callback<int> PlayHandAnimationHandle;
  Callback<> StopHandAnimationHandle;

  // Set by the controller while the win dialog is shown; cleared when a level starts.
  bool mask_isVictory = false;
  // Set to false at the end of every drag step; nothing reads it.
  bool mask_click = false;

  // The model of the Game 3 board view, made on first use and kept for the whole run.
  static G3BoardGenerator& GetInstance();

  // Starts the level whose ID is `idx`. A level with no row or an unusable map is reported
  // and leaves no board (false); nothing is saved for it then.
  bool StartNewGame(int idx);
  // Forgets the hint data and asks the controller to destroy the board's views.
  void DestroyMap();
  // Leaves the running level for the main menu: the board goes, the level selection of its
  // category is rebuilt, no game stays saved, and the menu shows its cards. The pause's home
  // and the shop's way back to the menu both end a level so.
  void LeaveLevelForMenu();

  // A press at `pos`: the cell a line is now drawn from, or -1.
  int CheckClickPos(BoardPos pos);
  // One drag step of the line through cell `click` with the pointer at `pos`: a new drag
  // cell when the line was shortened, else -1 (the caller keeps its drag cell).
  int CheckDropPos(int click, BoardPos pos);
  // The pointer was released at `pos`: a line ending there next to its partner connects.
  void CheckUpPos(BoardPos pos);
  // The paid hint: redraws the lowest colour that differs from the level's solution.
  void GetPrompted();
  // Records the running level as won and unlocks the next level's category.
  void SaveScore();

  // Board geometry. GetNode is nullptr outside the board and while there is no board.
  Color_Node* GetNode(int row, int col);
  const Color_Node* GetNode(int row, int col) const;
  Color_Node* GetNode(int index);
  const Color_Node* GetNode(int index) const;
  int GetRow(int index) const { return index / m_map_col; }
  int GetCol(int index) const { return index % m_map_col; }
  int GetIndex(int row, int col) const { return row * m_map_col + col; }
  // On the board: strictly inside +-282.5 on both axes (and a board is loaded).
  bool IsOnBoard(BoardPos pos) const;
  // The cell under a position on the board; row 0 is at the top.
  RowCol GetMousePosRowCol(BoardPos pos) const;
  // Where the views put the centre of a cell, in board coordinates.
  BoardPos GetCellCenter(int index) const;
  // The orthogonal neighbours on the board: up, right, down, left.
  std::vector<int> GetAroundNode(int idx) const;

  bool CheckIsConnected(const Color_Node& node) const;
  bool CheckIsVictory();

  // The line pieces' ends: follow `per` to the head, `next` to the end.
  const Color_Node& GetHeadQueue(const Color_Node& node) const;
  const Color_Node& GetEndQueue(const Color_Node& node) const;
  Color_Node& GetHeadQueue(const Color_Node& node);
  Color_Node& GetEndQueue(const Color_Node& node);

  // Cuts the node's line after the node.
  void CleanRestColor(Color_Node& node);
  // Erases the line of `color`; its dots stay, isolated.
  void CleanAllColor(int color);
  // Erases every line.
  void CleanAllColor();
  // A shortest orthogonal path of cell indices from `per` to `end`, both included; it
  // passes through no dot but its ends. Empty when there is none.
  std::vector<int> GetPathNode(int per, int end);

  void InitTipsPath();
  // The lowest colour whose cells differ from its solution line or whose dots are not yet
  // connected; 0 when every colour is solved.
  int GetNeedTipsColor() const;

  bool HandelGuideClick(int idx) const;
  void StartNoviceGuide(int idx);
  void StopNoviceGuide();

  bool HasBoard() const { return !m_maps.empty(); }
  int MapRow() const { return m_map_row; }
  int MapCol() const { return m_map_col; }
  float CellWidth() const { return m_cell_width; }
  float CellHeight() const { return m_cell_height; }
  int CheckPoint() const { return m_checkPoint; }
  int TopCheckPoint() const { return m_topCheckPoint; }
  const LevelModel& MapConfig() const { return m_map_config; }
  const std::vector<std::array<int, 2>>& NodeConfig() const { return m_node_config; }
  const std::vector<std::vector<std::array<int, 3>>>& TipsPath() const { return m_path; }
  bool TipsReady() const { return mask_tips_click; }
  int GuideStep() const { return mask_isInGuide; }
  const std::vector<int>& Guides() const { return l_guides; }

 private:
  // The steps of starting a level.
  void SaveGame(int idx);
  void RelodConfig(const LevelModel& level);
  void InitMap();
  void ReloadNodes();
  void InitGrid();
  void ClearBoard();

  void ResetNode(Color_Node& node);
  void SetNode(int row, int col, int cr, Node_type ty);
  void SetNode(int index, int cr, Node_type type);
  void SetWalk(int index, bool walk);
  bool IsDot(int index) const;

  // One cell of a drag step's path, by what it holds.
  void ShortenOwnLine(Color_Node& end, Color_Node& node);
  void CutInto(Color_Node& end, Color_Node& node);
  void ConnectDot(Color_Node& end, Color_Node& dot);
  void ExtendInto(Color_Node& end, Color_Node& node);
  // Detaches a line cell of another colour from its line and cuts that line behind it.
  void TakeOverCell(Color_Node& node);
  void AdvanceGuide();

  int m_map_row = 5;
  int m_map_col = 5;
  int m_checkPoint = 0;
  int m_topCheckPoint = 0;
  float m_cell_width = 113.0f;
  float m_cell_height = 113.0f;
  LevelModel m_map_config;
  // The board in row-major order; empty while no level is loaded.
  std::vector<Color_Node> m_maps;
  std::vector<std::array<int, 2>> m_node_config;
  std::vector<std::vector<std::array<int, 3>>> m_path;
  std::unique_ptr<Grid> m_grid;
  bool mask_tips_click = false;
  int mask_isInGuide = -1;
  std::vector<int> l_guides;

  static inline std::unique_ptr<G3BoardGenerator> m_instance;
};
