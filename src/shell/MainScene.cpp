// The main menu: pages, chrome, counters, fly-ins, the prop overlay and the header buttons.
#include "shell/MainScene.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/ConfigRecords.h"
#include "core/Configs.h"
#include "core/Constant.h"
#include "core/EventCenter.h"
#include "core/GM.h"
#include "core/views/LanguageComponent.h"
#include "core/views/OverlayNumber.h"
#include "game1/Game1DataLoader.h"
#include "game2/G2BoardGenerator.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Motion.h"
#include "platform/ui/Sequence.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenManager.h"
#include "platform/ui/View.h"
#include "progression/DotManager.h"
#include "progression/GlobalTimer.h"
#include "progression/LevelUp.h"
#include "shell/DialogManager.h"
#include "shell/GameList.h"
#include "shell/PageView.h"
#include "shell/PropOverlay.h"

namespace {

// Page name -> its template under "Prefabs/" ("main" is the menu's own game list).
const std::map<std::string, std::string>& PageTemplates() {
  // The keys are the names that page events and curBtnType use, and they may differ from the
  // template, as "main" does. A new page needs a row here or OpenPage refuses it.
  static const std::map<std::string, std::string> table = {
      {"shop", "shop"}, {"main", "gamelist"}, {"achive", "achive"},   {"task", "task"},    {"skin", "skin"},
      {"activity", "activity"}, {"setting", "setting"}, {"G00103", "G00103"}, {"G003", "G003"}};
  return table;
}

constexpr const char* kButtonSound = "sound_eff_button";
constexpr const char* kSettingsChanged = "SettingsChanged";
constexpr const char* kCoinSound = "sound_eff_coin";
constexpr int kFlyInCount = 10;
constexpr float kFlyInStep = 0.01f;
// The flight time of one effect. With ten started 0.01 s apart, the last leaves at 0.09 s and
// lands at 0.89 s.
constexpr float kFlyInSeconds = 0.8f;

void PlayEffect(const char* name) {
  if (AudioManager::HasInstance()) AudioManager::GetInstance().PlayEffect(name);
}

}  // namespace

// ---- Creation and start ----

void MainScene::Awake() {
  m_instance = this;
  ReLV();
}

// The stored level and experience go back to level 1 and 0 each time the menu is made;
// the profile's fields keep what was loaded.
void MainScene::ReLV() {
  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  store.SetInt(Constant::LOCAL_DATA_EXP, 0);
  store.SetInt(Constant::LOCAL_DATA_LEVEL, 1);
  spdlog::info("重置等级和经验");
}

void MainScene::Start() {
  // Gives every page an empty slot, so Page returns null for it until OpenPage builds the view.
  for (const auto& [name, path] : PageTemplates()) nodes[name] = ui::ViewRef();
  // The main page already stands in the menu under its template name. OpenPage does not build it,
  // so without this reference the menu could not return to it.
  if (ui::View* main = panel_cotent ? panel_cotent->Find("gamelist") : nullptr) nodes[kMainPage] = main->Ref();
  // Must come before InitUI: with a saved game HideOther moves the chrome out there, and positions
  // read afterwards would take the hidden places for home.
  StoreChromePositions();
  InitUI();
  AddListeners();
  if (gameview) gameview->onClickHandle = [this](int id) { OnClickStartGame(id); };
  FollowDots();
  // Only counts and announces the levels; the dialogs open later from Update, one at a time.
  QueueUnpaidLevelUps();
  spdlog::info("main menu shown");
}

void MainScene::InitUI() {
  LoadDiamondUI();
  LoadExpUI();
  PlayGemPulse();
  PlayAdsTipAni();
  if (panel_handle) panel_handle->SetActive(false);
  if (dontMoney) dontMoney->SetActive(false);
  // A saved game is about to be resumed, so the chrome is placed outside at once and does not
  // slide away over it.
  if (GM::GetInstance().isSavedGame()) HideOther();
}

