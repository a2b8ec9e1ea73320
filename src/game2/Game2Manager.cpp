// The Game 2 play controller: shots, flights, merges, compaction, sinking, props, guide and screens.
#include "game2/Game2Manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "core/views/LanguageComponent.h"
#include "game1/AStar.h"
#include "game1/Finish.h"
#include "game1/Grid.h"
#include "core/views/OverlayNumber.h"
#include "game1/ParticlesControl.h"
#include "game2/G2Block.h"
#include "game2/G2BoardGenerator.h"
#include "game2/G2CashLayer.h"
#include "game2/G2UIManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/Key.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Template.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "progression/TaskData.h"
#include "shell/DialogManager.h"
#include "shell/GameList.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"

namespace {

using Model2 = G2BoardGenerator;

constexpr int kGameId = 2;
constexpr int kCells = Model2::kCellCount;
constexpr int kColumns = Model2::CONSTANT_MAP_COL;
constexpr int kRows = Model2::CONSTANT_MAP_ROW;
constexpr int kSlots = 5;
constexpr int kNextSlot = Model2::kNextNumberSlot;
constexpr float kCell = G2Block::kCellSize;
constexpr float kHalfCell = kCell / 2;
constexpr float kMergeStep = 0.1f;
constexpr float kCoinMove = 0.3f;
constexpr float kBadgeGrow = 0.2f;
constexpr float kBadgeHold = 0.5f;
constexpr float kBannerGrow = 0.1f;
constexpr float kBannerHold = 0.5f;
constexpr float kTipsPulse = 1.0f;
constexpr float kFingerDown = 0.5f;
constexpr float kFingerUp = 0.3f;
constexpr int kTaskShots = 100102;
constexpr const char* kNotEnoughDiamonds = "TXT_NO_50001";
constexpr std::array<const char*, 4> kTipTexts = {"TXT_NO_50011", "TXT_NO_50033", "TXT_NO_50034", "TXT_NO_50035"};
// Zero-based columns that the guide forces: the first two shots go to column 2, the third to
// column 3, whichever column the player picked.
constexpr std::array<int, Game2Manager::kGuideShots> kGuideColumns = {2, 2, 3};

// A negative slot or one past the end of the list gives null, so callers handle an unset scene
// list and a bad index with the same check.
ui::View* Slot(const std::vector<ui::View*>& slots, int slot) {
  return slot >= 0 && static_cast<size_t>(slot) < slots.size() ? slots[static_cast<size_t>(slot)] : nullptr;
}

// A missing dialog manager counts as no dialog open.
bool DialogOpen() {
  const DialogManager* dialogs = DialogManager::Instance();
  return dialogs && dialogs->Count() > 0;
}

}  // namespace

G2BoardGenerator& Game2Manager::Model() const { return G2BoardGenerator::GetInstance(); }

void Game2Manager::PlaySound(const std::string& name) { AudioManager::GetInstance().PlayEffect(name); }

// Null means either an index outside the board or a cell without a view.
G2Block* Game2Manager::Block(int index) const {
  return Model2::IsCell(index) ? blocks[static_cast<size_t>(index)] : nullptr;
}

// ---- Life cycle ----

void Game2Manager::Awake() {
  m_instance = this;
  MakeLaunchRowFocusable();
  // Taken before any difficulty step raises downSpeed; RefreshMap puts this value back for each
  // new game.
  m_startSpeed = downSpeed;
  // The template position is read before the guide animation moves the finger. ShowGuide computes
  // its later positions from this one.
  if (m_img_finger) m_saveFingerPos = m_img_finger->LocalPosition();
  m_fingerRest = m_saveFingerPos;
}

void Game2Manager::OnDestroy() {
  Unwire();
  // Another controller may have registered itself since, and its registration must stay.
  if (m_instance == this) m_instance = nullptr;
}

void Game2Manager::Start() {
  G2BoardGenerator& model = Model();
  model.Start();
  // No animation runs before the controller does: whatever an earlier view left is over.
  model.SetIsPlaying(false);
  model.SetCurPropId(0);
  model.SetIsPuase(false);
  if (m_img_coin) m_img_coin->SetActive(false);
  if (m_img_double) m_img_double->SetActive(false);
  if (m_img_aim) m_img_aim->SetActive(false);
  LoadUI();
  LoadBlock();
  Wire();
  // Goes last: a resumed merge is shown through the handlers set in Wire and needs the views made
  // by LoadBlock.
  ResumeInterruptedMove();
}

void Game2Manager::Wire() {
  // The guard keeps a second call from adding the listeners twice, which would run every merge and
  // drop animation double.
  if (m_wired) return;
  m_wired = true;
  G2BoardGenerator& model = Model();
  model.DoRefreshHandle += Callback<>(this, &Game2Manager::RefreshMap);
  model.DoDeleteHandle += Callback<const std::vector<int>&, int>(this, &Game2Manager::Delete);
  model.DoDropHandle += Callback<const std::vector<sDropData>&, const std::vector<int>&>(this, &Game2Manager::Drop);
  model.DoClickBlock += Callback<G2Block*>(this, &Game2Manager::OnClickBlock);
  model.DoNullDelete += Callback<>(this, &Game2Manager::OnNullDelete);
  model.DoCompMaxNumber += Callback<int>(this, &Game2Manager::PlayNewNumber);
  model.DoVedioRefresh += Callback<>(this, &Game2Manager::UseVedioRefresh);
  // The return and coin handles are assigned, not added to, so each has one receiver at a time.
  model.OnClickReturnHandle = Callback<GameList*>(this, &Game2Manager::OnClickReturn);
  model.OnRandomCoinHandle = Callback<>(this, &Game2Manager::OnRandomCoin);
}

