// The common dialogs on a test canvas: confirmation layouts and texts, the pause score
// and actions, the settings switches, the language toggles, and the toasts' timing.
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "ShellFixture.h"
#include "core/AudioManager.h"
#include "core/Constant.h"
#include "core/views/LanguageComponent.h"
#include "core/views/SkinPalette.h"
#include "core/GM.h"
#include "core/EventCenter.h"
#include "platform/ui/Motion.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "progression/LoginRewards.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/View.h"
#include "shell/Confirm.h"
#include "shell/Pause.h"
#include "shell/Setting.h"
#include "shell/SettingLanguage.h"
#include "shell/ToggleMark.h"
#include "shell/Toast.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"
#include "support/TestSupport.h"

namespace {

using shelltest::ShellTest;

// Fixture for the confirmation dialogs. Shown asks for ActiveInHierarchy, so a button counts as
// hidden also when one of its parents is switched off. The child must exist, since the result of
// Find is dereferenced without a check.
class ConfirmDialog : public ShellTest {
 protected:
  bool Shown(const Confirm& c, const char* child) { return c.Owner().Find(child)->ActiveInHierarchy(); }
};

// One expected picture of the button row: a type and the visibility of btn_confirm, btn_ok,
// btn_vedio and btn_cancel, in that order. OK, for example, shows btn_confirm alone, while VIDEO2
// shows the same pair as OkAndCancel.
struct Layout {
  ConfirmType type;
  bool confirm, ok, video, cancel;
};

TEST_F(ConfirmDialog, EachTypeShowsItsButtons) {
  const Layout layouts[] = {{ConfirmType::OK, true, false, false, false},
                            {ConfirmType::OkAndCancel, false, true, false, true},
                            {ConfirmType::VIDEO, false, false, true, true},
                            {ConfirmType::VIDEO2, false, true, false, true}};
  for (const char* path : {"Prefabs/confirm", "Prefabs/confirm02"}) {
    for (const Layout& l : layouts) {
      Confirm& c = *Dialogs().Show(path).GetComponent<Confirm>();
      // The type is set before the dialog has had its first frame, so this also checks that the
      // start keeps a type chosen beforehand instead of putting the default back.
      c.SetType(l.type);
      Frames(1);  // its start
      const std::string where = std::string(path) + " type " + std::to_string(static_cast<int>(l.type));
      EXPECT_EQ(Shown(c, "btn_confirm"), l.confirm) << where;
      EXPECT_EQ(Shown(c, "btn_ok"), l.ok) << where;
      EXPECT_EQ(Shown(c, "btn_vedio"), l.video) << where;
      EXPECT_EQ(Shown(c, "btn_cancel"), l.cancel) << where;
      Dialogs().Close();
      Frames(1);
    }
  }
}

// SetType is not called here, so what the frame leaves behind is the default type.
TEST_F(ConfirmDialog, ANewConfirmationIsOkAndCancel) {
  Confirm& c = *Dialogs().Show("Prefabs/confirm").GetComponent<Confirm>();
  Frames(1);
  EXPECT_EQ(c.Type(), ConfirmType::OkAndCancel);
  EXPECT_TRUE(Shown(c, "btn_ok"));
  EXPECT_TRUE(Shown(c, "btn_cancel"));
}

// The second argument of SetText decides how the first is read: true looks it up as a text key,
// false shows it as it stands. The font is checked after a switch to Russian followed by a new
// SetText, so text that needs no lookup still gets the current language's font.
TEST_F(ConfirmDialog, TheMessageIsAKeyOrTheTextItselfInTheLanguagesFont) {
  Confirm& c = *Dialogs().Show("Prefabs/confirm").GetComponent<Confirm>();
  c.SetText("TXT_NO_50052", true);
  EXPECT_EQ(c.m_txt_content->value, "Quit the game?");
  Language::GetInstance().Set(Language::kRussian);
  c.SetText("Привет", false);
  EXPECT_EQ(c.m_txt_content->value, "Привет");
  EXPECT_EQ(c.m_txt_content->font, Language::kFontRu);
}

TEST_F(ConfirmDialog, OkGrantsTheShownNumberClosesThenRunsItsAction) {
  std::vector<std::string> calls;
  Confirm& c = Utils::ShowVideoConfirm(60, "TXT_NO_50015", ConfirmType::VIDEO2);
  // The action looks at the dialog stack at the moment it runs, so the recorded string proves the
  // order. An action may therefore open a dialog of its own without the closing confirmation
  // taking it away.
  c.SetCallFunc([&] { calls.push_back(Dialogs().IsShow() ? "ok while open" : "ok after close"); }, nullptr);
  const int before = GM::GetInstance().diamond;
  c.OnClickOk();
  // No frame passes between the click and these checks: the grant, its write to the store and the
  // action all happen inside OnClickOk. With 100 diamonds before, both memory and store must read
  // 160.
  EXPECT_EQ(GM::GetInstance().diamond, before + 60);
  EXPECT_EQ(testsupport::Store().GetInt(Constant::LOCAL_DATA_DIAMOND, 0), before + 60);
  EXPECT_EQ(calls, std::vector<std::string>{"ok after close"});
}

TEST_F(ConfirmDialog, CancelClosesThenRunsItsActionAndGrantsNothing) {
  std::vector<std::string> calls;
  const int before = GM::GetInstance().diamond;
  // Both actions write to the same list, so the single entry "cancel" shows three things at once:
  // the cancel action ran once, it ran after the close, and the ok action did not run.
  Utils::ShowConfirmOrCancel([&] { calls.push_back("ok"); }, [&] { calls.push_back(Dialogs().IsShow() ? "open" : "cancel"); },
                             "TXT_NO_50052", false);
  Frames(1);
  Dialogs().Top()->GetComponent<Confirm>()->OnClickCancel();
  EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
  EXPECT_EQ(GM::GetInstance().diamond, before);
}

// The false passed here would mean literal text in SetText, yet the translated sentence is
// expected. The null action matters too: OnClickOk must cope with having nothing to run.
TEST_F(ConfirmDialog, ThePlainConfirmationTakesItsTextAsAKeyWhateverItIsTold) {
  Confirm& c = Utils::ShowConfirm(nullptr, "TXT_NO_50052", false);
  Frames(1);
  EXPECT_EQ(c.m_txt_content->value, "Quit the game?");
  EXPECT_EQ(c.Type(), ConfirmType::OK);
  EXPECT_FALSE(Dialogs().isIgnoreBack());
  const int before = GM::GetInstance().diamond;
  c.OnClickOk();
  EXPECT_EQ(GM::GetInstance().diamond, before);
}

TEST_F(ConfirmDialog, OkOfALowerDialogClosesTheTopOne) {
  Confirm& lower = Utils::ShowConfirm(nullptr, "TXT_NO_50052", true);
  // ViewRef is used because a plain reference to a closed dialog would dangle. Its Get returns
  // null once the view is gone, which is checked a frame after the click. The click comes from the
  // lower dialog, but the close takes whatever is on top of the stack.
  const ui::ViewRef lowerView = lower.Owner().Ref();
  const ui::ViewRef upper = Dialogs().show(Card("upper"), false).Ref();
  lower.OnClickOk();
  Frames(1);
  EXPECT_EQ(upper.Get(), nullptr);
  EXPECT_NE(lowerView.Get(), nullptr);
}

// The cases sit on both sides of each change: 999 stays plain, 1000 gets its first comma and
// 1000000 its second. A negative score such as -42 is below a thousand and keeps its sign.
TEST(PauseScore, BelowAThousandPlainFromAThousandGrouped) {
  const std::pair<long long, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {999999, "999,999"},
      {1000000, "1,000,000"}, {-42, "-42"}};
  for (const auto& [score, text] : cases) EXPECT_EQ(Pause::FormatScore(score), text) << score;
}

