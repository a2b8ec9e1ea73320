// The Game 3 board controller: views from the model's callbacks, pointer and keys, the
// victory wave, the win and pause dialogs, the hint and the tutorial hand.
#include "game3/G3BoardManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/AudioManager.h"
#include "core/Configs.h"
#include "core/EventCenter.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/Language.h"
#include "game3/G3Block.h"
#include "game3/G3BoardGenerator.h"
#include "game3/G3Line.h"
#include "game3/G3WinDialog.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/Input.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "progression/TaskData.h"
#include "shell/DialogManager.h"
#include "shell/GameList.h"
#include "shell/Pause.h"
#include "shell/Utils.h"

namespace {

// Turns the model's events into views and the player's input into calls on the model, which alone
// knows the puzzle rules. Wire subscribes to the model; ReloadMaps then builds a cell view and a
// dot view per board index, AddBlock and RemoveBlock keep the line pieces in step with the lines,
// and RefreshBoard recolours cells and stars after a release. Pointer and keyboard share
// isDragTarget and end in the same press, drag and release calls of the model. A solved board
// passes through ShowVictory and then WinStep; DestroyMap must clear views, flags and tweens
// before another board is built.
constexpr const char* kBoardLayer = "game_board";
constexpr const char* kDotLayer = "game_block";
constexpr const char* kLineLayer = "game_line";
constexpr const char* kLevelListPage = "G003";
// Scales of the victory wave: a view dips to 0.95, swells to 1.05 and settles at 1. kWaveRise and
// kWaveSettle are both counted from the start of the dip, not from each other.
constexpr float kWaveLow = 0.95f;
constexpr float kWaveHigh = 1.05f;
constexpr float kWaveRise = 0.2f;    // from the dip to the swell
constexpr float kWaveSettle = 0.4f;  // from the dip to the rest
// Delay between the starts of neighbouring hint pieces, and the time one piece takes to grow.
// Growth outlasts the delay, so about three pieces grow at once.
constexpr float kHintPieceDelay = 0.04f;
constexpr float kHintPieceGrow = 0.12f;
const ui::Color kCursorIdle{1, 1, 1, 0.9f};
const ui::Color kCursorCarry{1.0f, 0.541f, 0.239f, 1.0f};  // the accent

struct HandMove {
  int cell;
  float seconds;
};
// The start is a placement without a tween; the moves follow in order. PlayHandAnimation reads
// moves.back(), so a path needs at least one move.
struct HandPath {
  int start;
  std::vector<HandMove> moves;
};

// The tutorial hand's path per step: from one dot of the step's pair to the other.
const std::vector<HandPath>& HandPaths() {
  // Cell indices of the 5 x 5 tutorial board, so 19 is row 3, column 4. Only the corners of a path
  // are listed: 24 to 20 sweeps the bottom row in one straight move, and a longer stretch gets
  // more seconds. The entry's position is the tutorial step, so the order must match the model's
  // steps.
  static const std::vector<HandPath> paths = {
      {19, {{24, 0.4f}, {20, 1.4f}, {15, 0.3f}}},
      {16, {{6, 0.5f}, {8, 0.5f}}},
      {13, {{14, 0.4f}, {4, 0.8f}, {0, 1.3f}, {10, 0.6f}}},
      {12, {{17, 0.4f}, {18, 0.5f}}},
  };
  return paths;
}

void PlaySound(const char* name) { AudioManager::GetInstance().PlayEffect(name); }

}  // namespace

G3BoardGenerator& G3BoardManager::Model() const { return G3BoardGenerator::GetInstance(); }

// ---- Life cycle ----

void G3BoardManager::Awake() {
  m_instance = this;
  Wire();
  // The hand and the cursor stay hidden until a tutorial step or a key asks for them.
  if (guide_finger) guide_finger->SetActive(false);
  if (m_cursor) m_cursor->SetActive(false);
  m_colorAid = platform::KeyValueStore::Current().GetInt(kColorAidKey, 0) == 1;
  if (gameBox) {
    // Under the menu's focus navigator the board is a focus of its own that takes the
    // arrows, Enter and Space while it holds the focus.
    ui::Focusable& focus = gameBox->AddComponent<ui::Focusable>();
    focus.preferred = true;
    // OnKey stands last because it acts on the board: the tests before it must stop the key while
    // a dialog is up, the level is won or no board is loaded.
    focus.onKey = [this](ui::Key key) { return !DialogShown() && !Model().mask_isVictory && Model().HasBoard() && OnKey(key); };
  }
  EventCenter::Getinstate().AddEventListener(kSettingsChanged, Callback<>(this, &G3BoardManager::OnSettingsChanged));
}

