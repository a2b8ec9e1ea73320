// The Game 1 play controller: input, the animations of a move, props, heart, tutorial, tip and screens.
#include "game1/Game1Manager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "core/AudioManager.h"
#include "core/EventCenter.h"
#include "core/GM.h"
#include "core/GlobalEventHandle.h"
#include "game1/AStar.h"
#include "game1/Finish.h"
#include "game1/G1Analytics.h"
#include "game1/G1Block.h"
#include "game1/G1BlockEvent.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Focusable.h"
#include "game1/G1CashLayer.h"
#include "game1/G1Dialog.h"
#include "game1/G1UIManager.h"
#include "game1/Game1DataLoader.h"
#include "game1/Grid.h"
#include "core/views/OverlayNumber.h"
#include "game1/ParticlesControl.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Template.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "progression/TaskData.h"
#include "shell/DialogManager.h"
#include "shell/Utils.h"

namespace {

constexpr int kCells = Game1DataLoader::kCellCount;
// Must equal the model's number of life slots: InitLife, ShiftLives and the view table all use the
// same slot numbers as the model's BloodList.
constexpr int kSlots = 5;
constexpr int kColumns = Game1DataLoader::CONSTANT_MAP_COL;
constexpr int kRows = Game1DataLoader::CONSTANT_MAP_ROW;
constexpr float kCell = G1Block::kCellSize;
constexpr float kLifeTap = 0.1f;
constexpr float kLifeLand = 0.2f;
constexpr float kLifeShift = 0.2f;
constexpr float kLifeGrow = 0.3f;
constexpr float kLifeBurstScale = 1.5f;
constexpr float kLifeBurstSeconds = 0.5f;
constexpr float kMergeStep = 0.1f;
constexpr float kDropSettle = 0.2f;
constexpr float kPropSettle = 0.5f;
constexpr int kTaskLivesPlaced = 100102;
constexpr const char* kGuideKey = "LocalData_guide_game0102";

// The bounds check covers both ends because callers compute the slot: PlayUseProp asks for id - 1,
// so prop 1 reads entry 0 and an id of 0 would ask for -1 and get null.
ui::View* Anchor(const std::vector<ui::View*>& anchors, int slot) {
  return slot >= 0 && static_cast<size_t>(slot) < anchors.size() ? anchors[static_cast<size_t>(slot)] : nullptr;
}

}  // namespace

// A view that only animates (a played life, a banner, a copy) lets the pointer through,
// children included.
void Game1Manager::IgnorePointer(ui::View& view) {
  view.SetTakesPointer(false);
  for (const auto& child : view.Children()) IgnorePointer(*child);
}

Game1DataLoader& Game1Manager::Model() const { return Game1DataLoader::GetInstance(); }

void Game1Manager::PlaySound(const std::string& name) { AudioManager::GetInstance().PlayEffect(name); }

// ---- Life cycle ----

void Game1Manager::Awake() { m_instance = this; }

// The model is a singleton that outlives this view, so its callbacks have to be removed here or
// they would call into a destroyed controller. m_instance is cleared only if it still points here,
// since a newer controller may already have claimed it in its Awake.
void Game1Manager::OnDestroy() {
  m_guideCover.Uncover();
  Unwire();
  if (m_instance == this) m_instance = nullptr;
}

// The mask goes once the tutorial is done. The profile's first-start flag cannot say so:
// the main menu sets it as it opens, before the player's first game has even begun.
void Game1Manager::OnEnable() {
  if (m_mask && !GM::GetInstance().isFirstGame() && platform::KeyValueStore::Current().GetInt(kGuideKey, 0) != 0) {
    m_mask->SetActive(false);
  }
}

// Away from the game (home, the cards) the controls over it are the menu's: whole again.
void Game1Manager::OnDisable() { m_guideCover.Uncover(); }

// The order matters. The model restores the board and lives first, because InitLife and
// CreateBlocks read them. Wire comes after the views exist, so a refresh raised inside
// model.Start() is not handled by this controller half built. CheckGuide needs the blocks and the
// first life to lift, and ResumeInterruptedMove comes last because its Down or AutoDelete reports
// back through the wired callbacks.
void Game1Manager::Start() {
  Game1DataLoader& model = Model();
  model.Start();
  // No move runs before the controller does: whatever an earlier view left is over.
  model.SetIsPlaying(false);
  model.SetCurPropId(Game1DataLoader::kPropNone);
  FindSharedObjects();
  RefreshScore(false);
  InitLife();
  if (m_img_heart) m_img_heart->SetActive(false);
  CreateBlocks();
  MakeBoardFocusable();
  Wire();
  CheckGuide();
  if (dontMoney) dontMoney->SetActive(false);
  ResumeInterruptedMove();
}

// The layers belong to the canvas, not to this view, and are looked up by name. One that is not
// found leaves a null pointer, which is why the uses of dontMoney and panel_mask test them first.
void Game1Manager::FindSharedObjects() {
  ui::Canvas& canvas = ui::Canvas::Current();
  if (ui::View* handle = canvas.FindNamed("panel_handle")) panel_mask = handle->FindInDescendants("panel_mask");
  modifiyUI = canvas.FindNamed("modifyUI");
  dontMoney = modifiyUI ? modifiyUI->FindInDescendants("DontMoney") : nullptr;
}

// The event slots take listeners with += and can have others beside this one, while the plain
// callbacks are assigned and hold one target. m_wired makes a repeated call harmless, so no step
// is registered twice.
void Game1Manager::Wire() {
  if (m_wired) return;
  m_wired = true;
  Game1DataLoader& model = Model();
  model.DoRefreshHandle += Callback<>(this, &Game1Manager::RefreshMap);
  model.DoDeleteHandle += Callback<const std::vector<int>&, int>(this, &Game1Manager::Delete);
  model.DoDropHandle += Callback<const std::vector<sDropData>&, const std::vector<int>&>(this, &Game1Manager::Drop);
  model.DoCompMaxNumber += Callback<int>(this, &Game1Manager::PlayNewNumber);
  model.DoClickBlock = Callback<G1Block*>(this, &Game1Manager::OnClickBlock);
  model.DoFillLife = Callback<>(this, &Game1Manager::InitLife);
  model.OnClickReturnHandle = Callback<GameList*>(this, &Game1Manager::OnClickReturn);
  model.OnRandomHeartHandle = Callback<>(this, &Game1Manager::OnRandomHeart);
  model.OnUseHeartHandle = Callback<int>(this, &Game1Manager::UseHeart);
}