// The model outlives its view: a destroyed controller takes its listeners with it.
void Game2Manager::Unwire() {
  if (!m_wired) return;
  m_wired = false;
  G2BoardGenerator& model = Model();
  // Removal passes a freshly built Callback, so object and method here must match the ones given
  // in Wire. A listener added there needs its counterpart here.
  model.DoRefreshHandle -= Callback<>(this, &Game2Manager::RefreshMap);
  model.DoDeleteHandle -= Callback<const std::vector<int>&, int>(this, &Game2Manager::Delete);
  model.DoDropHandle -= Callback<const std::vector<sDropData>&, const std::vector<int>&>(this, &Game2Manager::Drop);
  model.DoClickBlock -= Callback<G2Block*>(this, &Game2Manager::OnClickBlock);
  model.DoNullDelete -= Callback<>(this, &Game2Manager::OnNullDelete);
  model.DoCompMaxNumber -= Callback<int>(this, &Game2Manager::PlayNewNumber);
  model.DoVedioRefresh -= Callback<>(this, &Game2Manager::UseVedioRefresh);
  model.OnClickReturnHandle = {};
  model.OnRandomCoinHandle = {};
}

// The header is refreshed even while the game is held. A pause left by a closed dialog is lifted
// before the keys are read, so a key pressed in that frame already counts. Play time grows only in
// frames in which the board sinks.
void Game2Manager::Update(ui::Seconds frameTime) {
  RefreshHeader();
  ResumeAfterClosedPause();
  HandleKeys();
  if (!Sinking()) return;
  DownMap(frameTime.ToFloat());
  CountPlayTime(frameTime.ToFloat());
}

void Game2Manager::RefreshHeader() {
  if (txt_best) txt_best->value = OverlayNumber::ScoreText(Model().MaxScore());
  if (txt_diamond) txt_diamond->value = OverlayNumber::ScoreText(GM::GetInstance().diamond);
}

// ---- Building the board ----

void Game2Manager::LoadUI() {
  RefreshScore(false);
  InitLife();
  ShowTxtTips();
  if (m_map) {
    const SavedPosition saved = GM::GetInstance().GetSavedPos();
    m_map->SetAnchoredPosition({saved.x, saved.y});
    // The mask sits exactly one board height above the board. DownMap moves both by the same
    // distance and BackMap gives both tweens the same offset, so this gap holds for the whole
    // game.
    if (m_mask) m_mask->SetAnchoredPosition(m_map->AnchoredPosition() + ui::Vec2{0, m_map->Size().y});
  }
  if (!Model().IsFinishGuide()) {
    PlayFingerAni();
    // m_step counts the guided shots taken: 0 picks the first text, 1 the second, 2 the third, and
    // from 3 on the last one stays.
    SetTips(kTipTexts[static_cast<size_t>(std::min<int>(m_step, kTipTexts.size() - 1))]);
  }
}

void Game2Manager::LoadBlock() {
  // The old pointers are overwritten without being freed, so ReleaseViews has to run first when a
  // board is already shown. A zero in the model is an empty cell and gets no view.
  for (int index = 0; index < kCells; ++index) {
    const int value = Model().GetNumber(index);
    blocks[static_cast<size_t>(index)] = value != 0 && m_map ? &m_blockPool.CreateBlock(value, index, *m_map) : nullptr;
  }
}

void Game2Manager::InitLife() {
  for (int slot = 0; slot < kSlots; ++slot) {
    const int number = Model().BloodList()[static_cast<size_t>(slot)];
    ui::View* parent = Slot(bloodPosList, slot);
    if (number != 0 && parent) CreateNewLife(number, *parent, slot);
  }
  // A newly made next number stands in its own slot; while the key aim is visible it has to move
  // to the aimed column.
  if (m_aimShown) PutNextNumberIn(m_aimColumn);
}

void Game2Manager::CreateNewLife(int number, ui::View& parent, int idx) {
  // A launch number has no board cell, so index 0 is only a filler. CreateBlock places a view by
  // its index, which is why the position is set to the slot's origin afterwards.
  G2Block& life = m_blockPool.CreateBlock(number, 0, parent);
  life.Owner().SetLocalPosition({0, 0});
  m_bloodList[static_cast<size_t>(idx)] = &life;
}

// Gives board and launch views back to the pool and clears the pointers, so that LoadBlock and
// InitLife can fill both arrays again.
void Game2Manager::ReleaseViews() {
  for (G2Block*& block : blocks) {
    if (block) m_blockPool.FreeBlock(*block);
    block = nullptr;
  }
  for (G2Block*& life : m_bloodList) {
    if (life) m_blockPool.FreeBlock(*life);
    life = nullptr;
  }
}

void Game2Manager::RefreshMap() {
  // A push-back still running from the last game would go on moving the board after LoadUI has
  // placed it.
  if (m_map) m_map->DOKill();
  if (m_mask) m_mask->DOKill();
  m_backTotal = 0;
  // Normally cleared when a push-back completes. Left true, it would keep Sinking false and the
  // new board would stand still.
  m_isBack = false;
  // Every game starts at the base speed; the difficulty steps count from its start.
  downSpeed = m_startSpeed;
  m_playClock = 0;
  ReleaseViews();
  LoadBlock();
  LoadUI();
  // The coin view still shows the last game's state, so it is placed again from the model's coin
  // index.
  OnRandomCoin();
}

// A game closed in the middle of a chain left a group on the board: it merges now.
void Game2Manager::ResumeInterruptedMove() {
  G2BoardGenerator& model = Model();
  // One AutoDelete call is enough even with several groups on the board, because AfterDrop calls
  // it again after each compaction.
  for (int index = kCells - 1; index >= 0; --index) {
    if (model.GetDeletList(index).size() < Model2::kMergeGroupSize) continue;
    spdlog::info("Game 2 resumes a chain: the saved board has a group to merge");
    model.AutoDelete();
    return;
  }
}

// ---- Score ----

void Game2Manager::RefreshScore(bool isAni) {
  if (!txt_score) return;
  if (!isAni) txt_score->Reset();
  txt_score->setNum(Model().Score());
}

// ---- Geometry ----

