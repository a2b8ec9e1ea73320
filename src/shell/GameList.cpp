// The game list: cards, the game area, resuming, starting, back and the card demonstrations.
#include "shell/GameList.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/AudioManager.h"
#include "core/ConfigRecords.h"
#include "core/Configs.h"
#include "core/GM.h"
#include "game1/Game1DataLoader.h"
#include "game2/G2BoardGenerator.h"
#include "game3/G3BoardGenerator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "progression/AchiveData.h"
#include "shell/MainScene.h"
#include "shell/Utils.h"

namespace {

constexpr int kBestNumberKind = 3;   // achievement kind: Game 1's highest number
constexpr int kBestNumber2Kind = 6;  // achievement kind: Game 2's highest number
// Counts from Start to GameStar, which waits another 0.3 s before AddMoney, so the first start's
// event goes out about 2.2 s after Start.
constexpr float kFirstStartDelay = 1.9f;
constexpr float kGameInSeconds = 0.3f;
constexpr const char* kCurtainName = "curtain";
const ui::Color kCurtainColour = *ui::Color::FromHex("#1B2140");  // bg_deep

// Asks HasInstance first, so a menu running without an audio manager stays silent and does not
// call GetInstance.
void PlayEffect(const char* name) {
  if (AudioManager::HasInstance()) AudioManager::GetInstance().PlayEffect(name);
}

// Text fields come from the template and may be unbound; a null one is skipped, so callers need no
// checks of their own.
void SetText(ui::Text* text, const std::string& value) {
  if (text) text->value = value;
}

}  // namespace

std::string GameList::GameTemplate(int id) {
  switch (id) {
    case 1: return "Prefabs/G001";
    case 2: return "Prefabs/G002";
    case 3: return "Prefabs/G00301";
    default: return "";
  }
}

// The empty path is ruled out first, so an id such as 0 or 4 gives false without asking the
// template system about "".
bool GameList::HasGame(int id) {
  const std::string path = GameTemplate(id);
  return !path.empty() && ui::Template::Exists(path);
}

// Looks up with find and not with [], which would add a null entry for a game not made yet;
// LoadGame and ShowSavedView walk the map and dereference every view in it.
ui::View* GameList::GameView(int id) const {
  auto it = m_gameDict.find(id);
  return it == m_gameDict.end() ? nullptr : it->second;
}

void GameList::Start() {
  // Must be read before Init and PlayRecordAni: both can put m_node002 back to this position, and
  // an unset one would move the block away from its place in the template.
  if (m_node002) m_savePage2Block = m_node002->LocalPosition();
  Init();
  PlayRecordAni();
  GlobalEventHandle::add_DoGoHome(Callback<>(this, &GameList::Init));
  GlobalEventHandle::OnRefreshAchiveHandle.Add(Callback<int>(this, &GameList::RefreshRecord));
  GlobalEventHandle::OnRefreshMaxScoreHandle.Add(
      Callback<const GlobalEventHandle::ScoreTexts&>(this, &GameList::RefreshMaxScore));
  // OnDestroy removes the same four listeners; one added here needs its counterpart there.
  GlobalEventHandle::add_AdsHandle(Callback<const std::string&, bool>(this, &GameList::OnRefreshAdsTimer));
  GM& gm = GM::GetInstance();
  if (gm.isFirstGame()) {
    // Only schedules the launch; the first-game mark is cleared right after, so a menu made again
    // later does not schedule another. The log text says the player enters the game for the first
    // time.
    Invoke(kFirstStartDelay, [this] { GameStar(); });
    gm.SetFristGame();
    spdlog::info("第一次进入游戏");
  }
  // Set last, so an OnEnable that comes before Start does not animate from a block position that
  // has not been saved yet.
  m_started = true;
}

void GameList::OnEnable() {
  if (m_started) PlayRecordAni();
}