// Fixture for the pause dialog. Refresh and continue depend on a random draw, so GM's generator is
// replaced by one with a known seed, and a test can build a second generator from kSeed to
// foretell the draws.
class PauseDialog : public ShellTest {
 protected:
  static constexpr uint64_t kSeed = 99;
  void SetUp() override {
    ShellTest::SetUp();
    GM::GetInstance().m_random = platform::Random(kSeed);
  }
  // Opens a pause dialog whose three actions write their names into calls. The actions hold calls
  // by reference, so the vector must live as long as the dialog can still be clicked. The score
  // matters beyond its display: with 0, home and refresh act at once, with another score they ask
  // first.
  Pause& Open(std::vector<std::string>& calls, long long score = 1500) {
    Pause& pause = Utils::ShowPause(
        score, [&calls] { calls.push_back("home"); }, [&calls] { calls.push_back("refresh"); },
        [&calls] { calls.push_back("continue"); });
    Frames(1);
    return pause;
  }
};

TEST_F(PauseDialog, ShowsTheScoreAndTheTitleKey) {
  std::vector<std::string> calls;
  Pause& pause = Open(calls);
  Frames(1);
  EXPECT_EQ(pause.m_lb_score_value->value, "1,500");
  EXPECT_EQ(pause.m_lb_score->m_text->value, "Score");
  pause.SetTitle("TXT_NO_10007");
  EXPECT_EQ(pause.m_lb_score->m_text->value, "Level");
  // Nothing sets the title again after the switch, so the label has to keep the key, not the
  // translated word, and look it up anew when the language changes.
  Language::GetInstance().Set(Language::kChineseSimplified);
  EXPECT_EQ(pause.m_lb_score->m_text->value, "关卡") << "the label follows the language";
}

