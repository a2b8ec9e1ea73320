// The dot-puzzle rules: starting a level, pressing, dragging and releasing, cutting lines,
// the victory test, saving a win, the hint and the tutorial of the first level.
#include "game3/G3BoardGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "game1/AStar.h"
#include "game3/G3LevelMap.h"
#include "platform/Singletons.h"

namespace {

// Holds the state and rules of the dot puzzle, in which pairs of equal dots are joined by lines
// until the board is full. StartNewGame builds the nodes and the path-finding grid; then a press
// picks a line, a drag searches a path from that line's end to the pointer and applies it cell by
// cell, and a release may join a neighbouring dot. Lines exist only as the per and next links of
// the nodes, so each edit must keep both sides of a link in step. Views follow through the handles
// raised here, and the tutorial restricts which cells respond.
constexpr float kHalfWidth = G3BoardGenerator::MAP_WIDTH / 2.0f;
constexpr float kHalfHeight = G3BoardGenerator::MAP_HEIGHT / 2.0f;
// The views sit one unit off the pointer's board square (x from -282, y from 281).
constexpr float kCellOriginX = -282.0f;
constexpr float kCellOriginY = 281.0f;

constexpr const char* kShopPage = "shop";

// With 5 rows, a value of 5.0 gives row 4, and a value just below zero gives row 0.
int WholePart(float value, int count) {
  const int whole = static_cast<int>(std::floor(value));
  // Float rounding at the far edge must not give a row or column past the board.
  return std::clamp(whole, 0, count - 1);
}

}  // namespace

// One list of permitted cells for each tutorial step. Together the four lists name each index from
// 0 to 24 exactly once, so they fit a level of 25 cells and have to change with it.
const std::array<std::vector<int>, G3BoardGenerator::kTutorialSteps>& G3BoardGenerator::GuideCells() {
  static const std::array<std::vector<int>, kTutorialSteps> cells = {{
      {15, 19, 20, 21, 22, 23, 24},
      {6, 7, 8, 11, 16},
      {0, 1, 2, 3, 4, 5, 9, 10, 13, 14},
      {12, 17, 18},
  }};
  return cells;
}

G3BoardGenerator& G3BoardGenerator::GetInstance() {
  if (!m_instance) {
    m_instance = std::make_unique<G3BoardGenerator>();
    // The instance is dropped through the singleton registry; a later GetInstance then builds a
    // fresh one and registers it again.
    platform::Singletons::Register([] { m_instance.reset(); });
  }
  return *m_instance;
}

// ---- Starting and leaving a level ----

bool G3BoardGenerator::StartNewGame(int idx) {
  mask_isVictory = false;
  const LevelModel* level = Configs::TG00301.Find(idx);
  const std::optional<std::string> problem =
      level ? G3LevelMap::FindProblem(*level) : std::optional<std::string>("there is no such level");
  // The level is checked before anything is saved, so a level that cannot start does not replace
  // the saved checkpoint.
  if (problem) {
    spdlog::error("Game 3 level {} cannot start: {}", idx, *problem);
    ClearBoard();
    StopNoviceGuide();
    return false;
  }
  // The game list may start a level on a board that was left without DestroyMap: hint
  // data of that board would describe another level.
  mask_tips_click = false;
  m_path.clear();

  SaveGame(idx);
  // These four steps depend on their order: the config sizes the board, InitMap gives the nodes
  // their indices, ReloadNodes marks the dots, and InitGrid reads those dots to block their cells.
  RelodConfig(*level);
  InitMap();
  ReloadNodes();
  InitGrid();
  // Raised once the model is complete, so listeners can read the new board; the tutorial starts
  // after it.
  DoReloadMapsHandle.Invoke();
  if (idx == kTutorialLevel) {
    StartNoviceGuide(0);
  } else {
    StopNoviceGuide();
  }
  return true;
}

void G3BoardGenerator::SaveGame(int idx) {
  m_checkPoint = idx;
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(kGameId);
  gm.SaveScore(kGameId, idx);
}

void G3BoardGenerator::RelodConfig(const LevelModel& level) {
  m_map_config = level;
  m_map_row = level.Row;
  m_map_col = level.Col;
  m_cell_width = MAP_WIDTH / static_cast<float>(m_map_col);
  m_cell_height = MAP_HEIGHT / static_cast<float>(m_map_row);
  // The fresh nodes all carry index 0, which the link tests would misread, so InitMap has to
  // follow.
  m_maps.assign(static_cast<size_t>(m_map_row * m_map_col), Color_Node());
}