// Each -= builds a callback from the same object and method as in Wire, which is how the slot
// finds the entry to remove. A handler added in Wire needs its counterpart here.
void Game1Manager::Unwire() {
  if (!m_wired) return;
  m_wired = false;
  Game1DataLoader& model = Model();
  model.DoRefreshHandle -= Callback<>(this, &Game1Manager::RefreshMap);
  model.DoDeleteHandle -= Callback<const std::vector<int>&, int>(this, &Game1Manager::Delete);
  model.DoDropHandle -= Callback<const std::vector<sDropData>&, const std::vector<int>&>(this, &Game1Manager::Drop);
  model.DoCompMaxNumber -= Callback<int>(this, &Game1Manager::PlayNewNumber);
  model.DoClickBlock = {};
  model.DoFillLife = {};
  model.OnClickReturnHandle = {};
  model.OnRandomHeartHandle = {};
  model.OnUseHeartHandle = {};
}

void Game1Manager::Update(ui::Seconds frameTime) {
  // Triggered on each frame in which the dimmed layer is missing or inactive, so listeners have to
  // tolerate the event being repeated.
  if (!panel_mask || !panel_mask->ActiveInHierarchy()) EventCenter::Getinstate().EventTrigger(G1Block::kEventStopProps);
  UpdateTips(frameTime);
  UpdateGuideCover();
  KeepFocusOnGuide();
  // The score is read back from the displayed text rather than from the model. While the number is
  // still counting up, the flag passed to the cash layer therefore follows what the player sees.
  if (txt_score && txt_score->m_text) score = static_cast<float>(OverlayNumber::ParseScore(txt_score->m_text->value));
  G1CashLayer::Find().SetIsDollarNum(score > 0 ? 1 : 0);
  if (txt_diamond) txt_diamond->value = OverlayNumber::ScoreText(GM::GetInstance().diamond);
  if (txt_best) txt_best->value = OverlayNumber::ScoreText(Model().MaxScore());
  // The ring's target is looked up anew each frame because merges, falls and refills swap the
  // block behind a cell. A cell with no block gives the ring no target.
  if (m_boardFocus) {
    G1Block* cell = Block(m_keyCell);
    m_boardFocus->ringTarget = cell ? &cell->Owner() : nullptr;
  }
}

// ---- Cells ----

ui::Vec2 Game1Manager::CellWorldPosition(int index) const {
  return gameBox ? gameBox->LocalToWorld(G1Block::GetToPosition(index)) : ui::Vec2{};
}

// Overwrites the table without freeing what it held, so on a board already in use ReleaseBlocks
// has to run first, as RefreshMap does. Cells holding 0 get a null entry.
void Game1Manager::CreateBlocks() {
  if (!gameBox) return;
  for (int index = 0; index < kCells; ++index) {
    const int number = Model().GetNumber(index);
    m_blocks[static_cast<size_t>(index)] = number > 0 ? &m_blockPool.CreateBlock(number, index, *gameBox) : nullptr;
  }
}

// With the keyboard the board is one focus: the arrows move a cursor over the cells (the
// focus ring surrounds the cell), Enter or Space plays the life on it as a tap would, and
// an arrow past the edge leaves the board for the buttons around it.
void Game1Manager::MakeBoardFocusable() {
  // A second call would add another Focusable to the same view, hence the check on m_boardFocus.
  if (!gameBox || m_boardFocus) return;
  m_boardFocus = &gameBox->AddComponent<ui::Focusable>();
  m_boardFocus->preferred = true;
  m_boardFocus->onKey = [this](ui::Key key) { return OnBoardKey(key); };
}

// While the tutorial's mask shows, the focus stays on the board it points at: Tab and the
// arrows past the edge would lead to the controls under the mask, so the board keeps them.
bool Game1Manager::OnBoardKey(ui::Key key) {
  // Returning true means the board keeps the key. The cursor move is tried first, and GuideShown
  // decides only when the move would leave the board. Up adds a row because row 0 is the bottom
  // one.
  switch (key) {
    case ui::Key::Left: return MoveKeyCell(0, -1) || GuideShown();
    case ui::Key::Right: return MoveKeyCell(0, 1) || GuideShown();
    case ui::Key::Up: return MoveKeyCell(1, 0) || GuideShown();
    case ui::Key::Down: return MoveKeyCell(-1, 0) || GuideShown();
    case ui::Key::Tab:
    case ui::Key::BackTab: return GuideShown();
    case ui::Key::Enter:
    case ui::Key::Space:
      // The tutorial lets only its own cell be played, as it does for the pointer.
      if (m_guideStatus == 0 && m_keyCell != kGuideCell) return true;
      if (G1Block* cell = Block(m_keyCell)) cell->OnClick();
      return true;
    default: return false;
  }
}

// Row and column are checked separately so the cursor cannot wrap to another row: from cell 4, a
// step right gives column 5 and is refused, although index 5 exists. From cell 12, a step up gives
// row 3, column 2, which is cell 17. A refused step leaves the cursor where it was.
bool Game1Manager::MoveKeyCell(int rows, int cols) {
  const int row = m_keyCell / 5 + rows, col = m_keyCell % 5 + cols;
  if (row < 0 || row > 4 || col < 0 || col > 4) return false;
  m_keyCell = row * 5 + col;
  return true;
}

void Game1Manager::ReleaseBlocks() {
  for (G1Block*& block : m_blocks) {
    if (block) m_blockPool.FreeBlock(*block);
    block = nullptr;
  }
}

// ---- The lives row ----

void Game1Manager::InitLife() {
  DestroyLives();
  int lives = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (Model().BloodList()[static_cast<size_t>(slot)] == 0) continue;
    G1BlockEvent& life = MakeLife(slot);
    PlaceLife(life, slot, true);
    life.SetDisableDrag(slot != 0);
    ++lives;
  }
  G1CashLayer::Find().BloodNum(lives);
  m_markTips = true;
}

// Stores the new life in its slot without looking at what was there. Callers clear the slot first:
// InitLife through DestroyLives, AddNewLife by destroying the old view.
G1BlockEvent& Game1Manager::MakeLife(int slot) {
  ui::View& view = ui::Template::Instantiate(kLifeTemplate, *bloodBox);
  G1BlockEvent& life = *view.GetComponent<G1BlockEvent>();
  life.Init(1, slot);
  life.OnDownHandle = [this](G1BlockEvent& l, const ui::PointerEvent& e) { OnDownLife(l, e); };
  life.OnDragHandle = [this](G1BlockEvent& l, const ui::PointerEvent& e) { OnDragLife(l, e); };
  life.OnUpHandle = [this](G1BlockEvent& l, const ui::PointerEvent& e) { OnEndDragLife(l, e); };
  m_bloodList[static_cast<size_t>(slot)] = &life;
  return life;
}