TEST_F(PauseDialog, HomeOfAGameWithoutScoreRunsClearsTheCashFlagAndCloses) {
  std::vector<std::string> calls;
  int cleared = 0;
  Pause::ClearDollarNumHandle.Add(Callback<>(this, [&cleared] { ++cleared; }));
  // A score of 0 means there is no progress to lose, so one click is enough and no confirmation
  // comes in between.
  Open(calls, 0).OnClickHome();
  EXPECT_EQ(calls, std::vector<std::string>{"home"});
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(Dialogs().IsShow());
}

TEST_F(PauseDialog, RefreshAndContinueRunOnlyOnADrawOfFiftyOrMoreAndCloseAlways) {
  // The twin starts from the same seed as GM's generator and draws once per round. The two stay in
  // step as long as a click on refresh or continue takes exactly one draw; an extra draw in the
  // dialog would make later rounds fail.
  platform::Random twin(kSeed);
  int cleared = 0;
  Pause::ClearDollarNumHandle.Add(Callback<>(this, [&cleared] { ++cleared; }));
  int runs[2] = {0, 0}, misses = 0;
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> calls;
    Pause& pause = Open(calls, 0);
    const bool refresh = round % 2 == 0;
    const bool passes = twin.Range(1, 100) >= 50;
    // Even rounds refresh and odd rounds continue, ten of each in 20 rounds. The score of 0 keeps
    // the confirmation out of the way.
    refresh ? pause.OnClickRefresh() : pause.OnClickContinue();
    Frames(1);
    EXPECT_FALSE(Dialogs().IsShow()) << round;
    const std::vector<std::string> expected = passes ? std::vector<std::string>{refresh ? "refresh" : "continue"}
                                                     : std::vector<std::string>{};
    EXPECT_EQ(calls, expected) << round;
    // The bool serves as the index: runs[0] counts continue and runs[1] refresh. A passed draw
    // adds 1 here and 0 to misses.
    runs[refresh] += passes;
    misses += !passes;
  }
  // These guard the test itself: with a seed whose draws all passed or all failed, the loop above
  // would leave one of the branches untried.
  EXPECT_GT(runs[0], 0);
  EXPECT_GT(runs[1], 0);
  EXPECT_GT(misses, 0);
  EXPECT_EQ(cleared, 10) << "refresh clears the cash flag, continue does not";
}

// One click and the reply to its question. The button's name is also the entry its action writes
// into calls, so it doubles as the expected result.
struct AskCase {
  const char* button;  // "home" or "refresh"
  const char* answer;  // "ok", "cancel" or "back"
};