void MainScene::AddListeners() {
  GlobalEventHandle::add_GetDiamondHandle(Callback<int, bool>(this, &MainScene::OnGetDiamond));
  GlobalEventHandle::add_GetDiamondHandle2(Callback<int, bool>(this, &MainScene::OnGetMoney));
  GlobalEventHandle::add_ConsumeDiamondHandle(Callback<int>(this, &MainScene::OnConsumeGEM));
  GlobalEventHandle::add_AddExpHandle(Callback<bool>(this, &MainScene::OnAddExp));
  GlobalEventHandle::add_DoClickBottom(Callback<>(this, &MainScene::OnDoClickBottomButton));
  GlobalEventHandle::add_OnClickPageButtonHandle(Callback<const std::string&, int>(this, &MainScene::OnClickPageButton));
  GlobalEventHandle::add_DoUseProps(Callback<bool, const GlobalEventHandle::ViewList&>(this, &MainScene::OnDoUseProps));
  GlobalEventHandle::add_AdsHandle(Callback<const std::string&, bool>(this, &MainScene::OnRefreshAdsTimer));
  EventCenter::Getinstate().AddEventListener(kSettingsChanged, Callback<>(this, &MainScene::OnSettingsChanged));
}

// All of them: the page-button listener too, since a listener left behind would call a
// freed menu.
void MainScene::RemoveListeners() {
  GlobalEventHandle::remove_GetDiamondHandle(Callback<int, bool>(this, &MainScene::OnGetDiamond));
  GlobalEventHandle::remove_GetDiamondHandle2(Callback<int, bool>(this, &MainScene::OnGetMoney));
  GlobalEventHandle::remove_ConsumeDiamondHandle(Callback<int>(this, &MainScene::OnConsumeGEM));
  GlobalEventHandle::remove_AddExpHandle(Callback<bool>(this, &MainScene::OnAddExp));
  GlobalEventHandle::remove_DoClickBottom(Callback<>(this, &MainScene::OnDoClickBottomButton));
  GlobalEventHandle::remove_OnClickPageButtonHandle(Callback<const std::string&, int>(this, &MainScene::OnClickPageButton));
  GlobalEventHandle::remove_DoUseProps(Callback<bool, const GlobalEventHandle::ViewList&>(this, &MainScene::OnDoUseProps));
  GlobalEventHandle::remove_AdsHandle(Callback<const std::string&, bool>(this, &MainScene::OnRefreshAdsTimer));
  EventCenter::Getinstate().RemoveEventListener(kSettingsChanged, Callback<>(this, &MainScene::OnSettingsChanged));
  // These two were added by FollowDots and not by AddListeners, but they go with the rest.
  DotManager& dots = DotManager::GetInstance();
  dots.AchiveDotHandle.Remove(Callback<bool>(this, &MainScene::OnAchiveDot));
  dots.TaskDotHandle.Remove(Callback<bool>(this, &MainScene::OnTaskDot));
}

void MainScene::OnDestroy() {
  RemoveListeners();
  // Clears the pointer only if it is still this menu's, so a newer menu that has already
  // registered itself keeps its own.
  if (m_instance == this) m_instance = nullptr;
}

// The attention dots of the achievement and task buttons (a child "dot" of each).
void MainScene::FollowDots() {
  DotManager& dots = DotManager::GetInstance();
  // The present state is applied by hand first; the handlers added below then carry the later
  // changes.
  OnAchiveDot(dots.IsAchiveDotShown());
  OnTaskDot(dots.IsTaskDotShown());
  dots.AchiveDotHandle.Add(Callback<bool>(this, &MainScene::OnAchiveDot));
  dots.TaskDotHandle.Add(Callback<bool>(this, &MainScene::OnTaskDot));
}

// A button that is not bound or has no "dot" child is passed over.
void MainScene::ShowDot(ui::View* button, bool shown) {
  if (ui::View* dot = button ? button->Find("dot") : nullptr) dot->SetActive(shown);
}