float Game2Manager::BoardOffset() const { return m_map ? m_map->AnchoredPosition().y : 0.0f; }

ui::Vec2 Game2Manager::CellWorldPosition(int index) const {
  return m_map ? m_map->LocalToWorld(G2Block::GetToPosition(index)) : ui::Vec2{};
}

ui::Vec2 Game2Manager::SlotWorldPosition(int slot) const {
  const ui::View* view = Slot(bloodPosList, slot);
  return view ? view->Position() : ui::Vec2{};
}

// The end line is the top of its view; a cell touches it when its lower edge (half a
// cell below its centre, in board units) is at the line or below.
bool Game2Manager::TouchesEndLine(const G2Block& block) const {
  // Without an end line view, or for a block outside any parent, nothing counts as touching.
  if (!m_objEndPos || !block.Owner().Parent()) return false;
  const ui::View& board = *block.Owner().Parent();
  // Half a cell is subtracted before the conversion to world space, so the board's scale applies
  // to it as well.
  const float lowerEdge = board.LocalToWorld(block.Owner().LocalPosition() - ui::Vec2{0, kHalfCell}).y;
  return lowerEdge <= m_objEndPos->Position().y;
}

// Returns -1 when the point is outside the slots, for example in a gap between two of them.
int Game2Manager::SlotAt(ui::Vec2 world) const {
  for (int slot = 0; slot < kSlots; ++slot) {
    const ui::View* view = Slot(bloodPosList, slot);
    if (view && view->ContainsWorldPoint(world)) return slot;
  }
  return -1;
}

// ---- Input ----

void Game2Manager::OnTouchMap(const ui::PointerEvent& eventData) {
  if (!m_map) return;
  // A touch on the board ends key aiming: the marker goes away and the next number returns to its
  // own slot.
  if (m_aimShown) AimAt(kNextSlot, false);
  const ui::Vec2 local = m_map->WorldToLocal(eventData.position);
  // Local x counts from the board's middle, so half the width is added to count from the left
  // edge. std::floor matters just left of the board: -0.2 cells becomes -1 and is rejected, while
  // a plain cast would give column 0.
  const int column = static_cast<int>(std::floor((local.x + m_map->Size().x / 2) / kCell));
  if (column >= 0 && column < kColumns) OnClickBox(column);
}

void Game2Manager::OnTouchStartBox(const ui::PointerEvent& eventData) {
  const G2BoardGenerator& model = Model();
  if (model.IsPuase() || model.IsPlaying()) return;
  m_aimShown = false;
  if (m_img_aim) m_img_aim->SetActive(false);
  const int slot = SlotAt(eventData.position);
  if (slot >= 0) PutNextNumberIn(slot);
}

void Game2Manager::OnTouchMoveBox(const ui::PointerEvent& eventData) {
  const int slot = SlotAt(eventData.position);
  if (slot >= 0) PutNextNumberIn(slot);
}

void Game2Manager::onTouchEndBox(const ui::PointerEvent& eventData) {
  // Releasing outside the slots shoots nothing, but the next number still goes back to its own
  // slot.
  const int slot = SlotAt(eventData.position);
  PutNextNumberIn(kNextSlot);
  m_aimColumn = kNextSlot;
  if (slot >= 0) OnClickBox(slot);
}

// Moves the one next-number view under another slot. It stays at kNextSlot in m_bloodList wherever
// it is shown, so later lookups still find it there.
void Game2Manager::PutNextNumberIn(int slot) {
  G2Block* next = m_bloodList[kNextSlot];
  ui::View* parent = Slot(bloodPosList, slot);
  if (!next || !parent) return;
  next->Owner().SetParent(*parent, false);
  next->Owner().SetLocalPosition({0, 0});
}

// Under the menu's focus navigator the launch row is the first focus of the game view and
// answers Left, Right, Enter and Space itself; Tab still moves on to the buttons.
void Game2Manager::MakeLaunchRowFocusable() {
  ui::View* first = Slot(bloodPosList, 0);
  ui::View* row = first ? first->Parent() : nullptr;
  // An existing Focusable means the row is already set up; a second one would answer the same keys
  // again.
  if (!row || row->GetComponent<ui::Focusable>()) return;
  auto& focusable = row->AddComponent<ui::Focusable>();
  focusable.preferred = true;
  focusable.onKey = [this](ui::Key key) { return OnLaunchRowKey(key); };
}

// The result tells the caller whether the key was used. While the game is paused the answer is
// false, so the key stays free for others. Enter and Space count as used even when OnClickBox
// refuses the shot.
bool Game2Manager::OnLaunchRowKey(ui::Key key) {
  if (Model().IsPuase()) return false;
  switch (key) {
    case ui::Key::Left: AimAt(m_aimColumn - 1, true); return true;
    case ui::Key::Right: AimAt(m_aimColumn + 1, true); return true;
    case ui::Key::Enter:
    case ui::Key::Space: OnClickBox(m_aimColumn); return true;
    default: return false;
  }
}

// Keys 1 to 5 shoot into that column; Left and Right move the aim over the launch row
// and Space or Enter shoots where it points. Nothing while a dialog or a prop is open.
void Game2Manager::HandleKeys() {
  if (DialogOpen() || Model().IsPuase() || !Owner().ActiveInHierarchy()) return;
  ui::Input& input = ui::Canvas::Current().GetInput();
  for (int digit = 1; digit <= kColumns; ++digit) {
    if (input.ConsumeKey(ui::DigitKey(digit))) OnClickBox(digit - 1);
  }
  for (ui::Key key : {ui::Key::Left, ui::Key::Right, ui::Key::Enter, ui::Key::Space}) {
    // The key is consumed only after the launch row has accepted it; an unused key remains for
    // other listeners.
    if (input.KeyPressed(key) && OnLaunchRowKey(key)) input.ConsumeKey(key);
  }
}