// With atSlotScale false the life starts at full size, and AddNewLife then animates it to the
// slot's own scale.
void Game1Manager::PlaceLife(G1BlockEvent& life, int slot, bool atSlotScale) {
  ui::View* anchor = Anchor(bloodPosList, slot);
  if (!anchor) return;
  life.Owner().SetLocalPosition(anchor->LocalPosition());
  life.Owner().SetScale(atSlotScale ? anchor->Scale() : ui::Vec2{1, 1});
}

void Game1Manager::DestroyLives() {
  for (G1BlockEvent*& life : m_bloodList) {
    if (life) life->Owner().Destroy();
    life = nullptr;
  }
}

// A refused press switches dragging off, so the gesture cannot move the piece. An accepted one
// grows it from the slot's scale to full size. The heart index counts as a running move, since the
// heart changes the board by itself.
void Game1Manager::OnDownLife(G1BlockEvent& life, const ui::PointerEvent&) {
  const Game1DataLoader& model = Model();
  // Only the first life is played, and only between moves.
  if (&life != m_bloodList[0] || model.IsPlaying() || model.HeartIndex() != -1 || model.CurPropId() != 0) {
    life.SetDisableDrag(true);
    return;
  }
  life.Owner().DOScale(1.0f, kLifeTap);
}

void Game1Manager::OnDragLife(G1BlockEvent& life, const ui::PointerEvent& event) {
  m_markTips = false;
  ui::View& self = Owner();
  // Outside the tutorial the piece leaves the lives row for the game's own view while it is
  // dragged. During the tutorial it stays in the guide layer, where ReturnGuideObjects expects to
  // find it.
  if (m_guideStatus != 0 && life.Owner().Parent() != &self) life.Owner().SetParent(self, true);
  // A finger would hide the piece it drags, so the piece floats above it; a mouse hides
  // nothing, and the piece sits under the pointer, landing on the cell the pointer is over.
  const ui::Vec2 lift = event.source == ui::PointerSource::Touch ? ui::Vec2{0, kDragLift} : ui::Vec2{};
  // The lift is added in this view's local units and the sum converted back to world space, so it
  // follows whatever scale the view is drawn at.
  life.Owner().SetPosition(self.LocalToWorld(self.WorldToLocal(event.position) + lift));
}

void Game1Manager::OnEndDragLife(G1BlockEvent& life, const ui::PointerEvent& event) {
  ui::View& view = life.Owner();
  // A tap that did not become a drag shrinks the piece back to its slot scale. Dragging stays off
  // until that tween ends, so a new gesture does not compete with it.
  if (!event.dragging) {
    life.SetDisableDrag(true);
    ui::View* anchor = Anchor(bloodPosList, 0);
    view.DOScale(anchor ? anchor->Scale() : ui::Vec2{1, 1}, kLifeTap).OnComplete([&life] { life.SetDisableDrag(false); });
    return;
  }
  // The piece's own position is tested, not the pointer's. With touch the piece floats above the
  // finger, and the cell under the piece is the one that counts.
  if (!gameBox || !gameBox->ContainsWorldPoint(view.Position())) {
    ReturnLifeToSlot(life);
    return;
  }
  const ui::Vec2 local = gameBox->WorldToLocal(view.Position());
  const ui::Vec2 size = gameBox->Size();
  // The box's local origin is its centre, so half the size is added to measure from the bottom
  // left corner. With a 600 wide box and cells of 120, a local x of -50 gives 250 / 120, rounded
  // down to column 2. An x of 300 gives exactly 5, which the check below turns away. Floor also
  // keeps slightly negative values from rounding up to 0.
  const int row = static_cast<int>(std::floor((local.y + size.y / 2) / kCell));
  const int col = static_cast<int>(std::floor((local.x + size.x / 2) / kCell));
  // The rectangle's far edges give row or column 5: treated as released beside the board.
  if (row < 0 || row >= kRows || col < 0 || col >= kColumns) {
    ReturnLifeToSlot(life);
    return;
  }
  const int cell = Game1DataLoader::GetIndex(row, col);
  PlaySound("sound_eff_click_1");
  // While the tutorial runs, a drop on another cell than kGuideCell sends the life back.
  if (m_guideStatus != 0 || cell == kGuideCell) {
    life.SetDisableDrag(true);
    MoveBloodToMap(cell);
  } else {
    ReturnLifeToSlot(life);
  }
}

// Sends the first life back to slot 0 with dragging off until it arrives. Its parent is restored
// only at the end of the flight and only outside the tutorial, undoing the change made in
// OnDragLife.
void Game1Manager::ReturnLifeToSlot(G1BlockEvent& life) {
  ui::View* anchor = Anchor(bloodPosList, 0);
  if (!anchor) return;
  life.SetDisableDrag(true);
  ui::View& view = life.Owner();
  view.DOScale(anchor->Scale(), kLifeTap);
  view.DOMove(anchor->Position(), kLifeTap).OnComplete([this, &life] {
    if (m_guideStatus != 0 && bloodBox && life.Owner().Parent() != bloodBox) life.Owner().SetParent(*bloodBox, true);
    life.SetDisableDrag(false);
  });
}

// Mirrors the shift GetBlood makes in the model: lives A, B, C become B, C and three empty slots.
// The pointer in slot 0 is dropped without destroying its view, so MoveBloodToMap takes hold of
// the played life before calling this. Dragging is enabled for the new first life once it has
// reached its place.
void Game1Manager::ShiftLives() {
  for (int slot = 0; slot < kSlots; ++slot) {
    G1BlockEvent* next = slot + 1 < kSlots ? m_bloodList[static_cast<size_t>(slot + 1)] : nullptr;
    m_bloodList[static_cast<size_t>(slot)] = next;
    ui::View* anchor = Anchor(bloodPosList, slot);
    if (!next || !anchor) continue;
    next->index = slot;
    ui::View& view = next->Owner();
    // Stops a grow or shift still running from an earlier move, which would pull the life towards
    // its old slot.
    view.DOKill();
    view.DOMove(anchor->Position(), kLifeShift);
    ui::Tween& grow = view.DOScale(anchor->Scale(), kLifeShift);
    if (slot == 0) grow.OnComplete([next] { next->SetDisableDrag(false); });
  }
}

// The model picks the first empty slot, so lives 1, 1, 0, 0, 0 give slot 2, and a full row gives
// -1 and no new view. AddLife does not save by itself; the Down that AfterMerge calls next writes
// the new life to the profile.
void Game1Manager::AddNewLife() {
  const int slot = Model().AddLife();
  if (slot == -1 || !bloodBox) return;
  if (G1BlockEvent* old = m_bloodList[static_cast<size_t>(slot)]) old->Owner().Destroy();
  G1BlockEvent& life = MakeLife(slot);
  PlaceLife(life, slot, false);
  life.SetDisableDrag(slot != 0);
  if (ui::View* anchor = Anchor(bloodPosList, slot)) life.Owner().DOScale(anchor->Scale(), kLifeGrow);
  G1CashLayer::Find().BloodAdd();
}