void G3BoardGenerator::InitMap() {
  for (int r = 0; r < m_map_row; ++r) {
    for (int c = 0; c < m_map_col; ++c) {
      const int index = GetIndex(r, c);
      m_maps[static_cast<size_t>(index)] = Color_Node(index, 0);
    }
  }
}

void G3BoardGenerator::ReloadNodes() {
  m_node_config.clear();
  // The map was checked before the level started, so it parses.
  m_node_config = G3LevelMap::Parse(m_map_config.Maps).value_or(std::vector<std::array<int, 2>>{});
  for (size_t i = 0; i < m_node_config.size() && i < m_maps.size(); ++i) {
    const auto [colour, order] = m_node_config[i];
    // An order of 0 marks a dot. The other entries belong to the solution and stay in
    // m_node_config for the hint, while their cells start empty.
    if (order != 0) continue;
    m_maps[i].type = Node_type::TARGET;
    m_maps[i].color = colour;
  }
}

void G3BoardGenerator::InitGrid() {
  // x is the board row and y the board column.
  m_grid = std::make_unique<Grid>(m_map_row, m_map_col);
  // Only dots are blocked. Cells covered by lines stay walkable, so a drag can run back over its
  // own line or cut through another one.
  for (const Color_Node& node : m_maps) SetWalk(node.index, node.type != Node_type::TARGET);
}

// The row and column counts keep their old values, which is why GetNode also checks the index
// against the size of m_maps.
void G3BoardGenerator::ClearBoard() {
  m_maps.clear();
  m_node_config.clear();
  m_path.clear();
  m_grid.reset();
  mask_tips_click = false;
  m_map_config = LevelModel{};
}

void G3BoardGenerator::DestroyMap() {
  mask_tips_click = false;
  m_path.clear();
  DestroyMapHandle();
}