void G3BoardManager::OnDestroy() {
  Unwire();
  // Getinstate is called only if the event centre still exists. The callback is built again from
  // the same object and method, as that pair is what identifies the listener added in Awake.
  if (EventCenter::HasInstate()) {
    EventCenter::Getinstate().RemoveEventListener(kSettingsChanged, Callback<>(this, &G3BoardManager::OnSettingsChanged));
  }
  // A newer controller may already have put itself in m_instance; only the own entry is cleared.
  if (m_instance == this) m_instance = nullptr;
}

void G3BoardManager::Start() {
  m_isCanClick = true;
  if (txt_price) txt_price->value = std::to_string(G3BoardGenerator::kHintPrice);
}

// Connects this controller to the model, which outlives it. m_wired makes a second call harmless;
// without it the += events would hold two entries and each change would be handled twice.
void G3BoardManager::Wire() {
  if (m_wired) return;
  m_wired = true;
  G3BoardGenerator& model = Model();
  model.DoReloadMapsHandle += Callback<>(this, &G3BoardManager::ReloadMaps);
  model.DoRefreshHandle += Callback<>(this, &G3BoardManager::RefreshMaps);
  model.DoAddBlockHandle += Callback<int>(this, &G3BoardManager::AddBlock);
  model.DoRemoveBlockHandle += Callback<int>(this, &G3BoardManager::RemoveBlock);
  model.OnClickReturnHandle = Callback<GameList*>(this, &G3BoardManager::OnClickReturn);
  model.ShowVictoryHandle = Callback<>(this, &G3BoardManager::ShowVictory);
  model.DestroyMapHandle = Callback<>(this, &G3BoardManager::DestroyMap);
  model.PlayHandAnimationHandle = Callback<int>(this, &G3BoardManager::PlayHandAnimation);
  model.StopHandAnimationHandle = Callback<>(this, &G3BoardManager::StopHandAnimation);
}

// Mirror of Wire: the shared events lose just this object's entries, while the single hooks are
// emptied. A handle added to Wire needs its counterpart here, or the model would keep calling a
// destroyed controller.
void G3BoardManager::Unwire() {
  if (!m_wired) return;
  m_wired = false;
  G3BoardGenerator& model = Model();
  model.DoReloadMapsHandle -= Callback<>(this, &G3BoardManager::ReloadMaps);
  model.DoRefreshHandle -= Callback<>(this, &G3BoardManager::RefreshMaps);
  model.DoAddBlockHandle -= Callback<int>(this, &G3BoardManager::AddBlock);
  model.DoRemoveBlockHandle -= Callback<int>(this, &G3BoardManager::RemoveBlock);
  model.OnClickReturnHandle = {};
  model.ShowVictoryHandle = {};
  model.DestroyMapHandle = {};
  model.PlayHandAnimationHandle = {};
  model.StopHandAnimationHandle = {};
}

void G3BoardManager::Update(ui::Seconds) {
  if (txt_diamond) txt_diamond->value = Pause::FormatScore(GM::GetInstance().diamond);
  // Runs before the dialog test, so the cursor follows the focus even while a dialog is shown.
  FollowFocus();
  // Dialogs take the keys and cover the board; the win dialog also sets the model's flag.
  if (DialogShown() || Model().mask_isVictory) return;
  ReadPointer();
  // Under a focus navigator the keys reach the board through its focus only, so Tab can
  // take them to the hint and the pause buttons.
  if (!ui::FocusNavigator::Instance()) ReadKeys();
}

bool G3BoardManager::DialogShown() const {
  const DialogManager* dialogs = DialogManager::Instance();
  return dialogs && dialogs->IsShow();
}

// ---- Pointer ----

BoardPos G3BoardManager::InputPosTransformToLocalPos(ui::Vec2 screenPos, const ui::View& obj) {
  const ui::Vec2 local = obj.WorldToLocal(screenPos);
  return {local.x, local.y};
}