// Each removal builds its callback from the same object and method as Start did, since that pair
// is what identifies the listener.
void GameList::OnDestroy() {
  GlobalEventHandle::remove_DoGoHome(Callback<>(this, &GameList::Init));
  GlobalEventHandle::OnRefreshAchiveHandle.Remove(Callback<int>(this, &GameList::RefreshRecord));
  GlobalEventHandle::OnRefreshMaxScoreHandle.Remove(
      Callback<const GlobalEventHandle::ScoreTexts&>(this, &GameList::RefreshMaxScore));
  GlobalEventHandle::remove_AdsHandle(Callback<const std::string&, bool>(this, &GameList::OnRefreshAdsTimer));
}

void GameList::Update(ui::Seconds) {
  Utils::BackListener(Owner(), [this] { Back(); });
}

// Back on the cards asks to quit; over a game it is the game's own return button.
void GameList::Back() {
  // Both conditions are needed: the game area must be showing and a game must be set as running,
  // otherwise the key counts as pressed on the cards.
  if (content && content->ActiveSelf() && GM::GetInstance().m_gameId != 0) {
    OnClickReturn();
    return;
  }
  Utils::ShowConfirmOrCancel(Utils::ExitGame, nullptr, "TXT_NO_50052", true);
}

// Keeps the card area and the game area opposite: whenever both are bound, exactly one of them is
// active.
void GameList::ShowCards(bool cards) {
  if (gamelist) gamelist->SetActive(cards);
  if (content) content->SetActive(!cards);
}

// Runs at Start and at every DoGoHome. A saved game whose view exists is just shown, a saved game
// without a view goes through LoadGame, and with nothing saved the cards appear. The records and
// scores are refreshed in all three cases.
void GameList::Init() {
  GM& gm = GM::GetInstance();
  // A saved game whose template is absent counts as not saved, so the player gets the cards and
  // not an empty game area.
  const bool saved = gm.isSavedGame() && HasGame(gm.GetSavedGameID());
  ShowCards(!saved);
  if (saved && GameView(gm.GetSavedGameID())) {
    // The saved game's view is already there and holds the game: show it as it is (a new
    // game here would throw the saved one away).
    ShowSavedView(gm.GetSavedGameID());
  } else if (saved && !LoadGame(gm.GetSavedGameID(), gm.GetScore(3), false)) {
    ShowCards(true);
  }
  // Id 0 fails LoadGame's range check, so this call only restarts the card demonstrations and,
  // with the game area now inactive, hides the top buttons. Its false result is expected.
  if (!saved) LoadGame(0, 0, false);
  RefreshRecord(kBestNumberKind);
  RefreshRecord(kBestNumber2Kind);
  // The order is fixed: slots 0 and 1 are shown as scores, while RefreshMaxScore looks slot 2 up
  // in the level table.
  RefreshMaxScore({std::to_string(gm.GetScoreRecord(1)), std::to_string(gm.GetScoreRecord(2)),
                   std::to_string(gm.GetScoreRecord(3))});
}

bool GameList::LoadGame(int id, int value, bool isPageIn) {
  PlayRecordAni();
  // Looks at the game area as the caller left it, before ShowCards(false) below; OnClickStartGame
  // and Init switch the areas before they call.
  if (content && content->ActiveSelf()) ShowTopBtn();
  else HideTopBtn();
  if (id < 1 || id > 3) return false;
  const std::string path = GameTemplate(id);
  if (!ui::Template::Exists(path) || !content) {
    spdlog::warn("Game {} has no view ({} is missing): the cards stay", id, path);
    ShowCards(true);
    return false;
  }
  // Views are kept once made, so the others must be hidden or two games would show on top of each
  // other.
  for (auto& [game, view] : m_gameDict) view->SetActive(false);
  ShowCards(false);
  GM& gm = GM::GetInstance();
  // Matters only for a view made in this call. A view that already exists always gets a new game
  // below, which is why Init sends a resumed game with a view to ShowSavedView instead.
  const bool resuming = gm.GetSavedGameID() == id;
  if (ui::View* view = GameView(id)) {
    view->SetActive(true);
    StartModel(id, value);
  } else {
    ui::View& made = ui::Template::Instantiate(path, *content);
    // Stored before the game starts, because StartGame3 finds the view through GameView(3) when it
    // has to hide it after a failure.
    m_gameDict[id] = &made;
    // A saved game of this kind resumes when its view starts; anything else is a new game
    // (the shared board slot may hold another game's or a finished game's board).
    if (id == 3 && value != 0) {
      // StartGame3 has already brought the cards back and set m_gameId to 0; going on would mark
      // game 3 as running again.
      if (!StartGame3(value)) return false;
    } else if (!resuming && id != 3) {
      StartModel(id, value);
    }
  }
  gm.m_gameId = id;
  if (isPageIn) PlayGameIn();
  return true;
}