// ---- Playing a life ----

void Game1Manager::MoveBloodToMap(int cell) {
  if (!Game1DataLoader::IsCell(cell)) return;
  // The tutorial ends before the life is touched, because EndGuide puts the lifted cells and the
  // life back under their former parents. Doing it later would compete with the reparenting below.
  if (m_guideStatus == 0) EndGuide();
  Game1DataLoader& model = Model();
  // The model changes at once, while the view catches up when the piece lands: a cell at 3 holds 4
  // from here on, but its block shows 4 only after Landing. With no life left GetBlood returns 0
  // and the number stays as it was.
  const int v = model.GetBlood();
  model.AddNumber(cell, v);
  const int n = model.GetNumber(cell);

  G1BlockEvent* life = m_bloodList[0];
  if (life) {
    ui::View& view = life->Owner();
    view.DOKill();
    view.SetParent(Owner(), true);
    life->SetDisableDrag(true);
    // From here the piece only flies and fades: taps go through it to the cells.
    IgnorePointer(view);
    ui::Sequence& seq = ui::NewSequence(&view);
    seq.Append(view.DOMove(CellWorldPosition(cell), kLifeLand)).AppendCallback([this, life, cell, n] {
      Landing(cell, n);
      ui::View* played = &life->Owner();
      if (n <= 0) {
        played->Destroy();
        return;
      }
      // Looked up after Landing, which has just given the block its new number, so the burst takes
      // the block's current colour. Where there is no block the burst is white.
      G1Block* block = m_blocks[static_cast<size_t>(cell)];
      const ui::Color color = block ? block->GetCurrentColor() : ui::Color::White();
      played->DOScale(kLifeBurstScale, kLifeBurstSeconds);
      life->FadeOut(color).OnComplete([played] { played->Destroy(); });
    });
  } else {
    // Without a view to fly, the landing still happens after the same delay, so the rules go on
    // regardless of the picture.
    Owner().Invoke(kLifeLand, [this, cell, n] { Landing(cell, n); });
  }
  ShiftLives();
  // Locks input for the flight; Landing releases it.
  model.SetIsPlaying(true);
}

void Game1Manager::Landing(int cell, int n) {
  G1Block*& block = m_blocks[static_cast<size_t>(cell)];
  if (n <= 0) {
    if (block) m_blockPool.FreeBlock(*block);
    block = nullptr;
  } else {
    if (block) block->setNum(n);
    G1CashLayer::Find().BloodSub();
  }
  // A played life starts a new chain, so the merge count for the badge begins again at zero.
  m_dobleTotal = 0;
  Game1DataLoader& model = Model();
  // Cleared before model.Delete, because a merge sets it again at once. Clearing it afterwards
  // would unlock the board during the merge, and the GameOver check below would no longer wait for
  // it. When the group is too small, the flag stays clear and GameOver can act on a spent last
  // life.
  model.SetIsPlaying(false);
  model.Delete(cell);
  TaskData::GetInstance().Add(kTaskLivesPlaced, 1, true);
  GameOver();
}

// ---- Merges ----

void Game1Manager::Delete(const std::vector<int>& list, int index) {
  // Runs after the model has already emptied the merged cells and raised the target, so this only
  // animates the result. The routes leave out the target, whose block stays in the table for
  // AfterMerge.
  PlaySound("sound_eff_clear_1");
  ++m_dobleTotal;
  const std::vector<PathRDM> routes = FindPath(list, index);
  // FindPath sorts the longest route first, so the front one sets the timing for the others.
  const size_t longest = routes.empty() ? 0 : routes.front().paths.size();
  ui::Sequence& seq = NewSequence();
  for (const PathRDM& route : routes) {
    G1Block* block = m_blocks[static_cast<size_t>(route.index)];
    m_blocks[static_cast<size_t>(route.index)] = nullptr;
    if (!block) continue;
    block->ShowScore();
    // A route of fewer than two points has no next cell to move to, so the block is simply
    // returned to the pool.
    if (route.paths.size() < 2) {
      m_blockPool.FreeBlock(*block);
      continue;
    }
    const Node& from = route.paths[0];
    const Node& to = route.paths[1];
    // Route points are relative to the group's bounding box, but the difference between two of
    // them is the same on the board. A step from (1, 0) to (1, 1) takes cell 7 to 7 + 0 + 5 * 1 =
    // 12.
    const int next = route.index + (to.x - from.x) + kColumns * (to.y - from.y);
    // Distant blocks start first and the merge closes in on the target. With a longest route of 4
    // points, routes of 4, 3 and 2 points wait 0, 0.1 and 0.2 seconds.
    const float delay = static_cast<float>(longest - route.paths.size()) * kMergeStep;
    seq.Insert(0.0f, block->DelayMove(next, delay));
  }
  seq.AppendInterval(kMergeStep).AppendCallback([this, index] { AfterMerge(index); });
  Model().SetIsPlaying(true);
  RefreshScore(true);
}

// The target takes its new number now that the others have reached it. The life is added before
// Down, so the save inside Down includes it, and Down carries the chain on through Drop.
void Game1Manager::AfterMerge(int index) {
  PlayDoubleAni();
  if (G1Block* target = m_blocks[static_cast<size_t>(index)]) target->setNum(Model().GetNumber(index));
  AddNewLife();
  Model().Down();
}

// Finds, for each merged cell except the target, a route to the target that stays inside the
// group. The search grid is just the group's bounding box, with cells outside the group blocked.
// For cells 6, 7 and 12 with target 7 the grid is 2 by 2, the target is (1, 0), and cell 11 is the
// blocked corner.
std::vector<PathRDM> Game1Manager::FindPath(const std::vector<int>& list, int index) const {
  if (list.empty()) return {};
  int minRow = kRows, maxRow = -1, minCol = kColumns, maxCol = -1;
  for (int cell : list) {
    minRow = std::min(minRow, Game1DataLoader::GetRow(cell));
    maxRow = std::max(maxRow, Game1DataLoader::GetRow(cell));
    minCol = std::min(minCol, Game1DataLoader::GetCol(cell));
    maxCol = std::max(maxCol, Game1DataLoader::GetCol(cell));
  }
  Grid grid(maxCol - minCol + 1, maxRow - minRow + 1);
  const auto inList = [&list](int cell) { return std::ranges::find(list, cell) != list.end(); };
  for (int row = minRow; row <= maxRow; ++row) {
    for (int col = minCol; col <= maxCol; ++col) grid.setWalk(col - minCol, row - minRow, inList(Game1DataLoader::GetIndex(row, col)));
  }
  const AVec2 end{Game1DataLoader::GetCol(index) - minCol, Game1DataLoader::GetRow(index) - minRow};
  std::vector<PathRDM> routes;
  for (int row = minRow; row <= maxRow; ++row) {
    for (int col = minCol; col <= maxCol; ++col) {
      const int cell = Game1DataLoader::GetIndex(row, col);
      if (cell == index || !inList(cell)) continue;
      // The grid is shared by the searches and keeps state from the last one, so it is cleared
      // before the next starts.
      grid.Clear();
      // Diagonals are off to match the flood fill, which joins cells only through their left,
      // right, lower and upper neighbours.
      AStar search(grid, DiagonalMovement::NEVER, HeuristicType::MANHATTAN);
      routes.push_back({search.Find({col - minCol, row - minRow}, end), cell});
    }
  }
  // Longest first, as Delete relies on. Equal lengths keep their board order from the bottom row
  // up.
  std::ranges::stable_sort(routes, std::greater<>{}, [](const PathRDM& r) { return r.paths.size(); });
  return routes;
}