void Game2Manager::AimAt(int column, bool showMarker) {
  // Clamping makes Left at column 0 and Right at the last column stay where they are, since
  // callers pass the column plus or minus one without checking.
  m_aimColumn = std::clamp(column, 0, kColumns - 1);
  m_aimShown = showMarker;
  if (m_img_aim) {
    m_img_aim->SetActive(showMarker);
    if (ui::View* slot = Slot(bloodPosList, m_aimColumn)) m_img_aim->SetPosition(slot->Position());
  }
  PutNextNumberIn(m_aimColumn);
}

// ---- Shooting ----

int Game2Manager::ColumnOf(int requested) {
  G2BoardGenerator& model = Model();
  if (model.IsFinishGuide()) return requested;
  const int s = m_step++;
  if (s < kGuideShots) return kGuideColumns[static_cast<size_t>(s)];
  model.FinishGuide();
  SetTips(kTipTexts[0]);
  return requested;
}

void Game2Manager::OnClickBox(int idx) {
  G2BoardGenerator& model = Model();
  // Set before the checks, so the first click starts the game even if it fires no shot; Sinking
  // and OnClickProp depend on this flag.
  model.SetIsStart(true);
  if (model.IsPuase() || model.IsPlaying() || model.IsGameOver() || !m_map) return;
  if (idx < 0 || idx >= kColumns) return;
  const int column = ColumnOf(idx);
  // Counts the merges that follow from this one shot; the badge shows it from the second merge on.
  m_dobleTotal = 0;
  // The model holds the number in its landing cell from here on, before the flight is shown. A
  // result of -1 means no cell was filled and nothing is animated.
  const int row = model.AddBock(column);
  if (row == -1) return;
  const int index = Model2::GetIndex(row, column);

  G2Block& shot = m_blockPool.CreateBlock(model.GetNumber(index), index, *m_map);
  ui::View& view = shot.Owner();
  // CreateBlock has placed the view on its landing cell, so the target must be read before the
  // view is moved down to the launch slot.
  const ui::Vec2 target = view.LocalPosition();
  if (ui::View* slot = Slot(bloodPosList, column)) view.SetPosition(slot->Position());
  const ui::Vec2 start = view.LocalPosition();
  // Distance over speed keeps the flight equally fast for near and far cells: at 1000 units per
  // second, 500 units take 0.5 s. A target at or below the start gives 0 instead of a negative
  // duration.
  const float seconds = std::max(0.0f, (target.y - start.y) / m_upSpeed);
  G2Block* flying = &shot;
  view.DOLocalMove(target, seconds)
      .OnStart([this] {
        // The launch row moves on when the flight starts, so the shot number and the following one
        // are not swapped before the shot is seen to leave.
        G2BoardGenerator& m = Model();
        m.AddLife();
        if (G2Block* next = m_bloodList[kNextSlot]) next->setNum(m.GetBlood());
      })
      .OnComplete([this, flying] { Landing(*flying); });
  // Blocks further shots, props, the pause dialog and the game-over check until Landing clears it.
  model.SetIsPlaying(true);
  HideTxtTips();
  StopFingerAni();
  PlaySound("sound_eff_click_1");
}

void Game2Manager::Landing(G2Block& block) {
  const int index = block.index;
  // The flying block joins the array only now, so the end line check in GameOver does not see it
  // in flight.
  blocks[static_cast<size_t>(index)] = &block;
  BackMap(kShotBack);
  G2BoardGenerator& model = Model();
  // Must come before the model's Delete: when the shot completes a group, our Delete handler sets
  // the flag again for the merge animation. In the reverse order the game would be unlocked in the
  // middle of a merge.
  model.SetIsPlaying(false);
  model.Delete(index);
  if (index == model.CoinIndex()) {
    GM::GetInstance().AddDiamond(1, true);
    G2CashLayer::Find().ADDdolarGame1();
    // A negative index means there is no coin on the board, so the same coin cannot pay twice.
    model.SetCoinIndex(-1);
    if (m_img_coin) m_img_coin->SetActive(false);
  }
  TaskData::GetInstance().Add(kTaskShots, 1, true);
}

// ---- Merges ----

void Game2Manager::Delete(const std::vector<int>& list, int index) {
  PlaySound("sound_eff_clear_2");
  const std::vector<PathRDM> paths = FindPath(list, index);
  ++m_dobleTotal;
  // FindPath sorts by length in descending order, so the first route is the longest.
  const size_t longest = paths.empty() ? 0 : paths.front().paths.size();
  ui::Sequence& seq = NewSequence();
  bool moving = false;
  for (const PathRDM& entry : paths) {
    if (!Model2::IsCell(entry.index)) continue;
    G2Block*& slot = blocks[static_cast<size_t>(entry.index)];
    G2Block* block = slot;
    // The cell is emptied at once, ahead of the animation, so the array agrees with the model
    // while the view is still moving.
    slot = nullptr;
    // A cell without a view, or a route too short to give a direction, is not animated.
    if (!block) continue;
    block->ShowScore();
    if (entry.paths.size() < 2) {
      m_blockPool.FreeBlock(*block);
      continue;
    }
    // A block moves one step along its route, not all the way. The grid is only a shifted cut of
    // the board, so a difference between two grid nodes is also valid in board rows and columns.
    const Node& from = entry.paths[0];
    const Node& to = entry.paths[1];
    const int row = Model2::GetRow(entry.index) + (to.y - from.y);
    const int col = Model2::GetCol(entry.index) + (to.x - from.x);
    // The farthest blocks start first and the group closes in on its target. With a longest route
    // of 4 nodes, that block starts at 0 s, one with 3 nodes at 0.1 s and one with 2 nodes at 0.2
    // s.
    const float delay = static_cast<float>(longest - entry.paths.size()) * kMergeStep;
    seq.Insert(0.0f, block->DelayMove(Model2::GetIndex(row, col), delay));
    moving = true;
  }
  // With nothing to move, a short wait gives the sequence some length, and the chain still goes on
  // through AfterMerge.
  if (!moving) seq.AppendInterval(kMergeStep);
  seq.OnComplete([this, index] { AfterMerge(index); });
  Model().SetIsPlaying(true);
  RefreshScore(true);
}