// Feeds one frame of pointer state to the model. Press, hold and release are separate tests in
// this order, so a frame that reports more than one of them still picks the line, drags it and
// then lets it go.
void G3BoardManager::ReadPointer() {
  if (!gameBox) return;
  const ui::Input& input = ui::Canvas::Current().GetInput();
  if (!input.Pressed() && !input.Held() && !input.Released()) return;
  const BoardPos local = InputPosTransformToLocalPos(input.Position(), *gameBox);
  // The views are laid out at boardScale times the model's units, so the position is divided back.
  // With a scale of 2, a pointer 100 to the right of the centre is 50 for the model.
  const BoardPos pos{local.x / boardScale, local.y / boardScale};
  if (input.Pressed()) {
    // The pointer takes over from the keyboard.
    if (m_keyCarry) LetGo();
    if (m_cursor) m_cursor->SetActive(false);
    // Also cancels the pending return of the cursor, so FollowFocus does not bring it back after
    // the pointer was used.
    m_cursorAway = false;
    mouseClickPosition = {pos.x, pos.y};
    CheckMouseClick(pos);
  }
  if (input.Held()) {
    mousePosition = {pos.x, pos.y};
    CheckMouseDrop(pos);
  }
  if (input.Released()) {
    Model().CheckUpPos(pos);
    // Cell colours and stars change at the release, not during the drag; the line pieces have
    // followed the drag through the callbacks.
    RefreshBoard();
    isDragTarget = -1;
  }
}

// While m_isCanClick is false, from the victory until the board is destroyed, a press yields -1
// and the drag steps after it do nothing.
void G3BoardManager::CheckMouseClick(BoardPos pos) { isDragTarget = m_isCanClick ? Model().CheckClickPos(pos) : -1; }

void G3BoardManager::CheckMouseDrop(BoardPos pos) {
  if (isDragTarget == -1) return;
  const int r = Model().CheckDropPos(isDragTarget, pos);
  // The drag cell changes only when the model names a new one; -1 means keep the present cell, not
  // end the drag.
  if (r != -1) isDragTarget = r;
}

void G3BoardManager::CheckMouseUp(BoardPos pos) { Model().CheckUpPos(pos); }

// ---- Keyboard: a cursor cell; Space or Enter picks a line up and lets it go ----

void G3BoardManager::ReadKeys() {
  ui::Input& input = ui::Canvas::Current().GetInput();
  // A copy of the key list, since ConsumeKey is called on the input while the loop runs.
  const std::vector<ui::Key> keys = input.Keys();
  for (const ui::Key key : keys) {
    // Tested again for each key, because the key before it may have changed the state of the
    // board.
    if (!Model().HasBoard() || Model().mask_isVictory) return;
    if (OnKey(key)) input.ConsumeKey(key);
  }
}

// Returns true when the key belongs to the board, even if the cursor could not move, so an arrow
// pressed at the edge is still consumed. Other keys give false and stay available to the rest of
// the screen.
bool G3BoardManager::OnKey(ui::Key key) {
  switch (key) {
    case ui::Key::Up: MoveCursor(-1, 0); return true;
    case ui::Key::Down: MoveCursor(1, 0); return true;
    case ui::Key::Left: MoveCursor(0, -1); return true;
    case ui::Key::Right: MoveCursor(0, 1); return true;
    case ui::Key::Enter:
    case ui::Key::Space: PickOrDrop(); return true;
    default: return false;
  }
}

void G3BoardManager::ShowCursor() {
  // Holds for -1, which a new or destroyed board leaves, and for a cell beyond the present board's
  // size. A cell still in range is kept, so the cursor reappears where it was.
  if (m_cursorCell < 0 || m_cursorCell >= Model().MapRow() * Model().MapCol()) {
    // The cursor appears on the first dot the tutorial accepts, or on the first dot.
    m_cursorCell = 0;
    for (int i = 0; i < Model().MapRow() * Model().MapCol(); ++i) {
      const Color_Node* node = Model().GetNode(i);
      // Outside the tutorial GuideStep is -1 and any dot will do. If no dot qualifies, the cursor
      // stays on cell 0.
      const bool accepted = Model().GuideStep() == -1 || Model().HandelGuideClick(i);
      if (node && node->type == Node_type::TARGET && accepted) {
        m_cursorCell = i;
        break;
      }
    }
  }
  PlaceCursor();
}

void G3BoardManager::PlaceCursor() {
  if (!m_cursor) return;
  m_cursor->SetActive(true);
  m_cursor->SetAsLastSibling();
  m_cursor->SetLocalPosition(ViewCenter(m_cursorCell));
  m_cursor->SetSize(ViewCellSize());
  // The ring's colour tells whether a line is being carried, so PlaceCursor has to run after each
  // change of m_keyCarry.
  if (ui::Image* ring = m_cursor->GetImage()) ring->color = m_keyCarry ? kCursorCarry : kCursorIdle;
}