// Shows the kept view without StartModel, so the board in it stays as the player left it.
void GameList::ShowSavedView(int id) {
  for (auto& [game, view] : m_gameDict) view->SetActive(game == id);
  GM::GetInstance().m_gameId = id;
  ShowTopBtn();
}

// The value reaches Game 3 alone, as its level; Games 1 and 2 start without one.
void GameList::StartModel(int id, int value) {
  switch (id) {
    case 1: Game1DataLoader::GetInstance().StartNewGame(); break;
    case 2: G2BoardGenerator::GetInstance().StartNewGame(); break;
    case 3: StartGame3(value); break;
    default: break;
  }
}

// Undoes the switch to the game area when the level is refused: the view is hidden, no game is
// marked as running and the cards return before the page event goes out.
bool GameList::StartGame3(int level) {
  if (G3BoardGenerator::GetInstance().StartNewGame(level)) return true;
  spdlog::warn("Game 3 level {} does not start: back to the cards", level);
  if (ui::View* view = GameView(3)) view->SetActive(false);
  GM::GetInstance().m_gameId = 0;
  ShowCards(true);
  // MainScene answers "main" by opening that page or, if it is already current and active, by
  // raising DoGoHome, which leads back to Init.
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
  return false;
}

// The game comes in from under a curtain of the menu's background that fades away. (A zoom
// or a fade of the whole game area would redraw every sprite of the game's screen at a new
// size or opacity each frame, which nearly doubled the app's peak memory.)
void GameList::PlayGameIn() {
  if (!content || ui::Motion::Reduced()) return;
  // A quick second start may find the previous curtain still fading; removing it keeps two from
  // lying over each other.
  if (ui::View* old = content->Find(kCurtainName)) old->Destroy();
  ui::View& curtain = content->AddChild(kCurtainName);
  curtain.SetSize(content->Size());
  ui::Image& image = curtain.AddImage();
  image.sprite = "shape/rect";
  image.color = kCurtainColour;
  // Lets taps through to the game while the curtain is still fading.
  curtain.SetTakesPointer(false);
  // The captured reference outlives this method because AddChild left the curtain in the game
  // area's tree, where it stays until it is destroyed.
  image.DOFade(0.0f, kGameInSeconds).OnComplete([&curtain] { curtain.Destroy(); });
}

void GameList::OnClickStartGame(int id) {
  PlayEffect("sound_eff_button");
  // Switching the areas before LoadGame makes its test find the game area active, so the top
  // buttons are shown.
  ShowCards(false);
  LoadGame(id, 0, true);
  GM::GetInstance().m_gameId = id;
}

// With no game running it goes home itself. Otherwise it hands this list to the running game's own
// return handler, which decides what happens; a handler nobody has set makes the tap do nothing.
void GameList::OnClickReturn() {
  spdlog::info("return Pause");
  GM& gm = GM::GetInstance();
  if (gm.m_gameId == 0) {
    HideTopBtn();
    GlobalEventHandle::EmitDoGoHome();
    GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
    return;
  }
  const Callback<GameList*>* handle = nullptr;
  switch (gm.m_gameId) {
    case 1: handle = &Game1DataLoader::GetInstance().OnClickReturnHandle; break;
    case 2: handle = &G2BoardGenerator::GetInstance().OnClickReturnHandle; break;
    case 3: handle = &G3BoardGenerator::GetInstance().OnClickReturnHandle; break;
    default: break;
  }
  if (handle && *handle) (*handle)(this);
}