void MainScene::OnAchiveDot(bool shown) { ShowDot(m_btn_achiev, shown); }
void MainScene::OnTaskDot(bool shown) { ShowDot(m_btn_task, shown); }

void MainScene::Update(ui::Seconds) {
  // A press or a key before the first launch (a dialog closed, a button of the bar reached
  // by keys) is the player choosing: the menu no longer starts Game 1 by itself.
  if (!m_launched && !m_playerActed) {
    const ui::Input& input = ui::Canvas::Current().GetInput();
    // Once set, the flag is not cleared here, and the test above skips the input check from then
    // on.
    if (input.Pressed() || !input.Keys().empty() || input.BackReleased()) m_playerActed = true;
  }
  // The menu's header gives way to a game's own header while the game shows.
  if (panel_top) panel_top->SetActive(!IsGameShown());
  // Asked every frame, so a waiting level-up appears soon after the last open dialog has closed.
  OpenWaitingLevelUp();
}

// Level-ups a run left unpaid (it ended while their dialogs showed) open again, in order.
void MainScene::QueueUnpaidLevelUps() {
  // Starts from an empty list of announcements, then announces each unpaid level and counts it, so
  // the counter matches the dialogs still to be shown: two unpaid levels give a count of 2.
  LevelUp::ClearAnnounced();
  for (int level : LevelUp::UnpaidLevels()) {
    LevelUp::Announce(level);
    ++m_levelUpsWaiting;
  }
}

// A second level gained before the first dialog closed: its dialog comes after, so the
// levels show in the order they were reached.
void MainScene::OpenWaitingLevelUp() {
  if (m_levelUpsWaiting == 0) return;
  // Any open dialog holds the level-up back, not just another level-up. With no dialog manager
  // there is nothing to wait for.
  if (const DialogManager* dialogs = DialogManager::Instance(); dialogs && dialogs->Count() > 0) return;
  --m_levelUpsWaiting;
  // Pauses Game 2 again for this dialog, as OnAddExp does for one that opens directly.
  if (GM::GetInstance().m_gameId == 2 && IsGameShown()) G2BoardGenerator::GetInstance().SetIsPuase(true);
  ShowLevelUp();
}

void MainScene::OnApplicationPause(bool paused) {
  // Acts only on going to the background; coming back records nothing.
  if (!paused) return;
  GlobalTimer::GetInstance().TrackMiniTime();
  GlobalTimer::GetInstance().TrackTotalTime();
}

void MainScene::OnApplicationQuit() {
  GlobalTimer::GetInstance().TrackMiniTime();
  GlobalTimer::GetInstance().TrackTotalTime();
}

// ---- Header ----

void MainScene::LoadDiamondUI() {
  if (txt_diamond) txt_diamond->SetStartNumber(GM::GetInstance().diamond);
}

void MainScene::LoadExpUI() {
  const GM& gm = GM::GetInstance();
  if (txt_lv) txt_lv->value = std::to_string(gm.lv);
  // A level without a row, or a row whose Exp is 0, leaves the bar as it is, which also avoids a
  // division by zero. Experience 30 of 120 fills a quarter; 150 of 120 is cut to a full bar.
  const TPlayer* row = Configs::TPlayers.Find(gm.lv);
  if (img_exp && row && row->Exp > 0) {
    img_exp->fillAmount = std::min(1.0f, static_cast<float>(gm.exp) / static_cast<float>(row->Exp));
  }
}

// The amount in the event is ignored: the counter shows the total held by GM, so the total must be
// updated before the event is raised.
void MainScene::OnGetDiamond(int, bool isPlayAni) {
  if (isPlayAni) {
    // The total is taken now and shown when the flight ends, so the counter waits for the diamonds
    // while the sound plays at once.
    const int diamonds = GM::GetInstance().diamond;
    FlyIn(m_gemEffect, icon_gem, [this, diamonds] {
      if (txt_diamond) txt_diamond->setNum(diamonds);
    });
  } else if (txt_diamond) {
    txt_diamond->setNum(GM::GetInstance().diamond);
  }
  PlayEffect(kCoinSound);
}