// Under a focus navigator the cursor is the board's own focus mark: it hides while the
// focus is on another button (a line carried by the keys is let go there) and comes back
// on the same cell when the focus returns to the board.
void G3BoardManager::FollowFocus() {
  const ui::FocusNavigator* navigator = ui::FocusNavigator::Instance();
  if (!navigator || !m_cursor || !gameBox) return;
  const ui::View* focused = navigator->Focused();
  // No focus at all leaves the cursor as it is; it hides only when another view holds the focus.
  // m_cursorAway remembers that the focus hid it, so a cursor hidden for another reason does not
  // return.
  if (m_cursor->ActiveSelf() && focused && focused != gameBox) {
    if (m_keyCarry) LetGo();
    m_cursor->SetActive(false);
    m_cursorAway = true;
  } else if (m_cursorAway && focused == gameBox) {
    m_cursorAway = false;
    if (m_cursorCell >= 0 && m_cursorCell < Model().MapRow() * Model().MapCol()) PlaceCursor();
  }
}

void G3BoardManager::MoveCursor(int dRow, int dCol) {
  const bool shown = m_cursor && m_cursor->ActiveSelf();
  // The first arrow only shows the cursor and moves nothing.
  if (!shown || m_cursorCell < 0) {
    ShowCursor();
    return;
  }
  // Row and column are clamped apart, so a step never wraps: on a board 5 wide, Right on cell 4
  // stays on 4 instead of reaching 5, the start of the next row.
  const int row = std::clamp(Model().GetRow(m_cursorCell) + dRow, 0, Model().MapRow() - 1);
  const int col = std::clamp(Model().GetCol(m_cursorCell) + dCol, 0, Model().MapCol() - 1);
  m_cursorCell = Model().GetIndex(row, col);
  PlaceCursor();
  // A carried line is dragged to the centre of the new cell, just as if the pointer were there.
  if (m_keyCarry) CheckMouseDrop(Model().GetCellCenter(m_cursorCell));
}

void G3BoardManager::PickOrDrop() {
  if (!m_cursor || !m_cursor->ActiveSelf() || m_cursorCell < 0) {
    ShowCursor();
    return;
  }
  if (m_keyCarry) {
    LetGo();
    return;
  }
  CheckMouseClick(Model().GetCellCenter(m_cursorCell));
  // The model may refuse the cell, for instance in the tutorial; the keys carry a line only if it
  // returned a drag cell.
  m_keyCarry = isDragTarget != -1;
  PlaceCursor();
}

// Ends a keyboard carry like a pointer release at the cursor's centre. The flag falls first, so
// PlaceCursor at the end draws the ring in its idle colour.
void G3BoardManager::LetGo() {
  m_keyCarry = false;
  if (m_cursorCell >= 0) Model().CheckUpPos(Model().GetCellCenter(m_cursorCell));
  RefreshBoard();
  isDragTarget = -1;
  if (m_cursor && m_cursor->ActiveSelf()) PlaceCursor();
}

// ---- Building and destroying a board ----

ui::View* G3BoardManager::Layer(const char* name) const { return gameBox ? gameBox->Find(name) : nullptr; }

// Builds the views of a fresh board. It expects the model's board to be loaded, as GetNode is
// dereferenced unchecked, and the old views to be gone, as it appends to m_maps and m_boards.
void G3BoardManager::ReloadMaps() {
  ui::View* dots = Layer(kDotLayer);
  if (!dots) return;
  LoadBoard();
  const G3BoardGenerator& model = Model();
  const ui::Vec2 size = ViewCellSize();
  for (int index = 0; index < model.MapRow() * model.MapCol(); ++index) {
    const Color_Node& node = *model.GetNode(index);
    // Dots and line pieces come from the same template; the type given to Init tells them apart. A
    // view is made for each cell, dot or not, so that empty cells can show a colour-aid label as
    // well.
    ui::View& view = ui::Template::Instantiate(kLineTemplate, *dots);
    view.SetActive(true);
    G3Line& dot = *view.GetComponent<G3Line>();
    dot.boardScale = boardScale;
    dot.SetContentSize(size);
    dot.Init(node.index, node.color, node.type);
    dot.SetColorAid(m_colorAid);
    // Pushed in index order, so the position in m_maps equals the cell index. Dot,
    // GetBlockPosition and the victory wave rely on this.
    m_maps.push_back(&dot);
  }
  m_cursorCell = -1;
  m_keyCarry = false;
  m_cursorAway = false;
  isDragTarget = -1;
  if (m_cursor) m_cursor->SetActive(false);
  ShowLevelTitle();
}