// A game with a score is not thrown away at one click: home and restart ask first, and
// only a yes goes on; no and the back key leave the game paused as it was.
TEST_F(PauseDialog, HomeAndRestartOfAScoredGameAskFirst) {
  const std::vector<AskCase> cases = {{"home", "ok"},    {"home", "cancel"},    {"home", "back"},
                                      {"refresh", "ok"}, {"refresh", "cancel"}, {"refresh", "back"}};
  for (const AskCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.answer);
    // Both generators start again for each case, so the expected draw does not depend on how many
    // draws the earlier cases used up.
    GM::GetInstance().m_random = platform::Random(kSeed);
    platform::Random twin(kSeed);
    std::vector<std::string> calls;
    Pause& pause = Open(calls, 40);
    // The fields are C strings, so they are turned into std::string before comparing; == on the
    // pointers would compare addresses.
    const bool home = std::string(c.button) == "home";
    home ? pause.OnClickHome() : pause.OnClickRefresh();
    Frames(1);
    ASSERT_EQ(Dialogs().Count(), 2u) << "a confirmation over the pause dialog";
    Confirm* ask = Dialogs().Top()->GetComponent<Confirm>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->m_txt_content->value, Language::GetText(home ? "TXT_NO_81001" : "TXT_NO_81002"));
    EXPECT_TRUE(ask->m_btn_cancel->ActiveSelf());
    EXPECT_TRUE(calls.empty()) << "nothing happens before the answer";

    const std::string answer = c.answer;
    if (answer == "ok") ask->OnClickOk();
    if (answer == "cancel") ask->OnClickCancel();
    // The back key goes through the same entry as in the app and must take away the confirmation
    // alone, leaving the pause dialog beneath it.
    if (answer == "back") Utils::AndroidBack(nullptr);
    Frames(1);
    if (answer == "ok") {
      EXPECT_FALSE(Dialogs().IsShow()) << "yes closes both";
      // A yes to home always runs its action, while a yes to refresh is still subject to the draw
      // of 50 or more. The short circuit keeps the twin from drawing for home.
      const bool runs = home || twin.Range(1, 100) >= 50;
      EXPECT_EQ(calls, runs ? std::vector<std::string>{c.button} : std::vector<std::string>{});
    } else {
      EXPECT_EQ(Dialogs().Count(), 1u) << "the game stays paused";
      EXPECT_EQ(Dialogs().Top(), &pause.Owner());
      EXPECT_TRUE(calls.empty());
      // The pause dialog left by a no has to go before the next case, which expects exactly two
      // dialogs after its click.
      Dialogs().Close();
      Frames(1);
    }
  }
}

// Fixture for the settings dialog. The frame in Open lets the dialog start and set its switches
// before a test reads them; the returned reference is good until that dialog is closed.
class SettingDialog : public ShellTest {
 protected:
  Setting& Open() {
    Setting& s = *Dialogs().Show("Prefabs/setting").GetComponent<Setting>();
    Frames(1);
    return s;
  }
};

// A switch the player changed is kept: each click stores it, and the next start reads it.
TEST_F(SettingDialog, BothSwitchesChangeThePlayerAndAreStoredForTheNextStart) {
  Setting& s = Open();
  EXPECT_TRUE(s.bgmusic);
  EXPECT_TRUE(s.effect);
  EXPECT_TRUE(s.bgmusicON->ActiveSelf());
  EXPECT_FALSE(s.bgmusicOFF->ActiveSelf());

  // One click has to reach four places: the dialog's field, the ON and OFF views, the audio
  // manager and the store. Reading the store with a default of -1 tells a stored 0 from a key that
  // was never written.
  s.OnClickEffectBtn();
  EXPECT_FALSE(s.effect);
  EXPECT_FALSE(s.effectON->ActiveSelf());
  EXPECT_TRUE(s.effectOFF->ActiveSelf());
  EXPECT_EQ(AudioManager::GetInstance().Switch_eff(), 0);
  EXPECT_EQ(testsupport::Store().GetInt(Constant::LOCAL_SWITCH_EFFECT, -1), 0);
  // Emptied first, so that sounds played before this point cannot be mistaken for the one that
  // must stay silent.
  audio.effects.clear();
  AudioManager::GetInstance().PlayEffect("sound_eff_button");
  EXPECT_TRUE(audio.effects.empty()) << "effects are silent";
  s.OnClickEffectBtn();
  EXPECT_EQ(AudioManager::GetInstance().Switch_eff(), 1);
  EXPECT_EQ(testsupport::Store().GetInt(Constant::LOCAL_SWITCH_EFFECT, -1), 1);

  s.OnClickMusicBtn();
  EXPECT_FALSE(s.bgmusic);
  EXPECT_TRUE(s.bgmusicOFF->ActiveSelf());
  // Turning music off stops the current track as well as storing the choice, and turning it on
  // starts the background track again without another call.
  EXPECT_TRUE(audio.music.empty());
  EXPECT_EQ(testsupport::Store().GetInt(Constant::LOCAL_SWITCH_MUSIC, -1), 0);
  s.OnClickMusicBtn();
  EXPECT_EQ(audio.music, "audio/sound_bgm");
  EXPECT_EQ(AudioManager::GetInstance().Switch_bg(), 1);
  EXPECT_EQ(testsupport::Store().GetInt(Constant::LOCAL_SWITCH_MUSIC, -1), 1);
}