void MainScene::OnGetMoney(int, bool isPlayAni) {
  if (isPlayAni) {
    const int diamonds = GM::GetInstance().diamond;
    // Uses its own effect and flies to Money, or to the gem icon when Money is not bound; the
    // result still goes to the same diamond counter.
    FlyIn(m_gemEffect2, Money ? Money : icon_gem, [this, diamonds] {
      if (txt_diamond) txt_diamond->setNum(diamonds);
    });
  } else if (txt_diamond) {
    txt_diamond->setNum(GM::GetInstance().diamond);
  }
  PlayEffect(kCoinSound);
}

void MainScene::OnConsumeGEM(int) {
  if (txt_diamond) txt_diamond->setNum(GM::GetInstance().diamond);
  PlayEffect(kCoinSound);
}

void MainScene::OnAddExp(bool isLevelUp) {
  // The header is brought up to date before any dialog opens, so the new level is already visible
  // beneath it.
  LoadExpUI();
  if (!isLevelUp) return;
  // Game 2's board would sink under the dialog: it waits until the level-up dialog resumes it.
  if (GM::GetInstance().m_gameId == 2 && IsGameShown()) G2BoardGenerator::GetInstance().SetIsPuase(true);
  ShowLevelUp();
}

void MainScene::ShowLevelUp() {
  if (!ui::Template::Exists("Prefabs/LevelUp")) {
    spdlog::info("level up: no level-up dialog yet");
    return;
  }
  // With a level-up dialog on top, the new one is only counted, and OpenWaitingLevelUp shows it
  // later. Over any other dialog it opens straight away.
  if (const DialogManager* dialogs = DialogManager::Instance(); dialogs && dialogs->Top() && dialogs->Top()->Name() == "LevelUp") {
    ++m_levelUpsWaiting;
    return;
  }
  DialogManager::GetInstance().show(ui::Template::Instantiate("Prefabs/LevelUp"), false);
  if (ui::Template::Exists("Prefabs/effect/eff_levelup")) {
    ui::View& effect = ui::Template::Instantiate("Prefabs/effect/eff_levelup", Owner());
    // The effect carries its own timer and removes itself after 5 s, whether or not the dialog is
    // still open.
    effect.Invoke(5.0f, [&effect] { effect.Destroy(); });
  }
  PlayEffect("sound_eff_levelUp");
}

// Ten effects under the top layer fly to the target together; `done` runs when the last lands.
void MainScene::FlyIn(const ui::TemplatePath& effect, ui::View* target, std::function<void()> done) {
  // Under reduced motion the count rolls at once, with no diamonds flying.
  if (ui::Motion::Reduced() || !panel_maxTop || !target || effect.path.empty() || !ui::Template::Exists(effect.path)) {
    // The callback still runs, because it is what puts the new total in the counter.
    if (done) done();
    return;
  }
  ui::Sequence& collect = ui::NewSequence(panel_maxTop);
  // The target is read once, as a world position, so all ten effects head for the same point.
  const ui::Vec2 to = target->Position();
  for (int i = 0; i < kFlyInCount; ++i) {
    // The callbacks run later, so each holds its own copy of the path and does not depend on the
    // argument.
    const std::string path = effect.path;
    collect.InsertCallback(kFlyInStep * static_cast<float>(i), [this, path, to] {
      ui::View& gem = ui::Template::Instantiate(path, *panel_maxTop);
      platform::Random& random = GM::GetInstance().m_random;
      // Scatters the starting points around the top layer's origin, from -80 to 79 across and 0 to
      // 79 along the other axis, so the effects do not fly as one.
      gem.SetLocalPosition({static_cast<float>(random.RangeInclusive(-80, 79)), static_cast<float>(random.RangeInclusive(0, 79))});
      gem.SetScale(0.8f);
      gem.DOMove(to, kFlyInSeconds).SetEase(ui::Ease::InBack).OnComplete([&gem] { gem.Destroy(); });
    });
  }
  // Adds 0.01 * 10 + 0.8 = 0.9 s after the callbacks, which is past the last landing at 0.89 s, so
  // `done` does not run while an effect is still in the air.
  collect.AppendInterval(kFlyInStep * kFlyInCount + kFlyInSeconds);
  collect.OnComplete(std::move(done));
}