void G3BoardManager::LoadBoard() {
  ui::View* cells = Layer(kBoardLayer);
  if (!cells) return;
  const G3BoardGenerator& model = Model();
  for (int index = 0; index < model.MapRow() * model.MapCol(); ++index) {
    ui::View& view = ui::Template::Instantiate(kCellTemplate, *cells);
    view.SetActive(true);
    G3Block& cell = *view.GetComponent<G3Block>();
    cell.boardScale = boardScale;
    cell.SetContentSize(ViewCellSize());
    // Cells begin with colour 0, the one RefreshBoard also gives to a dot without a line.
    cell.color = 0;
    cell.index = index;
    cell.SetPosition(index);
    cell.SetColor(0);
    m_boards.push_back(&cell);
  }
}

void G3BoardManager::ShowLevelTitle() {
  if (!txt_level) return;
  const LevelModel* row = Configs::TG00301.Find(Model().CheckPoint());
  // The title is still written when the level has no row, with 0 as its number.
  txt_level->value = Language::GetText(kPauseTitle) + " " + std::to_string(row ? row->Level : 0);
}

void G3BoardManager::DestroyMap() {
  // The wave belongs to the board that is going: its win step must never run for the next one.
  Owner().DOKill();
  m_waveRunning = false;
  // The pool goes too: its pieces are hidden children of the line layer, sized for the old board,
  // and CreateBlock would hand them out again.
  for (ui::View* pooled : m_recovery) pooled->Destroy();
  m_recovery.clear();
  for (G3Line* piece : m_blocks) piece->Owner().Destroy();
  m_blocks.clear();
  for (G3Line* dot : m_maps) dot->Owner().Destroy();
  m_maps.clear();
  for (G3Block* cell : m_boards) cell->Owner().Destroy();
  m_boards.clear();
  // Lifts the lock that ShowVictory set, so the next board accepts presses.
  m_isCanClick = true;
  isDragTarget = -1;
  m_keyCarry = false;
  m_cursorCell = -1;
  m_cursorAway = false;
  if (m_cursor) m_cursor->SetActive(false);
  StopHandAnimation();
}

// ---- Line pieces ----

int G3BoardManager::ExistInBlocks(int index) const {
  for (size_t i = 0; i < m_blocks.size(); ++i) {
    if (m_blocks[i]->index == index) return static_cast<int>(i);
  }
  return -1;
}

// Takes the piece that has waited longest in the pool, or makes a new one. The caller must have
// checked that the line layer exists. A reused piece moves to the end of its siblings, where a new
// one would be.
G3Line& G3BoardManager::CreateBlock() {
  ui::View* lines = Layer(kLineLayer);
  ui::View* view = nullptr;
  if (!m_recovery.empty()) {
    view = m_recovery.front();
    m_recovery.pop_front();
    view->SetAsLastSibling();
  } else {
    view = &ui::Template::Instantiate(kLineTemplate, *lines);
    ++m_createdPieces;
  }
  view->SetActive(true);
  return *view->GetComponent<G3Line>();
}

void G3BoardManager::AddBlock(int index) {
  // One piece per cell at most: a repeated add for the same index is ignored, and so makes no
  // second sound.
  if (ExistInBlocks(index) != -1 || !Layer(kLineLayer)) return;
  const Color_Node* node = Model().GetNode(index);
  if (!node) return;
  G3Line& piece = CreateBlock();
  piece.boardScale = boardScale;
  piece.SetContentSize(ViewCellSize());
  // Colour and direction are read from the node now, so the model must have updated the cell
  // before it raises the add event.
  piece.Init(index, node->color, Node_type::SEGMENT);
  ResetDirection(piece, *node);
  piece.Owner().SetScale(1.0f);
  if (m_hintDrawing) {
    // The hint's line appears piece by piece from its first dot.
    piece.Owner().SetScale(0.0f);
    // The counter grows with each piece: the first starts at 0 s, the second after 0.04 s, the
    // fifth after 0.16 s, before Motion::Duration adjusts the times.
    const float delay = ui::Motion::Duration(kHintPieceDelay * static_cast<float>(m_hintPieces++));
    piece.Owner().DOScale(1.0f, ui::Motion::Duration(kHintPieceGrow)).SetDelay(delay);
  }
  m_blocks.push_back(&piece);
  PlaySound("sound_eff_click_2");
}