TEST_F(SettingDialog, SwitchesTurnedOffStayOffAfterARestart) {
  Setting& s = Open();
  s.OnClickMusicBtn();
  s.OnClickEffectBtn();
  s.OnClickClose();
  Frames(1);

  // Pretends a track is playing, so that the empty value below must come from Init and is not
  // merely left over from the click that turned the music off.
  audio.music = "audio/sound_bgm";
  // A separate object instead of the singleton: it remembers nothing of the clicks, so its
  // switches can come from the store alone.
  AudioManager nextStart;  // the next start's audio player reads the store
  nextStart.Init();
  EXPECT_EQ(nextStart.Switch_bg(), 0);
  EXPECT_EQ(nextStart.Switch_eff(), 0);
  EXPECT_TRUE(audio.music.empty()) << "no music at the start";
}

TEST_F(SettingDialog, ReopenedItShowsWhatAnEarlierVisitSwitchedOff) {
  Setting& first = Open();
  first.OnClickEffectBtn();
  first.OnClickMusicBtn();
  first.OnClickClose();
  Frames(1);
  // The first dialog is gone by now, so its reference must not be used again. The new one has to
  // take its state from what was saved, not from the defaults, which are on.
  Setting& again = Open();
  EXPECT_FALSE(again.effect);
  EXPECT_FALSE(again.bgmusic);
  EXPECT_TRUE(again.effectOFF->ActiveSelf());
  EXPECT_FALSE(again.effectON->ActiveSelf());
  EXPECT_TRUE(again.bgmusicOFF->ActiveSelf());
  again.OnClickMusicBtn();
  EXPECT_EQ(audio.music, "audio/sound_bgm") << "switching it back on plays again";
}

TEST_F(SettingDialog, LanguageOpensOverItAndCloseTakesTheTopWithTheButtonSound) {
  Setting& s = Open();
  s.OnClickLanguage();
  Frames(1);
  ASSERT_EQ(Dialogs().Count(), 2u);
  EXPECT_NE(Dialogs().Top()->GetComponent<SettingLanguage>(), nullptr);
  audio.effects.clear();
  // Close is called on the settings dialog while the language dialog lies over it, and it is the
  // upper one that goes. The sound must be heard exactly once.
  s.OnClickClose();
  Frames(1);
  EXPECT_EQ(Dialogs().Count(), 1u);
  EXPECT_EQ(Dialogs().Top(), &s.Owner());
  EXPECT_EQ(audio.effects, std::vector<std::string>{"audio/sound_eff_button"});
}

// Describes one row by pointers to members of Setting. The test opens the dialog twice per row, so
// pointers to the views themselves would be stale after the first close; these can be applied to
// whichever dialog is open.
struct StoredRow {
  const char* key;
  void (Setting::*click)();
  ui::View* Setting::*on;
  ui::View* Setting::*off;
};

TEST_F(SettingDialog, TheAccessibilityRowsAreStoredSwitchesThatTellTheOpenScreens) {
  const StoredRow rows[] = {
      {Constant::LOCAL_REDUCED_MOTION, &Setting::OnClickReducedMotionBtn, &Setting::reducedMotionON, &Setting::reducedMotionOFF},
      {Constant::LOCAL_COLOR_AID, &Setting::OnClickColorAidBtn, &Setting::colorAidON, &Setting::colorAidOFF}};
  int changes = 0;
  EventCenter::Getinstate().AddEventListener(Setting::kSettingsChanged, Callback<>(this, [&] { ++changes; }));
  for (const StoredRow& row : rows) {
    Setting& s = Open();
    EXPECT_FALSE((s.*row.on)->ActiveSelf()) << row.key << " starts off";
    EXPECT_TRUE((s.*row.off)->ActiveSelf()) << row.key;
    // The count runs on across rows, so each click is measured against the value just before it.
    const int before = changes;
    (s.*row.click)();
    EXPECT_EQ(testsupport::Store().GetInt(row.key, -1), 1) << row.key;
    EXPECT_TRUE((s.*row.on)->ActiveSelf()) << row.key;
    EXPECT_EQ(changes, before + 1) << row.key;
    s.OnClickClose();
    Frames(1);
    Setting& again = Open();
    EXPECT_TRUE((again.*row.on)->ActiveSelf()) << row.key << " shows what is stored";
    (again.*row.click)();
    EXPECT_EQ(testsupport::Store().GetInt(row.key, -1), 0) << row.key;
    EXPECT_TRUE((again.*row.off)->ActiveSelf()) << row.key;
    again.OnClickClose();
    Frames(1);
  }
  // The loop leaves both rows switched off, so motion is normal here. Writing the key straight to
  // the store then takes effect at once, which shows that Motion does not depend on the dialog. A
  // duration of 1 s shrinks to kShortenedShare.
  EXPECT_FALSE(ui::Motion::Reduced());
  testsupport::Store().SetInt(ui::Motion::kStoredKey, 1);
  EXPECT_TRUE(ui::Motion::Reduced());
  EXPECT_FLOAT_EQ(ui::Motion::Duration(1.0f), ui::Motion::kShortenedShare);

  Setting& s = Open();
  const int before = changes;
  s.OnClickMusicBtn();
  s.OnClickEffectBtn();
  EXPECT_EQ(changes, before + 2) << "the sound switches tell the screens too";
}