void MainScene::PlayGemPulse() {
  if (!icon_gem) return;
  // Stops the previous pulse before starting another, so repeated calls do not stack loops, and
  // under reduced motion the icon rests at its normal size.
  icon_gem->DOKill();
  icon_gem->SetScale(1.0f);
  if (ui::Motion::Reduced()) return;
  ui::NewSequence(icon_gem)
      .Append(icon_gem->DOScale(1.1f, 1.0f).SetEase(ui::Ease::Linear))
      .Append(icon_gem->DOScale(1.0f, 1.0f).SetEase(ui::Ease::Linear))
      .SetLoops(ui::kEndless);
}

// Reduced motion switched on or off: the decorative loops follow at once.
void MainScene::OnSettingsChanged() {
  PlayGemPulse();
  PlayAdsTipAni();
  if (gameContral) gameContral->PlayRecordAni();
}

void MainScene::PlayAdsTipAni() {
  if (!icon_ads) return;
  // Clears a running loop and its tilt first; the relative turns below need to start from 0.
  StopAdsTipsAni();
  if (ui::Motion::Reduced()) return;
  ui::NewSequence(icon_ads)
      .Append(icon_ads->DOScale(1.2f, 1.0f).SetEase(ui::Ease::Linear))
      .Append(icon_ads->DOScale(1.0f, 1.0f).SetEase(ui::Ease::Linear))
      .Append(icon_ads->DORotate(20, 0.2f).SetRelative().SetEase(ui::Ease::Linear))
      .Append(icon_ads->DORotate(-20, 0.2f).SetRelative().SetEase(ui::Ease::Linear))
      .Append(icon_ads->DORotate(10, 0.1f).SetRelative().SetEase(ui::Ease::Linear))
      .Append(icon_ads->DORotate(-10, 0.1f).SetRelative().SetEase(ui::Ease::Linear))
      .Append(icon_ads->DORotate(0, 0.1f).SetEase(ui::Ease::Linear))
      .SetLoops(ui::kEndless);
}

// Stopping alone would freeze the icon in mid-swing, so rotation and scale are put back as well.
void MainScene::StopAdsTipsAni() {
  if (!icon_ads) return;
  icon_ads->DOKill();
  icon_ads->SetRotation(0);
  icon_ads->SetScale(1.0f);
}

void MainScene::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
  if (txt_ads_timer) txt_ads_timer->value = timer;
  // Each event with isWatch set starts the loop again from its beginning.
  if (isWatch) PlayAdsTipAni();
  else StopAdsTipsAni();
}

void MainScene::OnClickSetting() {
  PlayEffect(kButtonSound);
  DialogManager::GetInstance().Show("Prefabs/setting");
}

// The advertising screen is the cash layer's: its controller's Ads() on "PScripts", found
// through the component registry because the menu does not link that layer. Without the
// layer (tests of the menu alone) the button does nothing more than log.
void MainScene::onClickAds() {
  spdlog::info("广告界面");
  ui::View* scripts = ui::Canvas::Current().FindNamed("PScripts");
  const ui::ComponentType* type = ui::ComponentRegistry::Find("ModADDgem");
  const ui::ComponentType::Method* ads = type ? type->FindMethod("Ads") : nullptr;
  if (!scripts || !ads) return;
  for (const auto& component : scripts->Components()) {
    if (!type->IsTypeOf(*component)) continue;
    // Binds the method without a fixed argument and calls it with an empty argument list, on the
    // first matching component only.
    ads->bind(nullptr, ui::FieldContext("MainScene", "onClickAds", *scripts))(*component, {});
    return;
  }
}