void G3BoardManager::RemoveBlock(int index) {
  const int at = ExistInBlocks(index);
  if (at == -1) return;
  G3Line* piece = m_blocks[static_cast<size_t>(at)];
  m_blocks.erase(m_blocks.begin() + at);
  RecoveryBlock(piece->Owner());
  // The label sits on the cell's own view in m_maps, not on the piece, so it has to be cleared
  // separately.
  if (G3Line* cell = Dot(index)) cell->SetLineLabel(0);
}

void G3BoardManager::RecoveryBlock(ui::View& obj) {
  obj.SetActive(false);
  // The tween is stopped before the scale is reset. A hint piece removed while growing would
  // otherwise go on changing the scale in the pool, or after its reuse.
  obj.DOKill();
  obj.SetScale(1.0f);
  m_recovery.push_back(&obj);
}

void G3BoardManager::RefreshMaps() {
  for (G3Line* piece : m_blocks) {
    const Color_Node* node = Model().GetNode(piece->index);
    if (!node) continue;
    ResetDirection(*piece, *node);
    piece->SetColor(node->color);
  }
  if (m_colorAid) RefreshLineLabels();
}

void G3BoardManager::RefreshLineLabels() {
  for (G3Line* view : m_maps) {
    const Color_Node* node = Model().GetNode(view->index);
    // Only line cells get a label here; for dots and empty cells 0 clears it.
    view->SetLineLabel(node && node->type == Node_type::SEGMENT ? node->color : 0);
  }
}

void G3BoardManager::ResetDirection(G3Line& piece, const Color_Node& node) {
  const int col = Model().MapCol();
  Direction direction = Direction::NONE;
  // The direction runs from the previous cell, per, into this one. On a board 5 wide, cell 7 is
  // entered downwards from 2, leftwards from 8, upwards from 12 and rightwards from 6. If per is
  // none of the four, the piece gets NONE.
  if (node.per == node.index - col) {
    direction = Direction::DOWN;
  } else if (node.per == node.index + 1) {
    direction = Direction::LEFT;
  } else if (node.per == node.index + col) {
    direction = Direction::UP;
  } else if (node.per == node.index - 1) {
    direction = Direction::RIGHT;
  }
  piece.SetDirection(direction);
}

// ---- Cell colours and stars, after every release ----

void G3BoardManager::RefreshBoard() {
  const G3BoardGenerator& model = Model();
  if (m_colorAid) RefreshLineLabels();
  for (G3Block* cell : m_boards) {
    const Color_Node* node = model.GetNode(cell->index);
    if (!node) continue;
    // A dot's node keeps its colour even with no line, but its cell is tinted only once a line
    // touches it.
    const bool lonelyDot = node->type == Node_type::TARGET && node->IsIsolated();
    cell->SetColor(lonelyDot ? 0 : node->color);
  }
  for (G3Line* dot : m_maps) {
    const Color_Node* node = model.GetNode(dot->index);
    if (!node || node->type != Node_type::TARGET) continue;
    // Both dots of a pair are visited, and the star is hidden again when their line has been cut
    // since the last release.
    if (model.CheckIsConnected(*node)) {
      dot->ShowStar();
    } else {
      dot->HideStar();
    }
  }
}

// ---- Colour aid ----

void G3BoardManager::OnSettingsChanged() {
  m_colorAid = platform::KeyValueStore::Current().GetInt(kColorAidKey, 0) == 1;
  for (G3Line* dot : m_maps) dot->SetColorAid(m_colorAid);
  // Runs for either setting, because RefreshMaps and RefreshBoard skip the labels while the aid is
  // off.
  RefreshLineLabels();
}

// ---- Hint ----

void G3BoardManager::OnClickPrompted() {
  if (!m_isCanClick || Model().mask_isVictory) return;
  PlaySound("sound_eff_button");
  // The flag covers just the GetPrompted call: AddBlock is called back from inside it and animates
  // those pieces. Left set, it would make ordinary drags grow in the same way.
  m_hintDrawing = true;
  m_hintPieces = 0;
  Model().GetPrompted();
  m_hintDrawing = false;
  RefreshBoard();
}