void G3BoardGenerator::LeaveLevelForMenu() {
  const LevelModel* row = Configs::TG00301.Find(m_checkPoint);
  DestroyMap();
  // Without a config row for the checkpoint this refresh is skipped, but the return to the menu
  // still takes place.
  if (row) GlobalEventHandle::EmitDoRefreshCheckPoint(row->G003);
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  GlobalEventHandle::EmitDoGoHome();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

// ---- Geometry ----

Color_Node* G3BoardGenerator::GetNode(int row, int col) {
  return const_cast<Color_Node*>(std::as_const(*this).GetNode(row, col));
}

const Color_Node* G3BoardGenerator::GetNode(int row, int col) const {
  // Row and column are tested separately because a column past the edge would otherwise turn into
  // a valid index in the next row.
  if (row < 0 || row >= m_map_row || col < 0 || col >= m_map_col) return nullptr;
  const size_t index = static_cast<size_t>(GetIndex(row, col));
  return index < m_maps.size() ? &m_maps[index] : nullptr;
}

Color_Node* G3BoardGenerator::GetNode(int index) { return GetNode(GetRow(index), GetCol(index)); }

const Color_Node* G3BoardGenerator::GetNode(int index) const { return GetNode(GetRow(index), GetCol(index)); }

bool G3BoardGenerator::IsOnBoard(BoardPos pos) const {
  // The comparisons are strict, so a pointer exactly on the border counts as outside.
  return HasBoard() && pos.x > -kHalfWidth && pos.x < kHalfWidth && pos.y > -kHalfHeight && pos.y < kHalfHeight;
}

G3BoardGenerator::RowCol G3BoardGenerator::GetMousePosRowCol(BoardPos pos) const {
  const float dx = pos.x + kHalfWidth;
  // Board y points up while rows count down, so this is zero or less on the board, and its
  // absolute value is the distance from the top edge. A pointer one and a half cell heights below
  // the top gives 1.5 and so row 1.
  const float dy = pos.y - kHalfHeight;
  return {WholePart(std::fabs(dy) / m_cell_height, m_map_row), WholePart(std::fabs(dx) / m_cell_width, m_map_col)};
}

BoardPos G3BoardGenerator::GetCellCenter(int index) const {
  const float col = static_cast<float>(GetCol(index));
  const float row = static_cast<float>(GetRow(index));
  return {kCellOriginX + (col + 0.5f) * m_cell_width, kCellOriginY - (row + 0.5f) * m_cell_height};
}

// The neighbours come in the order above, right, below, left. The column tests stop a row from
// wrapping into the next: on a board of 5 by 5, cell 4 yields 9 and 3, but not 5.
std::vector<int> G3BoardGenerator::GetAroundNode(int idx) const {
  std::vector<int> around;
  const int cells = m_map_row * m_map_col;
  if (idx < 0 || idx >= cells) return around;
  if (idx >= m_map_col) around.push_back(idx - m_map_col);
  if (idx % m_map_col != m_map_col - 1) around.push_back(idx + 1);
  if (idx < cells - m_map_col) around.push_back(idx + m_map_col);
  if (idx % m_map_col != 0) around.push_back(idx - 1);
  return around;
}

// ---- Nodes and lines ----

void G3BoardGenerator::ResetNode(Color_Node& node) {
  // Clears this node alone. Neighbours that still link to it must be corrected by the caller.
  node.color = 0;
  node.per = node.index;
  node.next = node.index;
  node.type = Node_type::NONE;
}

// Colour and type change but the links stay, so a caller that empties a cell has to unlink it as
// well.
void G3BoardGenerator::SetNode(int row, int col, int cr, Node_type ty) {
  if (Color_Node* node = GetNode(row, col)) {
    node->color = cr;
    node->type = ty;
  }
}

void G3BoardGenerator::SetNode(int index, int cr, Node_type type) { SetNode(GetRow(index), GetCol(index), cr, type); }

bool G3BoardGenerator::IsDot(int index) const {
  const Color_Node* node = GetNode(index);
  return node && node->type == Node_type::TARGET;
}

void G3BoardGenerator::SetWalk(int index, bool walk) {
  if (m_grid && GetNode(index)) m_grid->setWalk(GetRow(index), GetCol(index), walk);
}

const Color_Node& G3BoardGenerator::GetHeadQueue(const Color_Node& node) const {
  const Color_Node* at = &node;
  // The walk is bounded by the board, so links that went wrong cannot hang the game.
  for (size_t steps = 0; at->HasPer() && steps < m_maps.size(); ++steps) {
    const Color_Node* before = GetNode(at->per);
    if (!before) break;
    at = before;
  }
  return *at;
}

const Color_Node& G3BoardGenerator::GetEndQueue(const Color_Node& node) const {
  const Color_Node* at = &node;
  for (size_t steps = 0; at->HasNext() && steps < m_maps.size(); ++steps) {
    const Color_Node* after = GetNode(at->next);
    if (!after) break;
    at = after;
  }
  return *at;
}

Color_Node& G3BoardGenerator::GetHeadQueue(const Color_Node& node) {
  return const_cast<Color_Node&>(std::as_const(*this).GetHeadQueue(node));
}

Color_Node& G3BoardGenerator::GetEndQueue(const Color_Node& node) {
  return const_cast<Color_Node&>(std::as_const(*this).GetEndQueue(node));
}

void G3BoardGenerator::CleanRestColor(Color_Node& node) {
  if (!node.HasNext()) return;
  int n = node.next;
  node.next = node.index;
  for (size_t steps = 0; steps < m_maps.size(); ++steps) {
    Color_Node* at = GetNode(n);
    // The last cell links to itself, so after its release the loop meets it once more, finds it
    // isolated and stops.
    if (!at || at->IsIsolated()) break;
    // Read before the links are reset, since the way to the rest of the line would be lost.
    const int following = at->next;
    at->per = at->index;
    at->next = at->index;
    // A dot at the end of the cut part keeps its colour; it only loses its line piece.
    if (at->type == Node_type::SEGMENT) {
      at->color = 0;
      at->type = Node_type::NONE;
    }
    DoRemoveBlockHandle.Invoke(at->index);
    n = following;
  }
}

void G3BoardGenerator::CleanAllColor(int color) {
  // Colour 0 belongs to the empty cells and is no line, so it is refused.
  if (color <= 0) return;
  for (Color_Node& node : m_maps) {
    if (node.color != color) continue;
    // Dots keep their colour and type and lose only their links, which leaves the pair ready to be
    // joined again.
    if (node.type != Node_type::TARGET) SetNode(node.index, 0, Node_type::NONE);
    node.per = node.index;
    node.next = node.index;
    DoRemoveBlockHandle.Invoke(node.index);
  }
}

void G3BoardGenerator::CleanAllColor() {
  for (int color = 1; color <= m_map_config.Target; ++color) CleanAllColor(color);
}

std::vector<int> G3BoardGenerator::GetPathNode(int per, int end) {
  std::vector<int> path;
  if (!m_grid || !GetNode(per) || !GetNode(end)) return path;
  // Dots are blocked in the grid, so both ends are opened for the search and afterwards set back
  // according to their type. Without this no path could start or finish on a dot.
  SetWalk(per, true);
  SetWalk(end, true);
  AStar search(*m_grid, DiagonalMovement::NEVER, HeuristicType::MANHATTAN);
  const std::vector<Node> found = search.Find({GetRow(per), GetCol(per)}, {GetRow(end), GetCol(end)});
  SetWalk(per, !IsDot(per));
  SetWalk(end, !IsDot(end));
  path.reserve(found.size());
  // The grid was built with rows as x, so x goes in as the row here.
  for (const Node& node : found) path.push_back(GetIndex(node.x, node.y));
  return path;
}

// ---- Press, drag and release ----

int G3BoardGenerator::CheckClickPos(BoardPos pos) {
  if (!IsOnBoard(pos)) return -1;
  const RowCol cell = GetMousePosRowCol(pos);
  Color_Node* node = GetNode(cell.row, cell.col);
  if (!node) return -1;
  // The tutorial is asked before the board is touched, so a refused press leaves the lines as they
  // were.
  if (mask_isInGuide != -1 && !HandelGuideClick(node->index)) return -1;
  switch (node->type) {
    case Node_type::SEGMENT:
      // A press inside a line shortens it to that cell, and the drag continues from there.
      CleanRestColor(*node);
      return node->index;
    case Node_type::TARGET:
      // A press on either dot of a pair removes the whole line of that colour, so the new line can
      // start from that dot.
      CleanAllColor(node->color);
      return node->index;
    case Node_type::NONE:
      break;
  }
  return -1;
}

// Extends the line through the clicked cell to the cell under the pointer. The result is -1 unless
// the drag ran back into its own line; then it is the last cell walked, from which the drag has to
// go on because the clicked cell may have been released.
int G3BoardGenerator::CheckDropPos(int click, BoardPos pos) {
  if (!IsOnBoard(pos)) return -1;
  const RowCol cell = GetMousePosRowCol(pos);
  const int target = GetIndex(cell.row, cell.col);
  const Color_Node* clicked = GetNode(click);
  // A drag only moves a line: from a cell that holds none (no press started a line) it
  // would draw a line of no colour.
  if (!clicked || clicked->type == Node_type::NONE) return -1;
  const Color_Node& head = GetHeadQueue(*clicked);
  const Color_Node& end = GetEndQueue(*clicked);
  if (end.index == target) return -1;
  // A line that runs from one dot to the other of its colour is finished and no longer follows the
  // pointer.
  const bool complete = head.index != end.index && head.color == end.color && end.type == Node_type::TARGET;
  if (complete) return -1;
  if (mask_isInGuide != -1 && !HandelGuideClick(target)) return -1;

  std::vector<int> path = GetPathNode(end.index, target);
  if (!path.empty()) {
    const Color_Node& goal = *GetNode(target);
    // A dot of another colour can be approached but not entered, so the path stops one cell before
    // it.
    if (goal.type == Node_type::TARGET && goal.color != end.color) path.pop_back();
    // The path begins with the line's present end, which is already part of the line.
    if (!path.empty()) path.erase(path.begin());
  }

  bool shortened = false;
  int previous = -1;
  for (const int p : path) {
    // Once the line has been shortened, its old cells may be empty, so the line is looked up from
    // the cell walked just before.
    if (shortened) click = previous;
    const Color_Node* from = GetNode(click);
    Color_Node* node = GetNode(p);
    if (!from || !node) continue;
    // The end is looked up again for each cell because the previous step may have moved it.
    Color_Node& lineEnd = GetEndQueue(*from);
    const int lineHead = GetHeadQueue(*from).index;
    switch (node->type) {
      case Node_type::SEGMENT:
        if (node->color == lineEnd.color) {
          ShortenOwnLine(lineEnd, *node);
          shortened = true;
        } else {
          CutInto(lineEnd, *node);
        }
        break;
      case Node_type::TARGET:
        // The line's own starting dot is ignored, since linking to it would close the line into a
        // loop.
        if (node->color == lineEnd.color && node->index != lineHead) ConnectDot(lineEnd, *node);
        break;
      case Node_type::NONE:
        ExtendInto(lineEnd, *node);
        break;
    }
    previous = p;
  }
  DoRefreshHandle.Invoke();
  mask_click = false;
  return shortened ? previous : -1;
}

void G3BoardGenerator::ShortenOwnLine(Color_Node& end, Color_Node& node) {
  Color_Node* at = &end;
  for (size_t steps = 0; at && at->index != node.index && steps < m_maps.size(); ++steps) {
    // The line's head dot is never taken back; a cell of this colour is always after it.
    if (at->type == Node_type::TARGET) break;
    // Saved first, because ResetNode makes the cell link to itself.
    const int before = at->per;
    ResetNode(*at);
    DoRemoveBlockHandle.Invoke(at->index);
    at = GetNode(before);
  }
  node.next = node.index;
}

// Detaches the cell from both sides of its old line: the part before it gets a new end, and the
// part after it is released. The cell's own per link is left for the caller to replace.
void G3BoardGenerator::TakeOverCell(Color_Node& node) {
  if (Color_Node* before = GetNode(node.per); before && before != &node) before->next = before->index;
  CleanRestColor(node);
}

void G3BoardGenerator::CutInto(Color_Node& end, Color_Node& node) {
  TakeOverCell(node);
  end.next = node.index;
  node.per = end.index;
  node.color = end.color;
}

// The dot keeps its type and colour and only gains a predecessor. Joining a pair completes a
// tutorial step, and it may also win the level, so both are checked here.
void G3BoardGenerator::ConnectDot(Color_Node& end, Color_Node& dot) {
  end.next = dot.index;
  dot.per = end.index;
  DoAddBlockHandle.Invoke(dot.index);
  AdvanceGuide();
  CheckIsVictory();
}

// For empty cells only: it overwrites the cell without releasing a line that might be there, which
// is the work of CutInto.
void G3BoardGenerator::ExtendInto(Color_Node& end, Color_Node& node) {
  end.next = node.index;
  node.per = end.index;
  node.type = Node_type::SEGMENT;
  node.color = end.color;
  DoAddBlockHandle.Invoke(node.index);
}

void G3BoardGenerator::CheckUpPos(BoardPos pos) {
  if (!IsOnBoard(pos)) return;
  const RowCol cell = GetMousePosRowCol(pos);
  Color_Node* node = GetNode(cell.row, cell.col);
  if (!node || node->type != Node_type::SEGMENT) return;
  // Only a line's open end connects: joining a middle cell (or a cell of a complete line)
  // to the dot would cut the rest of the line loose and connect the pair a second time.
  if (node->HasNext()) return;
  const int head = GetHeadQueue(*node).index;
  for (const int n : GetAroundNode(node->index)) {
    Color_Node& dot = *GetNode(n);
    // The line's own first dot has the right colour too and may lie next to the open end, so it is
    // left out by its index.
    if (n == head || dot.type != Node_type::TARGET || dot.color != node->color) continue;
    node->next = n;
    dot.per = node->index;
    DoAddBlockHandle.Invoke(n);
    AdvanceGuide();
    DoRefreshHandle.Invoke();
    CheckIsVictory();
    return;
  }
}

// ---- Connection and victory ----

bool G3BoardGenerator::CheckIsConnected(const Color_Node& node) const {
  const Color_Node* other = nullptr;
  // Either end of a line can be tested: from the first dot the search runs forward, from the last
  // one backward. A dot without links is not connected.
  if (node.HasNext()) {
    other = &GetEndQueue(node);
  } else if (node.HasPer()) {
    other = &GetHeadQueue(node);
  } else {
    return false;
  }
  return other->index != node.index && other->type == Node_type::TARGET && other->color == node.color;
}

bool G3BoardGenerator::CheckIsVictory() {
  if (m_maps.empty()) return false;
  for (const Color_Node& node : m_maps) {
    // An empty cell rules out victory even when all pairs are joined: the lines have to fill the
    // board.
    if (node.type == Node_type::NONE) return false;
    if (node.type == Node_type::TARGET && !CheckIsConnected(node)) return false;
  }
  spdlog::info("Congratulations on your victory");
  ShowVictoryHandle();
  return true;
}

void G3BoardGenerator::SaveScore() {
  if (!HasBoard()) return;
  GM& gm = GM::GetInstance();
  m_topCheckPoint = m_checkPoint;
  gm.SaveScoreRecord(kGameId, m_topCheckPoint);
  gm.SaveG003ScoreRecord(m_map_config.G003, m_topCheckPoint);
  const LevelModel* next = Configs::TG00301.Find(m_map_config.Next);
  if (!next) {
    spdlog::info("Game 3 level {} names no next level ({}); no category to unlock", m_checkPoint, m_map_config.Next);
    return;
  }
  // When the next level belongs to another category, a record of 0 is stored for that category,
  // which unlocks it.
  if (next->G003 != m_map_config.G003) gm.SaveG003ScoreRecord(next->G003, 0);
}

// ---- Hint ----

void G3BoardGenerator::InitTipsPath() {
  m_path = G3LevelMap::SolutionLines(m_node_config, m_map_row, m_map_col, m_map_config.Target);
}

// Gives the lowest colour whose line differs from the solution, or 0 if there is none.
int G3BoardGenerator::GetNeedTipsColor() const {
  const size_t cells = std::min(m_maps.size(), m_node_config.size());
  for (int color = 1; color <= m_map_config.Target; ++color) {
    const Color_Node* dot = nullptr;
    for (size_t i = 0; i < cells; ++i) {
      const bool listed = m_node_config[i][0] == color;
      const Color_Node& node = m_maps[i];
      // Catches both kinds of difference: a solution cell that lacks the colour, and a cell that
      // has the colour but lies outside the solution.
      if (listed != (node.color == color)) return color;
      if (!dot && node.type == Node_type::TARGET && node.color == color) dot = &node;
    }
    // The right cells, but a line that stops next to its partner is not solved yet.
    if (dot && !CheckIsConnected(*dot)) return color;
  }
  return 0;
}

void G3BoardGenerator::GetPrompted() {
  if (!HasBoard()) return;
  // The solution lines are worked out at the first hint and kept, until starting or leaving a
  // level resets the flag.
  if (!mask_tips_click) {
    InitTipsPath();
    mask_tips_click = true;
  }
  GM& gm = GM::GetInstance();
  // Without enough gems the shop opens instead, and the board stays unchanged.
  if (!gm.isFullGEM(kHintPrice)) {
    GlobalEventHandle::EmitClickPageButtonHandle(kShopPage, 0);
    return;
  }
  gm.ConsumeGEM(kHintPrice);
  const int color = GetNeedTipsColor();
  if (color == 0 || color > static_cast<int>(m_path.size())) return;
  // The player's attempt in this colour is removed first, so the solution line is drawn from its
  // dot on a clean start.
  CleanAllColor(color);

  // Colours count from 1 and the list from 0, so colour 3 is found at position 2.
  const std::vector<std::array<int, 3>>& line = m_path[static_cast<size_t>(color - 1)];
  if (line.empty()) return;
  Color_Node* prev = GetNode(line.front()[0]);
  for (size_t i = 1; i < line.size() && prev; ++i) {
    Color_Node* node = GetNode(line[i][0]);
    if (!node) break;
    switch (node->type) {
      case Node_type::NONE:
        ExtendInto(*prev, *node);
        break;
      case Node_type::SEGMENT:
        // The solution line may cross a line of another colour, which is cut exactly as in a drag.
        CutInto(*prev, *node);
        break;
      case Node_type::TARGET:
        ConnectDot(*prev, *node);
        break;
    }
    prev = node;
  }
  DoRefreshHandle.Invoke();
}

// ---- Tutorial ----

bool G3BoardGenerator::HandelGuideClick(int idx) const {
  // The list is empty outside the tutorial and would refuse each cell, so callers first check that
  // a guide is running.
  return std::find(l_guides.begin(), l_guides.end(), idx) != l_guides.end();
}

void G3BoardGenerator::StartNoviceGuide(int idx) {
  spdlog::info("Begin Novice guide");
  mask_isInGuide = idx;
  l_guides.clear();
  // Completing the last step, 3, asks for step 4, which has no cells; the guide then ends and the
  // board is free.
  if (idx >= 0 && idx < kTutorialSteps) {
    l_guides = GuideCells()[static_cast<size_t>(idx)];
    PlayHandAnimationHandle(idx);
    return;
  }
  StopNoviceGuide();
  PlayHandAnimationHandle(-1);
}

void G3BoardGenerator::StopNoviceGuide() {
  // The value -1 means that no guide is running, and the press and drag checks rely on it.
  mask_isInGuide = -1;
  l_guides.clear();
  StopHandAnimationHandle();
}

void G3BoardGenerator::AdvanceGuide() {
  // Connections made outside the tutorial also arrive here, and without this test they would start
  // a guide at step 0.
  if (mask_isInGuide != -1) StartNoviceGuide(mask_isInGuide + 1);
}