// Fixture for the language dialog. States reads the toggles in list order, so a test can compare
// the whole row at once and notice a second toggle left on.
class LanguageDialog : public ShellTest {
 protected:
  SettingLanguage& Open() {
    SettingLanguage& d = *Dialogs().Show("Prefabs/setting_language").GetComponent<SettingLanguage>();
    Frames(1);
    return d;
  }
  std::vector<bool> States(const SettingLanguage& d) {
    std::vector<bool> on;
    for (ui::Toggle* t : d.m_toggles) on.push_back(t->IsOn());
    return on;
  }
};

TEST_F(LanguageDialog, TheCurrentLanguagesToggleIsTheOnlyOneOn) {
  // Pairs a language id with the index of its toggle. Two ids share toggle 1, because kChinese and
  // kChineseSimplified have one row between them, and an id without a row, such as 57, falls back
  // to toggle 0, English.
  const std::pair<int, int> cases[] = {{Language::kEnglish, 0},    {Language::kChinese, 1},    {Language::kChineseSimplified, 1},
                                       {Language::kChineseTraditional, 2}, {Language::kIndonesian, 3}, {Language::kPortuguese, 4},
                                       {Language::kJapanese, 5},   {Language::kRussian, 6},    {57, 0}};
  for (const auto& [id, toggle] : cases) {
    Language::GetInstance().SetId(id);
    SettingLanguage& d = Open();
    std::vector<bool> expected(7, false);
    expected[static_cast<size_t>(toggle)] = true;
    EXPECT_EQ(States(d), expected) << "language " << id;
    EXPECT_EQ(d.m_dicts.size(), 7u);
    d.OnClickClose();
    Frames(1);
  }
}

TEST_F(LanguageDialog, AToggleSwitchesTheLanguageOnceAndStoresIt) {
  SettingLanguage& d = Open();
  int changes = 0, settings = 0;
  // Two separate channels are counted: the language's own event and the general settings event. A
  // click on a new language must raise both, and a click on the chosen one must raise neither.
  Language::GetInstance().AddEvent(Callback<>(this, [&changes] { ++changes; }));
  EventCenter::Getinstate().AddEventListener(Setting::kSettingsChanged, Callback<>(this, [&settings] { ++settings; }));
  d.m_toggles[6]->Click();
  EXPECT_EQ(Language::GetInstance().Id(), Language::kRussian);
  EXPECT_EQ(testsupport::Store().GetInt(Constant::LOCAL_LANUAGE_ID, 0), Language::kRussian);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(States(d), (std::vector<bool>{false, false, false, false, false, false, true}));
  d.m_toggles[6]->Click();  // the chosen one stays on
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(settings, 1) << "the open screens hear of the new language once";
  // Toggle 1 stands for two ids when shown, but choosing it sets kChinese.
  d.m_toggles[1]->Click();
  EXPECT_EQ(Language::GetInstance().Id(), Language::kChinese);
  EXPECT_EQ(Language::GetText("TXT_NO_74010"), "设置");
}