// ---- Victory ----

void G3BoardManager::ShowVictory() {
  // Stops input before the wave: no new press is taken, and clearing isDragTarget ends a drag
  // still held. The model's own victory flag is set only later, in WinStep.
  m_isCanClick = false;
  m_keyCarry = false;
  m_cursorAway = false;
  isDragTarget = -1;
  if (m_cursor) m_cursor->SetActive(false);
  PlaySound("sound_eff_star_2");
  Owner().DOKill();
  // The cells and stars catch up at once: the board is solved even if the pointer is held.
  RefreshBoard();
  m_waveRunning = true;
  ui::Sequence& wave = NewSequence();
  const G3BoardGenerator& model = Model();
  if (ui::Motion::Reduced()) {
    // The wave is decoration: without motion the board only holds still for a moment.
    const float last = static_cast<float>(model.MapRow() + model.MapCol() - 2) * kWaveStep + kWaveSettle + kWaveScaleSeconds;
    wave.AppendInterval(ui::Motion::Duration(last));
    wave.AppendCallback([this] { WinStep(); });
    return;
  }
  for (size_t i = 0; i < m_maps.size(); ++i) {
    const int index = static_cast<int>(i);
    // Cells with the same row plus column move together, so the wave runs diagonally from the top
    // left. Cells 2, 6 and 10 of a board 5 wide all start at 2 steps.
    const float t = static_cast<float>(model.GetRow(index) + model.GetCol(index)) * kWaveStep;
    ui::View& dot = m_maps[i]->Owner();
    wave.Insert(t, dot.DOScale(kWaveLow, kWaveScaleSeconds));
    wave.Insert(t + kWaveRise, dot.DOScale(kWaveHigh, kWaveScaleSeconds));
    wave.Insert(t + kWaveSettle, dot.DOScale(1.0f, kWaveScaleSeconds));
    if (i < m_boards.size()) {
      ui::View& cell = m_boards[i]->Owner();
      wave.Insert(t, cell.DOScale(kWaveLow, kWaveScaleSeconds));
      wave.Insert(t + kWaveRise, cell.DOScale(kWaveHigh, kWaveScaleSeconds));
      wave.Insert(t + kWaveSettle, cell.DOScale(1.0f, kWaveScaleSeconds));
    }
  }
  // Appended after the inserted tweens, so the win step waits for the last view to settle.
  wave.AppendCallback([this] { WinStep(); });
}

void G3BoardManager::WinStep() {
  m_waveRunning = false;
  G3BoardGenerator& model = Model();
  const LevelModel* row = Configs::TG00301.Find(model.CheckPoint());
  if (!row) {
    spdlog::error("Game 3 level {} has no row at its win; back to the level list", model.CheckPoint());
    GoToLevelList(0);
    return;
  }
  GM& gm = GM::GetInstance();
  // The award only for a level newer than every level won before (the record before this win).
  const bool isShowAward = gm.GetScoreRecord(G3BoardGenerator::kGameId) + 1 <= row->ID;
  std::unique_ptr<ui::View> view = ui::Template::Instantiate(kWinTemplate);
  G3WinDialog& dialog = *view->GetComponent<G3WinDialog>();
  dialog.Load(row->ID, row->Next, row->G003, row->Award, row->Target * 10);
  dialog.IsShowAward(isShowAward);
  // The record, the award, the daily task and the saved game change in this one step (one
  // frame of the store), so a run that ends here keeps all of them or none.
  model.SaveScore();
  dialog.GrantAward();
  TaskData::GetInstance().Add(kTaskLevelsWon, 1, true);
  // Set before the dialog is shown; from here on Update, the hint and the return button leave the
  // board alone.
  model.mask_isVictory = true;
  DialogManager::GetInstance().show(std::move(view), true);
}

// ---- Pause: home, restart, continue ----

void G3BoardManager::OnClickBack() {
  // The board's own button uses the same hook as the game list, with a null page, so both end in
  // OnClickReturn.
  if (Model().OnClickReturnHandle) Model().OnClickReturnHandle(nullptr);
}