void Game2Manager::AfterMerge(int index) {
  PlayDoubleAni();
  BackMap(kMergeBack);
  // The target shows its new number only after the others have moved. It is read before Down,
  // which may shift this cell's number to another row.
  if (G2Block* target = Block(index)) target->setNum(Model().GetNumber(index));
  Model().Down();
}

// Finds, for each cell of the group except the target, a route to the target that stays inside the
// group. The search grid covers just the group's bounding box.
std::vector<PathRDM> Game2Manager::FindPath(const std::vector<int>& list, int index) const {
  if (list.empty()) return {};
  // The limits start outside the board on the opposite side, so the first cell replaces all four.
  int minRow = kRows, maxRow = -1, minCol = kColumns, maxCol = -1;
  for (int cell : list) {
    minRow = std::min(minRow, Model2::GetRow(cell));
    maxRow = std::max(maxRow, Model2::GetRow(cell));
    minCol = std::min(minCol, Model2::GetCol(cell));
    maxCol = std::max(maxCol, Model2::GetCol(cell));
  }
  Grid grid(maxCol - minCol + 1, maxRow - minRow + 1);
  const auto inList = [&list](int cell) { return std::ranges::find(list, cell) != list.end(); };
  for (int row = minRow; row <= maxRow; ++row) {
    // Grid coordinates are column first and count from the box's corner. For a group in rows 3 to
    // 4 and columns 1 to 2 the grid is 2 by 2, and row 4, column 2 becomes (1, 1). Cells of the
    // box outside the group are not walkable.
    for (int col = minCol; col <= maxCol; ++col) grid.setWalk(col - minCol, row - minRow, inList(Model2::GetIndex(row, col)));
  }
  const AVec2 end{Model2::GetCol(index) - minCol, Model2::GetRow(index) - minRow};
  std::vector<PathRDM> paths;
  for (int row = minRow; row <= maxRow; ++row) {
    for (int col = minCol; col <= maxCol; ++col) {
      const int cell = Model2::GetIndex(row, col);
      if (cell == index || !inList(cell)) continue;
      // The grid is shared by all searches, so what the last one left in it is cleared first.
      grid.Clear();
      // Without diagonals each step leads to a direct neighbour, which Delete needs to turn it
      // into a single move by row or column.
      AStar search(grid, DiagonalMovement::NEVER, HeuristicType::MANHATTAN);
      paths.push_back({search.Find({col - minCol, row - minRow}, end), cell});
    }
  }
  // Longest first, as Delete expects; routes of equal length keep their row by row order.
  std::ranges::stable_sort(paths, std::greater<>{}, [](const PathRDM& p) { return p.paths.size(); });
  return paths;
}

// ---- Compaction ----

void Game2Manager::Drop(const std::vector<sDropData>& dropList, const std::vector<int>&) {
  ui::Sequence& seq = NewSequence();
  for (const sDropData& move : dropList) {
    if (!Model2::IsCell(move.srcIdx) || !Model2::IsCell(move.dstIdx)) continue;
    G2Block* block = blocks[static_cast<size_t>(move.srcIdx)];
    // The source is emptied before the target is written, so a move onto its own cell keeps its
    // block. The moves run in list order, so a cell must be vacated before another block is moved
    // into it.
    blocks[static_cast<size_t>(move.srcIdx)] = nullptr;
    blocks[static_cast<size_t>(move.dstIdx)] = block;
    if (!block) continue;
    // OnClickBlock and ApplyProp find the cell through this index, so it has to follow the block
    // at once and not when the animation ends.
    block->index = move.dstIdx;
    seq.Insert(0.0f, block->Move(move.dstIdx));
  }
  MoveCoinUp();
  Model().SetIsPlaying(true);
  seq.OnComplete([this] { AfterDrop(); });
}

// The coin stays on its column's landing cell as the stack above it shrinks.
void Game2Manager::MoveCoinUp() {
  G2BoardGenerator& model = Model();
  const int coin = model.CoinIndex();
  if (coin < 0) return;
  const int row = Model2::GetRow(coin);
  const int col = Model2::GetCol(coin);
  if (row >= Model2::kTopRow) return;
  // Searches from kTopRow down towards the coin and takes the first empty cell. If kTopRow itself
  // is filled and the row before it is empty, the coin goes to that row; if no cell in between is
  // empty, it stays.
  for (int r = Model2::kTopRow; r > row; --r) {
    const int cell = Model2::GetIndex(r, col);
    if (model.GetNumber(cell) != 0) continue;
    // The model is updated at once while the view slides there, so a shot landing during the slide
    // is compared with the new cell.
    model.SetCoinIndex(cell);
    if (m_img_coin) m_img_coin->DOLocalMove(G2Block::GetToPosition(cell), kCoinMove);
    return;
  }
}

void Game2Manager::AfterDrop() {
  G2BoardGenerator& model = Model();
  // Cleared before AutoDelete for the same reason as in Landing: another group found there locks
  // the game again for the next link of the chain.
  model.SetIsPlaying(false);
  model.AutoDelete();
  ShowGuide();
  PlayFingerAni();
}

void Game2Manager::OnNullDelete() {
  ShowGuide();
  PlayFingerAni();
}

// ---- Coin, badge and banner ----

void Game2Manager::OnRandomCoin() {
  if (!m_img_coin) return;
  const int coin = Model().CoinIndex();
  // A slide started by MoveCoinUp would otherwise carry the coin on to its old target.
  m_img_coin->DOKill();
  if (coin < 0) {
    m_img_coin->SetActive(false);
    return;
  }
  m_img_coin->SetLocalPosition(G2Block::GetToPosition(coin));
  m_img_coin->SetActive(true);
}