TEST_F(LanguageDialog, TheRowsFollowTheSkin) {
  // The toggles' backgrounds are set every frame from the first skin's colours: in the
  // dark skin they must turn dark too, or the light names on them cannot be read.
  GM::GetInstance().SetLocalSkinID(SkinPalette::kDarkSkin);
  SettingLanguage& d = Open();
  for (ui::Toggle* t : d.m_toggles) {
    const ToggleMark* mark = t->Owner().GetComponent<ToggleMark>();
    ASSERT_NE(mark, nullptr);
    const ui::Color shown = mark->image->color;
    // The mark keeps the first skin's colours in its fields, and the colour on the image is their
    // mapping for a surface. The fields must therefore stay unmapped, or the colour would be
    // mapped twice.
    EXPECT_EQ(shown, SkinPalette::Map(t->IsOn() ? mark->onColor : mark->offColor, SkinRole::Surface, SkinPalette::kDarkSkin));
    // The three channels add up to at most 3, so this asks for less than half of full brightness.
    EXPECT_LT(shown.r + shown.g + shown.b, 1.5f) << "a dark row";
  }
  // Puts the default skin back, so the dark one chosen above does not carry over.
  GM::GetInstance().SetLocalSkinID(SkinPalette::kDefaultSkin);
}

// Every language's name is drawn in that language's own font, in any current language and
// after a switch from the dialog itself.
TEST_F(LanguageDialog, EachNameIsDrawnInItsOwnLanguagesFont) {
  const auto fonts = [](SettingLanguage& d) {
    std::vector<std::string> out;
    for (ui::Toggle* t : d.m_toggles) out.push_back(t->Owner().Find("label")->GetText()->font);
    return out;
  };
  std::vector<std::string> expected;
  // The ids stand in the order of the toggles, 0 to 6, because the two lists are compared position
  // by position.
  for (int id : {Language::kEnglish, Language::kChinese, Language::kChineseTraditional, Language::kIndonesian,
                 Language::kPortuguese, Language::kJapanese, Language::kRussian}) {
    expected.push_back(Language::FontFor(id));
  }
  // If these two fonts were the same, a dialog that drew all names in one font could slip through
  // the comparison.
  ASSERT_NE(expected[5], expected[1]) << "Japanese and Chinese have fonts of their own";
  for (int current : {Language::kEnglish, Language::kChinese, Language::kJapanese}) {
    Language::GetInstance().Set(current);
    SettingLanguage& d = Open();
    EXPECT_EQ(fonts(d), expected) << "language " << current;
    // Choosing traditional Chinese changes the current language while the dialog is open. Ordinary
    // texts follow such a change, but these labels must keep the fonts they had.
    d.m_toggles[2]->Click();
    Frames(1);
    EXPECT_EQ(fonts(d), expected) << "after switching from " << current;
    d.OnClickClose();
    Frames(1);
  }
}

class Toasts : public ShellTest {};

TEST_F(Toasts, AToastShowsItsTextHoldsThenFadesOverTwoSeconds) {
  ToastManager::Show("TXT_NO_50001", true);
  ToastManager::Show("plain words", false);
  ToastManager& m = *ToastManager::Instance();
  ASSERT_EQ(m.ToastList.size(), 2u);
  // New toasts go in at the front of ToastList, so the front is the newest and the back the
  // oldest.
  Toast& newest = *m.ToastList.front();
  Toast& older = *m.ToastList.back();
  EXPECT_EQ(newest.text->value, "plain words");
  EXPECT_EQ(older.text->value, "Not enough diamonds");
  EXPECT_EQ(newest.text->font, Language::kFontCommon);

  // The background's full alpha is read instead of assumed to be 1, while the text is expected to
  // start at 1.
  const float opaque = newest.image->color.a;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(newest.image->color.a, opaque) << "held for half a second";
  EXPECT_FLOAT_EQ(newest.text->color.a, 1.0f);
  Seconds(1.0);
  EXPECT_GT(newest.image->color.a, 0.0f);
  EXPECT_LT(newest.image->color.a, opaque);
  EXPECT_GT(newest.text->color.a, 0.0f);
  EXPECT_LT(newest.text->color.a, 1.0f);
  // The waits add up to 0.5, 1.5, 2.45 and 2.5 s: half a second of hold and two seconds of fade.
  // At the end the toast must leave both the list and the view tree.
  Seconds(0.95);
  EXPECT_EQ(m.ToastList.size(), 2u) << "still there just before 2.5 s";
  Seconds(0.05);
  EXPECT_TRUE(m.ToastList.empty());
  EXPECT_EQ(layer->Find("toasts")->ChildCount(), 0u);
}