// ---- Falls and refills ----

void Game1Manager::Drop(const std::vector<sDropData>& moves, const std::vector<int>& refills) {
  ui::Sequence& seq = NewSequence();
  for (const sDropData& move : moves) {
    G1Block* block = m_blocks[static_cast<size_t>(move.srcIdx)];
    // The moves are replayed in the model's order, bottom up within a column, so a destination has
    // been vacated before a block is written into it. With rows 1 and 2 empty, row 3 goes to 1 and
    // then row 4 to 2; another order could overwrite a block that has yet to move.
    m_blocks[static_cast<size_t>(move.srcIdx)] = nullptr;
    m_blocks[static_cast<size_t>(move.dstIdx)] = block;
    if (!block) continue;
    block->index = move.dstIdx;
    seq.Insert(0.0f, block->Move(move.dstIdx));
  }
  if (gameBox) {
    for (int col = 0; col < kColumns; ++col) {
      // Counts the new blocks of this column so they start stacked above the board: the first at
      // row 5, the second at row 6. The refills come bottom up, so the blocks fall without passing
      // one another.
      int k = 0;
      for (int cell : refills) {
        if (Game1DataLoader::GetCol(cell) != col) continue;
        G1Block& block = m_blockPool.CreateBlock(Model().GetNumber(cell), cell, *gameBox);
        block.Owner().SetLocalPosition(G1Block::GetToPosition(Game1DataLoader::GetIndex(kRows + k, col)));
        seq.Insert(0.0f, block.Move(cell));
        m_blocks[static_cast<size_t>(cell)] = &block;
        ++k;
      }
    }
  }
  seq.AppendInterval(kDropSettle).AppendCallback([this] { AfterDrop(); });
  // Set even when nothing moved or refilled, since AfterDrop still has to run and clear it.
  Model().SetIsPlaying(true);
}

// Closes one round of the chain: AutoDelete either starts the next merge, which comes back here
// through Delete, AfterMerge and Drop, or applies a waiting heart. The flag is cleared first
// because a merge sets it again, and GameOver then does nothing until the chain has come to rest.
void Game1Manager::AfterDrop() {
  Game1DataLoader& model = Model();
  model.SetIsPlaying(false);
  model.AutoDelete();
  GameOver();
}

// ---- Badge and banner ----

void Game1Manager::PlayDoubleAni() {
  // The count covers merges since the last life or prop, so the badge first appears on the second
  // merge of a chain.
  if (m_dobleTotal < 2 || !m_img_double) return;
  ui::View& badge = *m_img_double;
  if (ui::View* label = badge.Find("txt"); label && label->GetText()) label->GetText()->value = std::to_string(m_dobleTotal);
  // A badge still showing from the previous merge has a pending step that hides it; without this
  // kill it would cut the new one short.
  badge.DOKill();
  badge.SetActive(true);
  const bool still = ui::Motion::Reduced();  // the badge shows without popping
  badge.SetScale(still ? 1.0f : 0.5f);
  ui::Sequence& seq = ui::NewSequence(&badge);
  seq.Append(badge.DOScale(1.0f, still ? 0.0f : 0.2f).SetEase(ui::Ease::OutBack)).AppendInterval(0.5f).AppendCallback([&badge] {
    badge.SetActive(false);
  });
}

// The model calls this in the middle of a merge, before the merge is animated. The banner runs in
// its own sequence and destroys itself, so the move does not wait for it.
void Game1Manager::PlayNewNumber(int n) {
  ui::View& banner = ui::Template::Instantiate(kNewNumberTemplate, Owner());
  if (ui::View* max = banner.FindInDescendants("prefab_max")) {
    if (auto* block = max->GetComponent<G1Block>()) block->setNum(n);
  }
  banner.SetScale(ui::Vec2{1.0f, 0.0f});
  IgnorePointer(banner);
  ui::View* made = &banner;
  ui::NewSequence(&banner)
      .Append(banner.DOScaleY(1.0f, ui::Motion::Duration(0.5f)))
      .AppendInterval(1.0f)
      .Append(banner.DOScaleY(0.0f, ui::Motion::Duration(0.5f)))
      .OnComplete([made] { made->Destroy(); });
  PlaySound("sound_eff_newNum");
}

// ---- Heart ----

void Game1Manager::OnRandomHeart() {
  const int idx = Model().HeartIndex();
  if (!m_img_heart || !Game1DataLoader::IsCell(idx)) return;
  ui::View& heart = *m_img_heart;
  heart.DOKill();
  heart.SetActive(true);
  heart.SetPosition(CellWorldPosition(idx));
  heart.SetScale(0.2f);
  ui::View* pulsing = &heart;
  ui::NewSequence(&heart).Append(heart.DOScale(1.1f, 0.5f)).Append(heart.DOScale(1.0f, 0.3f)).OnComplete([pulsing] {
    pulsing->DOScale(1.1f, 0.5f).SetLoops(ui::kEndless, ui::LoopType::Yoyo);
  });
}

void Game1Manager::UseHeart(int idx) {
  // Without a heart picture the jump is skipped but its outcome still runs, otherwise the heart
  // index would stay set and keep input locked.
  if (!m_img_heart) {
    AfterHeartJump(idx);
    return;
  }
  ui::View& heart = *m_img_heart;
  // Ends the endless pulse that OnRandomHeart started before the jump begins.
  heart.DOKill();
  heart.SetScale(1.0f);
  heart.DOJump(CellWorldPosition(idx), kHeartJumpHeight, 1, 0.5f).OnComplete([this, idx] { AfterHeartJump(idx); });
}