void G3BoardManager::OnClickReturn(GameList* obj) {
  // While the wave runs or the win dialog is up, the level is being won: no leaving it.
  if (m_waveRunning || Model().mask_isVictory || !Model().HasBoard()) return;
  const LevelModel* row = Configs::TG00301.Find(Model().CheckPoint());
  if (!row) {
    spdlog::error("Game 3 level {} has no row; back to the level list", Model().CheckPoint());
    GoToLevelList(0);
    return;
  }
  // A line carried by the keys is let go before the pause covers the board.
  if (m_keyCarry) LetGo();
  // The restart closure keeps the ID by value and does not depend on the row pointer.
  const int id = row->ID;
  Pause& pause = Utils::ShowPause(
      row->Level,
      [this, obj] {
        Model().LeaveLevelForMenu();
        // Null when the call came from the board's own button; only the game list has a top button
        // to hide.
        if (obj) obj->HideTopBtn();
      },
      [this, id] {
        GM::GetInstance().SetSavedGameID(G3BoardGenerator::kGameId);
        // The old views must go before StartLevel, whose reload only appends new ones.
        Model().DestroyMap();
        StartLevel(id);
      },
      [] {});
  pause.SetTitle(kPauseTitle);
  // The dialog shows the level, not a score: its questions speak of the level.
  pause.SetQuestions(Pause::kAskLeaveLevel, Pause::kAskRestartLevel);
}

// Starts a level or, if the model refuses it, falls back to the level list: on the level's own
// category when its row exists, else with 0. False tells the caller that no board is running.
bool G3BoardManager::StartLevel(int id) {
  if (G3BoardGenerator::GetInstance().StartNewGame(id)) return true;
  const LevelModel* row = Configs::TG00301.Find(id);
  GoToLevelList(row ? row->G003 : 0);
  return false;
}

void G3BoardManager::GoToLevelList(int category) {
  // Clears the saved game, so the level being left is not offered again. Category 0 means unknown:
  // the list opens without being refreshed.
  GM::GetInstance().SetSavedGameID(0);
  if (category != 0) GlobalEventHandle::EmitDoRefreshCheckPoint(category);
  GlobalEventHandle::EmitClickPageButtonHandle(kLevelListPage, 0);
}

// ---- Tutorial hand ----

ui::Vec2 G3BoardManager::GetBlockPosition(int index) const {
  // Uses the dot view's real position; before the views exist, or for an index off the board, it
  // falls back to the computed centre.
  if (index >= 0 && static_cast<size_t>(index) < m_maps.size()) return m_maps[static_cast<size_t>(index)]->GetPosition();
  return ViewCenter(index);
}

ui::Vec2 G3BoardManager::CellWorldPosition(int index) const {
  if (!gameBox) return {};
  return gameBox->LocalToWorld(ViewCenter(index));
}

ui::Vec2 G3BoardManager::ViewCenter(int index) const {
  const BoardPos centre = Model().GetCellCenter(index);
  return {centre.x * boardScale, centre.y * boardScale};
}

ui::Vec2 G3BoardManager::ViewCellSize() const { return {Model().CellWidth() * boardScale, Model().CellHeight() * boardScale}; }

void G3BoardManager::PlayHandAnimation(int step) {
  if (!guide_finger) return;
  // A step without a path, such as -1, stops the hand.
  if (step < 0 || static_cast<size_t>(step) >= HandPaths().size()) {
    StopHandAnimation();
    return;
  }
  // Only the current step's movement shows: the previous loop ends here.
  guide_finger->DOKill();
  m_handStep = step;
  const HandPath& path = HandPaths()[static_cast<size_t>(step)];
  guide_finger->SetActive(true);
  guide_finger->SetAsLastSibling();
  guide_finger->SetLocalPosition(GetBlockPosition(path.start));
  ui::Sequence& loop = ui::NewSequence(guide_finger);
  for (const HandMove& move : path.moves) loop.Append(guide_finger->DOLocalMove(GetBlockPosition(move.cell), move.seconds));
  // A move to the place where the hand already is: it rests there for kHandHold before the loop
  // starts over.
  loop.Append(guide_finger->DOLocalMove(GetBlockPosition(path.moves.back().cell), kHandHold));
  loop.SetLoops(ui::kEndless);
}

void G3BoardManager::StopHandAnimation() {
  m_handStep = -1;
  if (!guide_finger) return;
  guide_finger->DOKill();
  guide_finger->SetActive(false);
}

G3Block* G3BoardManager::Board(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_boards.size() ? m_boards[static_cast<size_t>(index)] : nullptr;
}

G3Line* G3BoardManager::Dot(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_maps.size() ? m_maps[static_cast<size_t>(index)] : nullptr;
}