void Game2Manager::PlayDoubleAni() {
  // A single merge shows no badge; the second merge of the same shot shows 2, the third 3.
  if (m_dobleTotal < 2 || !m_img_double) return;
  ui::View& badge = *m_img_double;
  if (ui::View* label = badge.Find("txt"); label && label->GetText()) label->GetText()->value = std::to_string(m_dobleTotal);
  badge.DOKill();
  badge.SetActive(true);
  ui::Sequence& seq = ui::NewSequence(&badge);
  if (ui::Motion::Reduced()) {
    badge.SetScale(1.0f);
    // With reduced motion a wait replaces the growing, so the badge stays up for the same 0.7 s in
    // total.
    seq.AppendInterval(kBadgeGrow);
  } else {
    badge.SetScale(0.5f);
    seq.Append(badge.DOScale(1.0f, kBadgeGrow).SetEase(ui::Ease::OutBack));
  }
  seq.AppendInterval(kBadgeHold).AppendCallback([&badge] { badge.SetActive(false); });
}

void Game2Manager::PlayNewNumber(int number) {
  // Each call makes its own banner, which destroys itself after 0.6 s, so two new numbers in quick
  // succession do not disturb each other.
  ui::View& banner = ui::Template::Instantiate(kNewNumberTemplate, Owner());
  if (ui::View* max = banner.FindInDescendants("prefab_max")) {
    if (auto* cell = max->GetComponent<G2Block>()) cell->setNum(number);
  }
  ui::View* made = &banner;
  ui::Sequence& seq = ui::NewSequence(&banner);
  if (ui::Motion::Reduced()) {
    seq.AppendInterval(kBannerGrow);
  } else {
    banner.SetScale(ui::Vec2{1.0f, 0.0f});
    seq.Append(banner.DOScaleY(1.0f, kBannerGrow));
  }
  seq.AppendInterval(kBannerHold).OnComplete([made] { made->Destroy(); });
  PlaySound("sound_eff_newNum");
}

// ---- Sinking and push-backs ----

bool Game2Manager::Sinking() const {
  // IsPlaying is left out on purpose of this test's result: the board keeps sinking during flights
  // and merges, and only GameOver waits for them. m_isBack is part of it because the sinking and
  // the push-back tween would otherwise both set the board's position.
  const G2BoardGenerator& model = Model();
  // A dialog over the game (a level-up, an advertisement) holds the board as the pause does.
  return model.IsStart() && !model.IsPuase() && !model.IsGameOver() && model.IsFinishGuide() && !m_isBack && m_map &&
         !DialogOpen();
}

void Game2Manager::DownMap(float seconds) {
  if (!m_map) return;
  const float d = downSpeed * seconds;
  m_map->SetAnchoredPosition(m_map->AnchoredPosition() - ui::Vec2{0, d});
  if (m_mask) m_mask->SetAnchoredPosition(m_mask->AnchoredPosition() - ui::Vec2{0, d});
  // Saved with every sinking frame, so LoadUI can put a reopened game back at the same height.
  SaveBoardPosition();
  GameOver();
}

void Game2Manager::SaveBoardPosition() const {
  if (!m_map) return;
  const ui::Vec2 at = m_map->AnchoredPosition();
  GM::GetInstance().SaveGame("", "", at.x, at.y);
}

// A push-back that starts while another runs adds to what is still to be moved, and the
// board goes to the sum from where it is; it never rises above its start height.
void Game2Manager::BackMap(int type) {
  if (!m_map) return;
  const float amount = type == kShotBack ? static_cast<float>(m_backLength)
                       : type == kContinueBack ? kContinueLift
                                               : static_cast<float>(m_deleteBackLength);
  const float y = m_map->AnchoredPosition().y;
  // What is left of a running push-back is added to the new one. At y = -300 with a target of
  // -200, a push of 50 gives 100 + 50 = 150 and a new target of -150.
  m_backTotal = (m_isBack ? m_backTarget - y : 0.0f) + amount;
  // Height 0 is the upper limit: at y = -100 a total of 150 is cut to 100, and the board stops at
  // 0.
  if (y + m_backTotal > 0) m_backTotal = -y;
  m_backTarget = y + m_backTotal;
  m_isBack = true;
  m_map->DOKill();
  m_map->DOAnchorPosY(m_backTarget, kBackSeconds).OnComplete([this] {
    m_backTotal = 0;
    m_isBack = false;
    SaveBoardPosition();
  });
  if (m_mask) {
    m_mask->DOKill();
    // Same duration and target as the board, one board height higher, so the two do not drift
    // apart on the way.
    m_mask->DOAnchorPosY(m_backTarget + m_map->Size().y, kBackSeconds);
  }
}

// Difficulty: one step per `speedStepSeconds` of sinking play (paused, guided or lost
// time does not count); each game starts again at the template's speed.
void Game2Manager::CountPlayTime(float seconds) {
  // Zero or less switches the difficulty steps off; it would also keep the loop below from ending.
  if (speedStepSeconds <= 0) return;
  m_playClock += seconds;
  // A long frame can hold several steps, and the remainder is kept: with 30 s per step, a clock of
  // 65 gives two steps and leaves 5.
  while (m_playClock >= speedStepSeconds) {
    m_playClock -= speedStepSeconds;
    DownSpeedPlus();
  }
}

void Game2Manager::DownSpeedPlus() {
  // Looked up at every step, so a layer that appears on "PScripts" during the game is used from
  // the next step on. With the plain layer the timer is 0 and each step adds 2.
  const G2CashLayer& layer = G2CashLayer::Find();
  // The limit is tested before the addition, so the last step can end somewhat above kSpeedLimit.
  if (downSpeed >= kSpeedLimit || layer.SpeedDownTime() >= 0.5f) return;
  downSpeed += layer.DownSpeedADD();
  spdlog::info("增加难度");
}

// ---- Game over and the continue ----