// The handler does the opening; with none set, the address is only logged.
void MainScene::OpenUrl(const std::string& url) {
  if (OpenUrlHandle) {
    OpenUrlHandle(url);
    return;
  }
  spdlog::info("would open {}", url);
}

void MainScene::OnClickFacebook() {
  OpenUrl(StoreLink(platform::Settings::GetString("store.url"), platform::Settings::GetString("store.package", "numbrook")));
}

void MainScene::OnClickMail() { OpenUrl(MailLink(platform::Settings::GetString("feedback.mail"), "Numbrook")); }

// Takes the address with or without the scheme, in any letter case: "MAILTO:x" and "x" give the
// same link. The subject is inserted unescaped, so callers must pass text that is valid in a link.
std::string MainScene::MailLink(const std::string& address, const std::string& subject) {
  constexpr std::string_view kScheme = "mailto:";
  std::string bare = address;
  if (bare.size() >= kScheme.size() && std::equal(kScheme.begin(), kScheme.end(), bare.begin(), [](char a, char b) {
        // The cast matters because std::tolower is undefined for negative char values; only the
        // address is lowered, as the scheme is lower case already.
        return a == std::tolower(static_cast<unsigned char>(b));
      })) {
    bare = bare.substr(kScheme.size());
  }
  return std::string(kScheme) + bare + "?subject=" + subject;
}

std::string MainScene::StoreLink(const std::string& base, const std::string& package) {
  // The first parameter of a link follows '?', later ones '&': a base without a query ends in
  // "?id=...", one that already has a query in "&id=...".
  const char joint = base.find('?') == std::string::npos ? '?' : '&';
  return base + joint + "id=" + package;
}

void MainScene::OnClickCloseDontMoney() {
  if (dontMoney) dontMoney->SetActive(false);
}

// ---- Pages ----

ui::View* MainScene::Page(const std::string& name) const {
  // An unknown name gives null without adding a slot, and a known page gives null as long as it
  // has no live view.
  auto it = nodes.find(name);
  return it == nodes.end() ? nullptr : it->second.Live();
}

// Tests the whole chain of parents, so a game area left on beneath a hidden main page does not
// count as shown.
bool MainScene::IsGameShown() const { return content && content->ActiveInHierarchy(); }

// A different page is opened, and the chrome slides out for any page but the main one, or back in
// for the main page unless a game shows there. Choosing the main page again while it is visible
// goes home; choosing any other current page again does nothing.
void MainScene::onClickBottom(std::string type) {
  if (gameContral) gameContral->StopGuideAni();
  m_playerActed = true;
  if (type != curBtnType) {
    if (!OpenPage(type)) return;
    if (type != kMainPage) DoPageOutAni();
    else if (!IsGameShown()) DoPageInAni();
    PlayEffect(kButtonSound);
    return;
  }
  ui::View* main = Page(kMainPage);
  if (type == kMainPage && main && main->ActiveInHierarchy()) {
    // GameList answers with Init, which shows the saved game or the cards.
    GlobalEventHandle::EmitDoGoHome();
    DoPageInAni();
  }
}