void GameList::HideTopBtn() {
  if (m_video) m_video->SetActive(false);
  if (m_videoTimer) m_videoTimer->SetActive(false);
}

void GameList::ShowTopBtn() {
  if (m_video) m_video->SetActive(true);
  if (m_videoTimer) m_videoTimer->SetActive(true);
}

void GameList::StopGuideAni() {
  if (!m_img_finger) return;
  m_img_finger->DOKill();
  m_img_finger->SetActive(false);
}

// Also listens to the achievement refresh event, so kinds other than the two shown on the cards
// are ignored.
void GameList::RefreshRecord(int id) {
  if (id != kBestNumberKind && id != kBestNumber2Kind) return;
  const int value = AchiveData::GetInstance().Get(id).value;
  if (id == kBestNumberKind) {
    // Values below 6 show as 5: 0 and 5 both give "5", while 6 gives "6".
    SetText(m_maxNumber01, std::to_string(value < 6 ? 5 : value));
    return;
  }
  // Never below 64, and kept in the field because the card's loop reads it again: a record of 0
  // shows 64 and the loop ends on 128, a record of 256 ends on 512.
  m_record_number = std::max(value, 64);
  SetText(m_maxNumber02, std::to_string(m_record_number));
  SetText(m_maxNumber03, std::to_string(m_record_number));
}

void GameList::RefreshMaxScore(const GlobalEventHandle::ScoreTexts& array) {
  SetText(m_txt_maxScore01, array[0]);
  SetText(m_txt_maxScore02, array[1]);
  // The third text is a key into the level table, not a score. A row whose Level is 12 shows
  // "12/300"; a key without a row shows "0/300".
  const LevelModel* level = Configs::TG00301.Find(array[2]);
  SetText(m_txt_maxScore03, std::to_string(level ? level->Level : 0) + "/300");
}

void GameList::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
  if (!content || !content->ActiveSelf()) return;
  if (m_videoTimer && m_videoTimer->GetText()) m_videoTimer->GetText()->value = timer;
  ui::View* icon = m_video ? m_video->Find("icon") : nullptr;
  if (!icon) return;
  // A loop stopped halfway leaves the icon tilted or enlarged, and the relative turns below would
  // then start from that tilt.
  icon->DOKill();
  icon->SetRotation(0);
  icon->SetScale(1.0f);
  if (!isWatch || ui::Motion::Reduced()) return;
  // One round lasts 2.7 s. The relative turns add up to zero (20 - 20 + 10 - 10), and the last
  // turn goes to an absolute 0 so that no error builds up over the rounds.
  ui::NewSequence(icon)
      .Append(icon->DOScale(1.2f, 1.0f).SetEase(ui::Ease::Linear))
      .Append(icon->DOScale(1.0f, 1.0f).SetEase(ui::Ease::Linear))
      .Append(icon->DORotate(20, 0.2f).SetRelative().SetEase(ui::Ease::Linear))
      .Append(icon->DORotate(-20, 0.2f).SetRelative().SetEase(ui::Ease::Linear))
      .Append(icon->DORotate(10, 0.1f).SetRelative().SetEase(ui::Ease::Linear))
      .Append(icon->DORotate(-10, 0.1f).SetRelative().SetEase(ui::Ease::Linear))
      .Append(icon->DORotate(0, 0.1f).SetEase(ui::Ease::Linear))
      .SetLoops(ui::kEndless);
}