void Game2Manager::GameOver() {
  G2BoardGenerator& model = Model();
  // While an animation runs, the decision waits, since a merge or push-back may still bring the
  // board clear of the line. The second test keeps one loss from opening two screens.
  if (model.IsPlaying() || model.IsGameOver()) return;
  // There are two ways to lose: the mask has sunk to 0 or below, or the lower edge of a block has
  // reached the end line.
  bool lost = m_mask && m_mask->LocalPosition().y <= 0;
  for (const G2Block* block : blocks) {
    if (!lost && block && TouchesEndLine(*block)) lost = true;
  }
  if (!lost) return;
  model.SetIsStart(false);
  model.SetIsGameOver(true);
  std::unique_ptr<ui::View> screen;
  // The first kFinishOffers losses by this count bring the finish screen; after that the result
  // view with score and best score follows.
  if (model.FinishCount() < kFinishOffers) {
    model.SetFinishCount(model.FinishCount() + 1);
    screen = ui::Template::Instantiate(kFinishTemplate);
    if (auto* finish = screen->GetComponent<Finish>()) finish->Load(kGameId, model.GetMapMaxNumber());
  } else {
    screen = ui::Template::Instantiate(kResultTemplate);
    if (auto* result = screen->GetComponent<G2UIManager>()) result->Load(model.Score(), model.MaxScore());
  }
  DialogManager::GetInstance().show(std::move(screen), true);
}

void Game2Manager::UseVedioRefresh() {
  if (m_mask && m_mask->LocalPosition().y > 0) {
    for (int index = 0; index < kCells; ++index) {
      const G2Block* block = blocks[static_cast<size_t>(index)];
      if (!block || !TouchesEndLine(*block)) continue;
      // The first touching block found is enough, as one use of the row prop clears the cells for
      // the whole continue.
      ClearCells(Model().Use(index, Model2::kPropClearRows));
      break;
    }
  }
  BackMap(kContinueBack);
  G2BoardGenerator& model = Model();
  // Undoes both flags set by GameOver. The board still does not sink until the lift above has
  // completed and cleared m_isBack.
  model.SetIsStart(true);
  model.SetIsGameOver(false);
}

// Removes only the views; the cells come from the model's Use. The explosion reads position and
// colour before the block goes back to the pool.
void Game2Manager::ClearCells(const std::vector<int>& cells) {
  for (int cell : cells) {
    if (!Model2::IsCell(cell)) continue;
    G2Block*& block = blocks[static_cast<size_t>(cell)];
    if (!block) continue;
    ParticlesControl* effects = ui::Motion::Reduced() ? nullptr : ParticlesControl::GetInstance();
    if (effects) {
      effects->PlayExplodeEffic(block->Owner().Position(), block->GetCurrentColor());
    }
    m_blockPool.FreeBlock(*block);
    block = nullptr;
  }
}

// ---- Props ----

void Game2Manager::OnClickProp(int type) {
  G2BoardGenerator& model = Model();
  if (model.IsPlaying() || !model.IsStart()) return;
  // Prop types count from 1, while the price table counts from 0.
  if (type < Model2::kPropClearCell || type > Model2::kPropClearNumber) return;
  // This only checks the price. The diamonds are taken in ApplyProp once a cell is chosen, so
  // cancelling a selection costs nothing.
  if (!GM::GetInstance().isFullGEM(Constant::COMMON_CONFIG_PROP[static_cast<size_t>(type - 1)])) {
    ToastManager::Show(kNotEnoughDiamonds, true);
    return;
  }
  // While a prop is selected, a click on any prop cancels the selection instead of switching to
  // the other one.
  if (model.CurPropId() == 0) {
    model.SetCurPropId(type);
    model.SetIsPuase(true);
    ControlPropsPannel(false);
  } else {
    model.SetCurPropId(0);
    model.SetIsPuase(false);
    ControlPropsPannel(true);
  }
}

// With false the selection opens: the blocks become clickable and are handed over together with
// the prop's button to be lifted. With true it closes and the views return to their parents.
// CurPropId must be set before opening, because the button's name is built from it.
void Game2Manager::ControlPropsPannel(bool isDel) {
  if (!isDel) {
    m_tranformObjs.clear();
    for (G2Block* block : blocks) {
      if (!block) continue;
      block->AddClickListener();
      m_tranformObjs.push_back(&block->Owner());
    }
    if (m_pannel_props) {
      if (ui::View* item = m_pannel_props->Find("img_pros/item" + std::to_string(Model().CurPropId()))) {
        // The button goes in last; closing relies on this order to send it back to the panel and
        // the blocks to the board.
        m_tranformObjs.push_back(item);
      }
    }
    GlobalEventHandle::EmitDoUseProps(false, m_tranformObjs);
    return;
  }
  if (!m_tranformObjs.empty()) {
    for (size_t i = 0; i + 1 < m_tranformObjs.size(); ++i) {
      ui::View* view = m_tranformObjs[i];
      // The second argument keeps the world position, so a block does not jump when it changes
      // parent.
      if (m_map && view->Parent()) view->SetParent(*m_map, true);
      if (auto* block = view->GetComponent<G2Block>()) block->RemoveClick();
    }
    ui::View* item = m_tranformObjs.back();
    ui::View* items = m_pannel_props ? m_pannel_props->Find("img_pros") : nullptr;
    if (items && item->Parent()) item->SetParent(*items, true);
  }
  m_tranformObjs.clear();
  GlobalEventHandle::EmitDoUseProps(true, m_tranformObjs);
}

// A cell chosen during prop selection: the prop takes its cells away at its price, the
// columns close up, and whatever groups that forms merge as a chain.
void Game2Manager::OnClickBlock(G2Block* block) {
  G2BoardGenerator& model = Model();
  const int prop = model.CurPropId();
  if (!block || !Model2::IsCell(block->index) || prop == 0) return;
  ApplyProp(*block, prop);
}