// The model raised and saved the lowest cell before the jump, and here its block catches up. The
// copy placed above is only a fading effect; its end continues the chain in AfterHeartCopy.
void Game1Manager::AfterHeartJump(int idx) {
  if (G1Block* block = m_blocks[static_cast<size_t>(idx)]) block->setNum(Model().GetNumber(idx));
  if (m_img_heart) {
    m_img_heart->DOKill();
    m_img_heart->SetActive(false);
  }
  ui::View& copy = ui::Template::Instantiate(kCellTemplate, Owner());
  G1Block& shown = *copy.GetComponent<G1Block>();
  shown.Init(Model().GetNumber(idx), idx);
  if (shown.gem) shown.gem->SetActive(false);
  if (shown.Coin) shown.Coin->SetActive(false);
  copy.SetPosition(CellWorldPosition(idx));
  IgnorePointer(copy);
  copy.DOScale(1.5f, 0.5f);
  shown.FadeOut().OnComplete([this, &copy] { AfterHeartCopy(copy); });
  PlaySound("sound_eff_click_1");
  GameOver();
}

void Game1Manager::AfterHeartCopy(ui::View& copy) {
  Game1DataLoader& model = Model();
  // Cleared before AutoDelete, which turns to UseHeart when it finds no group. With the index
  // still set, the same heart would be applied again and again.
  model.SetHeartIndex(-1);
  model.AutoDelete();
  copy.Destroy();
  // Without a merge nothing else would look again: the last life may have been spent.
  GameOver();
}

// ---- Props ----

void Game1Manager::OnClickProp(int type) {
  EventCenter& events = EventCenter::Getinstate();
  if (type == Game1DataLoader::kPropStar) {
    events.EventTrigger(G1Block::kEventShowPlusTwo);
    events.EventTrigger(G1Block::kEventShakeTwo);
  } else if (type == Game1DataLoader::kPropBomb) {
    events.EventTrigger(G1Block::kEventShowMinusOne);
    events.EventTrigger(G1Block::kEventShakeOne);
  }
  m_markTips = true;
  Game1DataLoader& model = Model();
  // Prop choice is refused while a move runs or a heart waits, for both would change the board
  // under the selection.
  if (model.IsPlaying() || model.HeartIndex() != -1) return;
  if (type < Game1DataLoader::kPropBomb || type > Game1DataLoader::kPropStar) return;
  // Prop ids start at 1 and the price table at 0, so prop 3 reads entry 2. This is only the check;
  // the diamonds are taken in model.Use once the prop lands.
  if (GM::GetInstance().diamond < Constant::COMMON_CONFIG_PROP[static_cast<size_t>(type - 1)]) {
    ShowDontMoney();
    return;
  }
  // With a prop already selected, a click on a prop button cancels the selection rather than
  // switching to another prop.
  if (model.CurPropId() != Game1DataLoader::kPropNone) {
    DeselectProp();
    return;
  }
  model.SetCurPropId(type);
  ControlPropsPannel(false);
}

void Game1Manager::DeselectProp() {
  Model().SetCurPropId(Game1DataLoader::kPropNone);
  ControlPropsPannel(true);
}

void Game1Manager::ShowDontMoney() {
  if (dontMoney) dontMoney->SetActive(true);
}

// Opening collects the blocks first and the prop's button last, and closing depends on that order:
// the entries before the last go back to the board, the last to the props panel. The button is
// found through the list, not the selected id, so DeselectProp may clear the id beforehand.
void Game1Manager::ControlPropsPannel(bool isClose) {
  if (!isClose) {
    m_tranformObjs.clear();
    for (G1Block* block : m_blocks) {
      if (block) m_tranformObjs.push_back(&block->Owner());
    }
    if (m_pannel_props) {
      if (ui::View* item = m_pannel_props->Find("item" + std::to_string(Model().CurPropId()))) {
        if (ui::View* ring = item->Find("img01")) ring->SetActive(true);
        m_tranformObjs.push_back(item);
      }
    }
    GlobalEventHandle::EmitDoUseProps(false, m_tranformObjs);
    return;
  }
  if (!m_tranformObjs.empty()) {
    for (size_t i = 0; i + 1 < m_tranformObjs.size(); ++i) {
      if (gameBox && m_tranformObjs[i]->Parent()) m_tranformObjs[i]->SetParent(*gameBox, true);
    }
    ui::View* item = m_tranformObjs.back();
    if (m_pannel_props && item->Parent()) item->SetParent(*m_pannel_props, true);
    if (ui::View* ring = item->Find("img01")) ring->SetActive(false);
  }
  m_tranformObjs.clear();
  // The list is cleared before the event goes out, so listeners get an empty one together with the
  // closing flag.
  GlobalEventHandle::EmitDoUseProps(true, m_tranformObjs);
}

void Game1Manager::OnClickBlock(G1Block* block) {
  if (!block || !Game1DataLoader::IsCell(block->index)) return;
  Game1DataLoader& model = Model();
  const int prop = model.CurPropId();
  // With no prop selected, a tap on a cell plays the first life there, the same path as a drag.
  // Otherwise the selected id is left set, because model.Use reads it when the prop lands.
  if (prop == Game1DataLoader::kPropNone) {
    MoveBloodToMap(block->index);
    return;
  }
  m_dobleTotal = 0;
  model.SetIsPlaying(true);
  ControlPropsPannel(true);
  PlayUseProp(block->index, prop);
  if (prop == Game1DataLoader::kPropBomb) m_markTips = true;
}

void Game1Manager::PlayUseProp(int cell, int id) {
  ui::View* image = Anchor(m_img_props, id - 1);
  G1Block* block = m_blocks[static_cast<size_t>(cell)];
  ui::View& self = Owner();
  const ui::Vec2 target = self.WorldToLocal(CellWorldPosition(cell));
  // Time is distance over speed, so the prop travels equally fast to near and far rows. A distance
  // of 600 at a speed of 1200 would take half a second.
  const float travel = std::abs(target.y - kPropStartY) / kPropSpeed;
  if (!image) {
    Owner().Invoke(travel, [this, cell] { AfterProp(cell); });
    return;
  }
  image->DOKill();
  image->SetLocalPosition({target.x, kPropStartY});
  image->SetActive(true);
  ui::Sequence& seq = ui::NewSequence(image);
  switch (id) {
    case Game1DataLoader::kPropBomb:
      G1Analytics::SendEvent("play--1");
      if (block) seq.Insert(0.0f, block->Owner().DOScale(0.9f, travel));
      seq.Insert(0.0f, image->DOLocalMove(target, travel).SetEase(ui::Ease::InQuad));
      break;
    case Game1DataLoader::kPropHammer:
      G1Analytics::SendEvent("play-hammer");
      // The swing turns back 50 degrees and then forward 90, both relative, so the hammer ends at
      // 40. Without this reset the next use would start tilted.
      image->SetRotation(0.0f);
      seq.Append(image->DOLocalMove(HammerStop(*image, target), travel).SetEase(ui::Ease::OutBounce))
          .AppendInterval(0.2f)
          .Append(image->DORotate(-50.0f, 0.2f).SetRelative())
          .Append(image->DORotate(90.0f, 0.1f).SetRelative());
      break;
    default:
      G1Analytics::SendEvent("play-+2");
      if (block) seq.Insert(0.0f, block->Owner().DOScale(1.1f, travel));
      seq.Insert(0.0f, image->DOLocalMove(target, travel).SetEase(ui::Ease::InQuad));
      break;
  }
  seq.OnComplete([this, image, cell] {
    image->SetActive(false);
    AfterProp(cell);
  });
}