TEST_F(Toasts, NewToastsPushTheOlderOnesUp) {
  ToastManager::Show("one", false);
  Seconds(0.3);
  ToastManager& m = *ToastManager::Instance();
  EXPECT_FLOAT_EQ(m.ToastList.front()->Owner().LocalPosition().y, 90.0f);
  ToastManager::Show("two", false);
  // A place is 90 high: the newest toast rests at y 90 and the one before it at 180. The push is a
  // slide, so after 0.1 s the older toast is in between, and after 0.25 s it has arrived.
  Seconds(0.1);
  const float midway = m.ToastList.back()->Owner().LocalPosition().y;
  EXPECT_GT(midway, 90.0f);
  EXPECT_LT(midway, 180.0f);
  Seconds(0.15);
  EXPECT_FLOAT_EQ(m.ToastList.back()->Owner().LocalPosition().y, 180.0f);
  EXPECT_FLOAT_EQ(m.ToastList.front()->Owner().LocalPosition().y, 90.0f);
}

// A button pressed again and again does not stack copies of its toast over the screen:
// the toast showing that text starts over, at the bottom of the stack.
TEST_F(Toasts, TheSameTextAgainRestartsItsToastInsteadOfStackingACopy) {
  ToastManager::Show("TXT_NO_50001", true);
  ToastManager::Show("other", false);
  ToastManager& m = *ToastManager::Instance();
  Toast* first = m.ToastList.back();
  const float opaque = first->image->color.a;
  Seconds(1.5);  // both fading
  ASSERT_LT(first->image->color.a, opaque);
  // The match is made on the words shown, so a toast opened by its key and one given the finished
  // text count as the same.
  ToastManager::Show("Not enough diamonds", false);  // the same text, not by its key
  ASSERT_EQ(m.ToastList.size(), 2u) << "no copy";
  EXPECT_EQ(m.ToastList.front(), first) << "the restarted toast is the newest";
  EXPECT_FLOAT_EQ(first->image->color.a, opaque);
  EXPECT_FLOAT_EQ(first->text->color.a, 1.0f);
  EXPECT_EQ(layer->Find("toasts")->ChildCount(), 2u);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(first->Owner().LocalPosition().y, 90.0f) << "moved to the bottom place";
  EXPECT_FLOAT_EQ(m.ToastList.back()->Owner().LocalPosition().y, 180.0f);
  // The other toast is now 3.3 s old, past its 2.5 s. The restarted one is 1.8 s into its new run,
  // so it is fading but still visible. Without a real restart both would be gone.
  Seconds(1.5);  // the other one has ended; the restarted one still shows
  ASSERT_EQ(m.ToastList.size(), 1u);
  EXPECT_EQ(m.ToastList.front(), first);
  EXPECT_GT(first->image->color.a, 0.0f);
  Seconds(0.75);  // 2.55 s after the restart
  EXPECT_TRUE(m.ToastList.empty());
}

TEST_F(Toasts, AToastOutlivesADialogAndDrawsOverIt) {
  Dialogs().show(Card("a"), false);
  ToastManager::Show("over", false);
  ui::View& toasts = *layer->Find("toasts");
  // Later siblings are drawn over earlier ones, so the toasts' container must come after the
  // dialogs' container.
  EXPECT_GT(toasts.SiblingIndex(), layer->Find("dialogs")->SiblingIndex());
  Dialogs().Close();
  // One second is well inside a toast's 2.5 s, so if it were missing here, the closing dialog
  // would have taken it along.
  Seconds(1);
  EXPECT_EQ(ToastManager::Instance()->ToastList.size(), 1u);
}

class LaterDialogs : public ShellTest {};

// The login rewards ("Prefabs/activity") and the ad simulator ("Prefabs/ADSimulator") ship
// with their layers, whose whole-app tests open them.
TEST_F(LaterDialogs, TheLoginRewardOfferIsConnectedOnceHoweverOftenTheViewsRegister) {
  RegisterShellViews();
  RegisterShellViews();
  // Registering again must not add a second listener, or one offer would open the login dialog
  // more than once.
  EXPECT_EQ(LoginRewards::OpenDialogHandle.Count(), 1u);
}

}  // namespace