// Shows page `type`, making it on first use; a page that cannot be made keeps the screen.
bool MainScene::OpenPage(const std::string& type) {
  auto known = PageTemplates().find(type);
  ui::View* page = Page(type);
  if (!page) {
    const std::string path = known == PageTemplates().end() ? "" : "Prefabs/" + known->second;
    // The main page is never built here. When any of these conditions refuses the page, nothing
    // has been changed yet, so the current page and curBtnType stay as they were.
    if (path.empty() || type == kMainPage || !ui::Template::Exists(path) || !panel_cotent) {
      spdlog::warn("no page \"{}\": the menu stays on \"{}\"", type, curBtnType);
      return false;
    }
    // A template that throws while being built costs the player only this page; the current one
    // stays on screen.
    try {
      page = &ui::Template::Instantiate(path, *panel_cotent);
    } catch (const std::exception& error) {
      spdlog::error("page \"{}\" could not be built: {}", type, error.what());
      return false;
    }
    page->SetName(type);
    page->SetActive(false);
    // Kept so that the next opening reuses the page. It was made inactive above and appears only
    // after the old page has been hidden.
    nodes[type] = page->Ref();
  }
  // Everything that can refuse the page lies above this point, so the name and the visible page
  // change together.
  curBtnType = type;
  for (auto& [name, ref] : nodes) {
    if (ui::View* view = ref.Live()) view->SetActive(false);
  }
  page->SetActive(true);
  return true;
}

// Switches to the existing main page without building anything or playing a sound. StartGame calls
// it before LoadGame because the game area belongs to that page.
void MainScene::ShowMainPage() {
  curBtnType = kMainPage;
  for (auto& [name, ref] : nodes) {
    if (ui::View* view = ref.Live()) view->SetActive(name == kMainPage);
  }
}

void MainScene::OnDoClickBottomButton() { onClickBottom(kMainPage); }

// Two names start games and the rest are taken as page names. For Game 3 the value is the level,
// and 0 leads to the level page.
void MainScene::OnClickPageButton(const std::string& name, int value) {
  if (name == "Game01") {
    StartGame(1, 0);
  } else if (name == "Game03") {
    StartGame(3, value);
  } else {
    onClickBottom(name);
  }
}

void MainScene::OnClickStartGame(int id) {
  const int page = gameview ? gameview->pageIdx : 1;
  // Turns the carousel's page index into a game number; an index outside the table becomes 0,
  // which StartGame turns away.
  const int game = page >= 0 && page < static_cast<int>(std::size(kPageGames)) ? kPageGames[page] : 0;
  StartGame(game, id);
}

// Works through its conditions in order: a valid game number, a level for Game 3, the finished
// guide for Game 1, then a template to show. Each one that fails ends the start, some by opening
// another page instead.
void MainScene::StartGame(int game, int id) {
  if (gameContral) gameContral->StopGuideAni();
  m_playerActed = true;
  if (game < 1 || game > 3) return;
  if (gameview) gameview->ScrollToGame(game);
  if (game == 3 && id == 0) {
    onClickBottom("G003");
    return;
  }
  // While the stored flag is 0, Game 1 leads to the page "G00103" and does not start the game.
  if (game == 1 && platform::KeyValueStore::Current().GetInt(Constant::LOCALDATA_GUIDEKEY_01, 0) == 0) {
    onClickBottom("G00103");
    return;
  }
  if (!gameContral || !GameList::HasGame(game)) {
    spdlog::warn("Game {} is not in this build: the cards stay", game);
    return;
  }
  ShowMainPage();
  // Returns before the chrome moves, so a game that cannot start leaves the menu's buttons in
  // place.
  if (!gameContral->LoadGame(game, id, true)) return;
  DoPageOutAni();
  PlayEffect(kButtonSound);
}

void MainScene::LaunchOnce() {
  if (m_launched) return;
  // Set before the conditions are checked: a launch turned down once is not tried again for this
  // menu.
  m_launched = true;
  // Never over a game that is running or being resumed, nor over what the player opened.
  if (m_playerActed || IsGameShown() || GM::GetInstance().isSavedGame()) return;
  if (gameview && gameview->Touched()) return;
  if (DialogManager* dialogs = DialogManager::Instance(); dialogs && dialogs->IsShow()) return;
  // Goes through the same path as a page event, so the guide check in StartGame applies here too.
  OnClickPageButton("Game01", 0);
}