// The hammer lands 80 right of the cell, but never so far that it leaves the screen as it
// swings: on the last columns it stops where its turning corners stay inside.
ui::Vec2 Game1Manager::HammerStop(const ui::View& image, ui::Vec2 cell) const {
  // Half the diagonal is the furthest a corner can reach from the centre at whatever angle. For a
  // 60 by 80 image that is 50, so on a 1080 wide view the centre stops at 540 - 50 = 490, and a
  // cell at x 480 gets 490 instead of 560.
  const ui::Vec2 size = image.Size();
  const float reach = std::hypot(size.x, size.y) / 2;
  const float right = Owner().Size().x / 2 - reach;
  return {std::min(cell.x + kHammerOffset, right), cell.y};
}

void Game1Manager::AfterProp(int cell) {
  Game1DataLoader& model = Model();
  // Undoes the squeeze or swell PlayUseProp gave the block, before it is possibly returned to the
  // pool.
  if (G1Block* block = m_blocks[static_cast<size_t>(cell)]) block->Owner().SetScale(1.0f);
  for (int changed : model.Use(cell)) {
    G1Block*& block = m_blocks[static_cast<size_t>(changed)];
    if (!block) continue;
    const int n = model.GetNumber(changed);
    block->setNum(n);
    if (ParticlesControl* effects = ParticlesControl::GetInstance()) {
      effects->PlayExplodeEffic(block->Owner().Position(), block->GetCurrentColor());
    }
    // A hammer, or a bomb on a 1, leaves 0. The block goes back to the pool and the hole waits for
    // the Down below. The explosion is played first, while the block still has its position and
    // colour.
    if (n <= 0) {
      m_blockPool.FreeBlock(*block);
      block = nullptr;
    }
  }
  Owner().Invoke(kPropSettle, [this] {
    Game1DataLoader& m = Model();
    // Called even when no cell was emptied, because the drop's end clears the playing flag set in
    // OnClickBlock and lets AutoDelete look for groups the new number has made.
    m.Down();
    m.SetCurPropId(Game1DataLoader::kPropNone);
  });
}

// ---- Game over and the tip ----

void Game1Manager::GameOver() {
  Game1DataLoader& model = Model();
  // Called after each step that could be the last, so it has to wait until no move runs, no heart
  // is pending and the lives are spent. A merge in progress may still bring a life back.
  if (model.IsPlaying() || model.HeartIndex() != -1 || !model.IsGameOver()) return;
  std::unique_ptr<ui::View> screen;
  // The first kFinishOffers times the finish screen is shown; after that the result screen takes
  // its place. The count is kept in the model, so it does not start over with a new view.
  if (model.FinishCount() < kFinishOffers) {
    model.SetFinishCount(model.FinishCount() + 1);
    screen = ui::Template::Instantiate(kFinishTemplate);
    if (auto* finish = screen->GetComponent<Finish>()) finish->Load(1, model.GetMapMaxNumber());
  } else {
    screen = ui::Template::Instantiate(kResultTemplate);
    if (auto* result = screen->GetComponent<G1UIManager>()) result->Load(model.Score(), model.MaxScore());
  }
  DialogManager::GetInstance().show(std::move(screen), true);
  m_markTips = false;
}

void Game1Manager::UpdateTips(ui::Seconds frameTime) {
  // Lives are packed towards slot 0, so an empty slot 1 means at most one life is left. While the
  // condition fails the timer pauses and keeps the time already gathered.
  if (Model().BloodList()[1] != 0 || !m_markTips) return;
  m_tips_time += frameTime.ToFloat();
  if (m_tips_time < kTipSeconds) return;
  m_markTips = false;
  m_tips_time = 0;
  ShowTip();
}

void Game1Manager::ShowTip() {
  std::unique_ptr<ui::View> view = ui::Template::Instantiate(kTipTemplate);
  if (auto* dialog = view->GetComponent<G1Dialog>()) {
    dialog->OnClickAdsHandle = [this] {
      // OnClickProp switches the tip timer on, so the next line has to come after it to keep the
      // tip away while the prop is being used.
      OnClickProp(Game1DataLoader::kPropBomb);
      m_markTips = false;
    };
    dialog->OnClickCloseHandle = [this] { m_markTips = true; };
  }
  DialogManager::GetInstance().show(std::move(view), false);
}

// ---- Score and new games ----

void Game1Manager::RefreshScore(bool isAni) {
  if (!txt_score) return;
  if (isAni) {
    // No life indicator here: the merge's life is shown by AddNewLife, and a second one
    // would show more lives than the row holds.
    txt_score->setNum(Model().Score());
    return;
  }
  txt_score->Reset();
  txt_score->SetStartNumber(Model().Score());
}

void Game1Manager::RefreshMap() {
  // A board replaced by a new game pays nothing for its cells, whichever way the old game
  // was left (the flag follows the score shown, which still is the old game's here).
  G1CashLayer::Find().SetIsDollarNum(0);
  // Old views go before new ones are made, because CreateBlocks overwrites the table and would
  // lose track of pooled blocks. The tutorial objects are lifted again at the end, since both the
  // cells and the first life are new.
  ReleaseBlocks();
  DestroyLives();
  CreateBlocks();
  RefreshScore(false);
  InitLife();
  if (m_img_heart) {
    m_img_heart->DOKill();
    m_img_heart->SetActive(false);
  }
  if (m_guideStatus == 0) LiftGuideObjects();
}

// A game saved in the middle of a chain resumes it: empty cells fall and refill, and
// any group of three that is left merges.
void Game1Manager::ResumeInterruptedMove() {
  Game1DataLoader& model = Model();
  // The heart is not part of what SaveGame writes, and Start has hidden its picture, so no heart
  // can be pending on a restored board.
  model.SetHeartIndex(-1);
  bool hasEmpty = false;
  bool hasGroup = false;
  for (int index = 0; index < kCells; ++index) {
    if (model.GetNumber(index) <= 0) hasEmpty = true;
    else if (model.GetDeletList(index).size() >= Game1DataLoader::kMergeGroupSize) hasGroup = true;
  }
  // Empty cells take precedence because Down ends in AutoDelete, which then finds the groups as
  // well. A board at rest goes straight to GameOver, in case it was saved with no life left.
  if (hasEmpty) {
    spdlog::info("Game 1 resumes a move: the saved board has empty cells");
    model.Down();
  } else if (hasGroup) {
    spdlog::info("Game 1 resumes a move: the saved board has a group to merge");
    model.SetIsPlaying(false);
    model.AutoDelete();
  } else {
    GameOver();
  }
}