void Game2Manager::ApplyProp(G2Block& block, int prop) {
  G2BoardGenerator& model = Model();
  GM& gm = GM::GetInstance();
  const int price = Constant::COMMON_CONFIG_PROP[static_cast<size_t>(prop - 1)];
  // Read early, because ClearCells may give this very block back to the pool.
  const int cell = block.index;
  // The blocks return to the board before some of them are freed, so the overlay's list holds no
  // freed view.
  ControlPropsPannel(true);
  model.SetCurPropId(0);
  model.SetIsPuase(false);
  if (!gm.isFullGEM(price)) {
    ToastManager::Show(kNotEnoughDiamonds, true);
    return;
  }
  gm.ConsumeGEM(price);
  // The merges a prop sets off count as a chain of their own.
  m_dobleTotal = 0;
  ClearCells(model.Use(cell, prop));
  // If the prop emptied the coin's cell, the coin moves to the landing cell now, even if Down
  // finds nothing to shift.
  if (model.CoinIndex() >= 0 && model.GetNumber(model.CoinIndex()) == 0) MoveCoinUp();
  model.Down();
}

// ---- Guide ----

void Game2Manager::ShowGuide() {
  if (Model().IsFinishGuide()) return;
  ShowTxtTips();
  SetTips(kTipTexts[static_cast<size_t>(std::min<int>(m_step, kTipTexts.size() - 1))]);
  // The first two guided shots use column 2 and the third column 3, so the finger moves one column
  // to the right.
  if (m_step == 2) m_fingerRest = m_saveFingerPos + ui::Vec2{kFingerNextColumn, 0};
  // At the last slot the finger points as the template has it point at the middle one: its
  // hand stays in the launch row, off the props' prices below.
  if (m_step == 3) {
    ui::View* middle = Slot(bloodPosList, kSlots / 2);
    ui::View* last = Slot(bloodPosList, kSlots - 1);
    // The offset is the distance from slot 2 to slot 4, measured in this view's own units, and is
    // added to the template position.
    if (middle && last) m_fingerRest = m_saveFingerPos + Owner().WorldToLocal(last->Position()) - Owner().WorldToLocal(middle->Position());
  }
}

void Game2Manager::PlayFingerAni() {
  if (!m_img_finger || Model().IsFinishGuide()) return;
  ui::View& finger = *m_img_finger;
  // The moves are relative, so a bounce cut off halfway would shift the next one; killing it and
  // returning to the rest position prevents that. Down 10 and up 10 add up to zero, so the endless
  // loop does not wander.
  finger.DOKill();
  finger.SetLocalPosition(m_fingerRest);
  finger.SetActive(true);
  if (ui::Motion::Reduced()) return;
  ui::NewSequence(&finger)
      .Append(finger.DOLocalMove({0, -10}, kFingerDown).SetRelative())
      .Append(finger.DOLocalMove({0, 10}, kFingerUp).SetRelative())
      .SetLoops(ui::kEndless);
}

void Game2Manager::StopFingerAni() {
  if (!m_img_finger) return;
  m_img_finger->DOKill();
  m_img_finger->SetActive(false);
}

void Game2Manager::ShowTxtTips() {
  if (!m_txt_tips) return;
  ui::View& tips = *m_txt_tips;
  tips.SetActive(true);
  // A pulse already running is left alone; restarting it would make the text jump back to full
  // size.
  if (tips.IsTweening()) return;
  tips.SetScale(1.0f);
  if (ui::Motion::Reduced()) return;
  ui::NewSequence(&tips).Append(tips.DOScale(0.95f, kTipsPulse)).Append(tips.DOScale(1.0f, kTipsPulse)).SetLoops(ui::kEndless);
}

void Game2Manager::HideTxtTips() {
  if (m_txt_tips) m_txt_tips->SetActive(false);
}

void Game2Manager::SetTips(const std::string& key) {
  if (!m_txt_tips) return;
  if (auto* language = m_txt_tips->GetComponent<LanguageComponent>()) language->SetText(key);
}

// ---- Pause ----

// The back key closes the pause dialog without its continue button: once no dialog and
// no prop selection holds the game, it plays on.
void Game2Manager::ResumeAfterClosedPause() {
  G2BoardGenerator& model = Model();
  // Prop selection also sets the pause flag but opens no dialog, so it has to be excluded here or
  // it would end in the next frame.
  if (model.IsPuase() && model.CurPropId() == 0 && !DialogOpen()) model.SetIsPuase(false);
}

void Game2Manager::OnClickReturn(GameList* obj) {
  G2BoardGenerator& model = Model();
  if (model.IsPlaying()) return;
  // An open prop selection is closed first, so the lifted blocks are back on the board behind the
  // pause dialog.
  if (model.CurPropId() != 0) {
    model.SetCurPropId(0);
    ControlPropsPannel(true);
  }
  model.SetIsPuase(true);
  // The three callbacks are home, restart and continue. Only the last lifts the pause directly.
  Utils::ShowPause(model.Score(), [this, obj] { GoHome(obj); }, [this] { Restart(); }, [this] { Model().SetIsPuase(false); });
}

// Uses the same handle as the host's back key, so both take the same route; there is no game list
// to pass, hence the null.
void Game2Manager::OnClickBack() { Model().OnClickReturnHandle(nullptr); }

void Game2Manager::GoHome(GameList* obj) {
  G2BoardGenerator& model = Model();
  GM& gm = GM::GetInstance();
  model.SetScore(0);
  gm.SaveScore(kGameId, 0);
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  GlobalEventHandle::EmitDoGoHome();
  // Game2Host answers "main" by starting a new game, so the score and the saved state are cleared
  // before this event.
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
  if (obj) obj->HideTopBtn();
}

void Game2Manager::Restart() {
  G2BoardGenerator& model = Model();
  GM& gm = GM::GetInstance();
  gm.SaveScore(kGameId, 0);
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  model.SetScore(0);
  // Goes last, so the new game begins after the old score and saved state are gone.
  model.StartNewGame();
}