// ---- Chrome ----

std::vector<MainScene::Chrome> MainScene::ChromeElements() const {
  // Each offset moves along one axis only, which DoPageInAni relies on when it measures the
  // distance. The names must match those in StoreChromePositions, because a name missing there
  // would read as a newly added default position.
  return {{"buttons", m_img_buttons, {-500, 0}},
          {"video", m_btn_video, {300, 0}},
          {"videoTime", m_txt_videoTimer, {300, 0}},
          {"skin", m_btn_skin, {0, -300}},
          {"shop", m_btn_shop, {0, -300}}};
}

void MainScene::StoreChromePositions() {
  const std::pair<const char*, ui::View*> all[] = {{"buttons", m_img_buttons}, {"shop", m_btn_shop},   {"start", m_btn_start},
                                                   {"skin", m_btn_skin},       {"task", m_btn_task},   {"activity", m_btn_activity},
                                                   {"achiev", m_btn_achiev},   {"video", m_btn_video}, {"videoTime", m_txt_videoTimer}};
  for (const auto& [name, view] : all) {
    // Unbound views get no entry; the methods that move the chrome skip them as well.
    if (view) m_nodesPositions[name] = view->AnchoredPosition();
  }
}

void MainScene::DoPageOutAni() {
  for (const Chrome& element : ChromeElements()) {
    if (!element.view) continue;
    element.view->DOKill();
    // Aims at home plus offset and not at the current place plus offset, so repeated calls do not
    // push it further: a home x of 100 with offset -500 gives -400 every time. The duration of 0
    // makes it a jump.
    element.view->DOAnchorPos(m_nodesPositions[element.name] + element.out, 0);
  }
}

void MainScene::DoPageInAni() {
  for (const Chrome& element : ChromeElements()) {
    if (!element.view) continue;
    element.view->DOKill();
    const ui::Vec2 home = m_nodesPositions[element.name];
    const ui::Vec2 now = element.view->AnchoredPosition();
    // Measures along the axis on which the element was moved out. The time follows from the
    // distance still to go, so an element stopped halfway needs half as long and one already at
    // home needs none.
    const float distance = element.out.x != 0 ? std::fabs(now.x - home.x) : std::fabs(now.y - home.y);
    element.view->DOAnchorPos(home, ui::Motion::Duration(distance / kChromeSpeed));
  }
}

void MainScene::HideOther() {
  for (const Chrome& element : ChromeElements()) {
    if (!element.view) continue;
    element.view->DOKill();
    // Reaches the same place as DoPageOutAni, but sets it directly and leaves no tween to run.
    element.view->SetAnchoredPosition(m_nodesPositions[element.name] + element.out);
  }
}

// ---- The prop overlay ----

void MainScene::OnDoUseProps(bool isDel, const GlobalEventHandle::ViewList& objs) {
  if (!panel_handle) return;
  PropOverlay::Apply(*panel_handle, isDel, objs);
  // Moves the top layer back above the siblings it shares a parent with, so the effects FlyIn puts
  // there are not covered.
  if (panel_maxTop) panel_maxTop->SetAsLastSibling();
  if (!isDel) ShowPropTips();
}

// Relies on OnDoUseProps having checked panel_handle, since it is dereferenced here without a
// test.
void MainScene::ShowPropTips() {
  const int game = GM::GetInstance().m_gameId;
  // Only Games 1 and 2 report a current prop; for any other game the tip is looked up with prop 0.
  const int prop = game == 1 ? Game1DataLoader::GetInstance().CurPropId() : game == 2 ? G2BoardGenerator::GetInstance().CurPropId() : 0;
  PropOverlay::PlaceTip(*panel_handle, PropOverlay::TipPlaceFor(game));
  PropOverlay::ShowTip(*panel_handle, PropOverlay::TipKey(game, prop));
}