// ---- The pause dialog ----

void Game1Manager::OnClickReturn(GameList*) {
  Game1DataLoader& model = Model();
  // The back key closes what is on top first: the diamonds panel, then a prop selection.
  if (dontMoney && dontMoney->ActiveInHierarchy()) {
    dontMoney->SetActive(false);
    return;
  }
  if (model.IsPlaying()) return;
  if (model.CurPropId() != Game1DataLoader::kPropNone) {
    DeselectProp();
    return;
  }
  // The tip timer stands still while the pause dialog is open; the last callback starts it again.
  m_markTips = false;
  Utils::ShowPause(model.Score(), [this] { GoHome(); }, [this] { Restart(); }, [this] { m_markTips = true; });
}

// Goes through the callback that Wire points at OnClickReturn, so the button and other users of
// that callback share one set of rules. The page argument is unused there, hence null.
void Game1Manager::OnClickBack() { Model().OnClickReturnHandle(nullptr); }

void Game1Manager::GoHome() {
  Game1DataLoader& model = Model();
  GM& gm = GM::GetInstance();
  // The model's score is cleared along with the stored one, since a later SaveGame would write the
  // old value back.
  model.SetScore(0);
  gm.SaveScore(1, 0);
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  GlobalEventHandle::EmitDoGoHome();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

void Game1Manager::Restart() {
  Game1DataLoader& model = Model();
  GM& gm = GM::GetInstance();
  gm.SaveScore(1, 0);
  gm.SetSavedGameID(0);
  gm.ResetToNewGame();
  gm.ResetConsumeCount();
  model.SetScore(0);
  // Has to follow the resets: it sets the saved game id back to Game 1, and its refresh callback
  // makes RefreshMap rebuild the views from the new board.
  model.StartNewGame();
  m_tips_time = 0;
  m_markTips = true;
}

// ---- Tutorial ----

// The focus may have landed elsewhere before the board could take it (the pause button, as
// the game opens from the menu): while the mask shows it goes to the board, unless a dialog
// over the game has the keys.
void Game1Manager::KeepFocusOnGuide() {
  ui::FocusNavigator* focus = ui::FocusNavigator::Instance();
  if (!GuideShown() || !gameBox || !focus) return;
  ui::View* focused = focus->Focused();
  if (!focused || focused == gameBox) return;
  // Focus is taken back only if the board lies within the topmost scope; a dialog above the game
  // keeps the keys.
  if (!gameBox->IsDescendantOf(ui::FocusNavigator::TopScope(ui::Canvas::Current().Root()))) return;
  focus->Focus(*gameBox);
}

bool Game1Manager::GuideShown() const { return m_guideStatus == 0 && m_mask && m_mask->ActiveInHierarchy(); }

void Game1Manager::CheckGuide() {
  m_guideStatus = platform::KeyValueStore::Current().GetInt(kGuideKey, 0);
  if (m_guideStatus != 0) {
    if (m_mask) m_mask->SetActive(false);
    return;
  }
  LiftGuideObjects();
}

void Game1Manager::LiftGuideObjects() {
  ui::View* layer = m_guideLayer ? m_guideLayer : m_mask;
  if (!layer) return;
  // Returns whatever is still lifted first. Otherwise the guide layer itself would be recorded as
  // an object's parent, and the object could not find its way back.
  ReturnGuideObjects();
  const auto lift = [this, layer](ui::View* view) {
    if (!view || !view->Parent()) return;
    m_transformList.push_back({view->Parent(), view->Ref()});
    view->SetParent(*layer, true);
  };
  for (int cell : {kGuideCell - 1, kGuideCell, kGuideCell + 1}) {
    if (G1Block* block = m_blocks[static_cast<size_t>(cell)]) lift(&block->Owner());
  }
  if (G1BlockEvent* life = m_bloodList[0]) lift(&life->Owner());
  if (!m_figner) return;
  ui::View& finger = *m_figner;
  // The lifted cells were just added to the layer, so the finger moves to the end of its siblings
  // to be drawn over them.
  if (finger.Parent()) finger.SetAsLastSibling();
  finger.DOKill();
  const ui::View* space = finger.Parent() ? finger.Parent() : &Owner();
  finger.SetLocalPosition(space->WorldToLocal(CellWorldPosition(kGuideCell)) + m_fingerRect2);
  finger.SetActive(true);
  if (ui::Motion::Reduced()) return;  // the finger points without bobbing
  // The two relative moves cancel out, 10 down and 10 up, so the endless loop does not drift away
  // from the cell.
  ui::NewSequence(&finger)
      .Append(finger.DOLocalMove({0, -10}, 0.5f).SetRelative())
      .Append(finger.DOLocalMove({0, 10}, 0.5f).SetRelative())
      .SetLoops(ui::kEndless);
}

void Game1Manager::ReturnGuideObjects() {
  for (const TransformControl& lifted : m_transformList) {
    // The list holds weak references because a lifted view can be destroyed before it is returned,
    // as DestroyLives does with the first life. A view that has since moved to another parent is
    // left where it is.
    ui::View* view = lifted.self.Live();
    ui::View* layer = m_guideLayer ? m_guideLayer : m_mask;
    if (view && lifted.parent && view->Parent() == layer) view->SetParent(*lifted.parent, true);
  }
  m_transformList.clear();
}

void Game1Manager::EndGuide() {
  m_guideStatus = 1;
  // Stored as soon as the first life is played, before it lands, so a game closed during the
  // flight does not bring the tutorial back.
  platform::KeyValueStore::Current().SetInt(kGuideKey, 1);
  if (m_figner) {
    m_figner->DOKill();
    m_figner->SetActive(false);
  }
  ReturnGuideObjects();
  // The dimming layer goes with the tutorial, or the board would stay covered.
  if (m_mask) m_mask->SetActive(false);
  m_guideCover.Uncover();
}

// The controls that a layer above draws over the game are dimmed with it while the mask
// is up, so that the mask seems to cover them too.
void Game1Manager::UpdateGuideCover() {
  const ui::Image* dim = m_mask ? m_mask->GetImage() : nullptr;
  if (GuideShown() && dim) {
    // The factor is what the mask lets through: a mask with an alpha of 0.7 leaves the controls at
    // 0.3. It is renewed each frame, so it follows a change in the mask's colour.
    m_guideCover.Cover(ui::Canvas::Current().Root(), 1.0f - dim->color.a);
  } else {
    m_guideCover.Uncover();
  }
}