// First stops every loop and puts the cards at rest, then starts the loops again if they may run.
// Calling it repeatedly is therefore harmless, and LoadGame, OnEnable and a settings change all
// rely on that.
void GameList::PlayRecordAni() {
  if (m_node001) {
    m_node001->DOKill();
    m_node001->SetRotation(0);
  }
  if (m_node002) {
    m_node002->DOKill();
    m_node002->SetLocalPosition(m_savePage2Block);
  }
  if (m_arrow) m_arrow->DOKill();
  // Game 2's cells are the tiles that hold the two numbers: the upper one fades and grows
  // as a whole, and a loop cut short leaves it whole again.
  ui::View* upper = m_maxNumber02 ? m_maxNumber02->Owner().Parent() : nullptr;
  ui::View* lower = m_maxNumber03 ? m_maxNumber03->Owner().Parent() : nullptr;
  if (upper) {
    upper->DOKill();
    upper->SetAlpha(1);
    upper->SetScale(1.0f);
  }
  // Must stay below the resets: when reduced motion is switched on, the call ends here with the
  // cards already at rest.
  if (!gamelist || !gamelist->ActiveInHierarchy() || ui::Motion::Reduced()) return;
  if (m_node001) {
    // Relative turns of 5, -10 and 5 pass through 5, -5 and 0 degrees, so each 2 s round ends
    // where it began and the card does not drift.
    ui::NewSequence(m_node001)
        .Append(m_node001->DORotate(5, 0.5f).SetRelative().SetEase(ui::Ease::Linear))
        .Append(m_node001->DORotate(-10, 1.0f).SetRelative().SetEase(ui::Ease::Linear))
        .Append(m_node001->DORotate(5, 0.5f).SetRelative().SetEase(ui::Ease::Linear))
        .SetLoops(ui::kEndless);
  }
  if (!m_node002) return;
  // Game 2's card: the block slides onto its twin, which then shows the doubled number.
  ui::Sequence& seq = ui::NewSequence(m_node002);
  // Every round starts by undoing the last one, which left the block transparent on its twin, the
  // upper tile faded and enlarged, the lower number doubled and the arrow invisible.
  seq.AppendCallback([this, upper] {
    m_node002->SetLocalPosition(m_savePage2Block);
    m_node002->SetAlpha(1);
    if (upper) {
      upper->SetAlpha(1);
      upper->SetScale(1.0f);
    }
    SetText(m_maxNumber02, std::to_string(m_record_number));
    SetText(m_maxNumber03, std::to_string(m_record_number));
    if (m_arrow) m_arrow->SetAlpha(1);
  });
  if (m_arrow) {
    // The arrow blinks twice and then fades out, 2.5 s in all, before the block starts to move.
    seq.Append(m_arrow->DOFade(0.5f, 0.5f)).Append(m_arrow->DOFade(1, 0.5f)).Append(m_arrow->DOFade(0.5f, 0.5f));
    seq.Append(m_arrow->DOFade(1, 0.5f)).Append(m_arrow->DOFade(0, 0.5f));
  }
  // The target is worked out once, when the loop is built: the lower tile's world position
  // converted into the space of the block's parent, which is what a local move needs.
  if (lower) seq.Append(m_node002->DOLocalMove(m_node002->Parent()->WorldToLocal(lower->Position()), 0.5f));
  // As the block lands it vanishes and the lower tile takes the sum, for example 64 becoming 128.
  seq.AppendCallback([this] {
    m_node002->SetAlpha(0);
    SetText(m_maxNumber03, std::to_string(m_record_number * 2));
  });
  // Join runs the fade together with the growth. With the arrow and both tiles present, a round
  // takes 2.5 + 0.5 + 0.5 + 1 = 4.5 s.
  if (upper) seq.Append(upper->DOScale(1.5f, 0.5f)).Join(upper->DOFade(0, 0.5f));
  seq.AppendInterval(1.0f).SetLoops(ui::kEndless);
}

// The first start's launch goes through the carousel's (there is one launch per start).
void GameList::GameStar() {
  Invoke(0.3f, [this] { AddMoney(); });
}

void GameList::AddMoney() { GlobalEventHandle::EmitDoAddDollar(); }
