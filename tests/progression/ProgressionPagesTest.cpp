// The progression pages in the whole app, as a player uses them: claiming achievements
// and tasks, the login rewards of a new day, the level-up dialog, and the back key.
#include <gtest/gtest.h>

#include <chrono>

#include "PagesDriver.h"
#include "core/AdSeams.h"
#include "core/Configs.h"
#include "core/GlobalEventHandle.h"
#include "core/GM.h"
#include "core/Language.h"
#include "game2/G2BoardGenerator.h"
#include "platform/ui/Button.h"
#include "platform/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Motion.h"
#include "progression/RowEntrance.h"
#include "progression/AchiveData.h"
#include "progression/Activity.h"
#include "progression/LoginData.h"
#include "progression/TaskData.h"

namespace {

using pagestest::PagesDriver;

struct Recorder {
  int goToGames = 0;
  std::vector<std::string> pages;
};

// Listens to the menu's navigation events for as long as it lives.
class Navigation {
 public:
  Navigation() {
    GlobalEventHandle::DoClickBottom.Add(Callback<>(this, &Navigation::OnBottom));
    GlobalEventHandle::OnClickPageButtonHandle.Add(Callback<const std::string&, int>(this, &Navigation::OnPage));
  }
  ~Navigation() {
    GlobalEventHandle::DoClickBottom.Remove(Callback<>(this, &Navigation::OnBottom));
    GlobalEventHandle::OnClickPageButtonHandle.Remove(Callback<const std::string&, int>(this, &Navigation::OnPage));
  }
  void OnBottom() { ++seen.goToGames; }
  void OnPage(const std::string& name, int value) { seen.pages.push_back(name + " " + std::to_string(value)); }
  Recorder seen;
};

// Each visit the rows rise from the bottom one after another into their places; with
// reduced motion they simply stand there.
TEST(AchievementPage, TheRowsRiseIntoPlaceOneAfterAnotherOnEachVisit) {
  PagesDriver app("achive");
  ui::View& page = app.Page("achive");
  app.App().StepSeconds(0.6);
  const ui::Vec2 home1 = page.Find("item1")->LocalPosition(), home6 = page.Find("item6")->LocalPosition();
  page.SetActive(false);
  page.SetActive(true);
  EXPECT_FALSE(page.Find("item6")->ActiveSelf());
  EXPECT_FLOAT_EQ(page.Find("item6")->LocalPosition().y, RowEntrance::kStartY);
  app.App().Step(6);  // 0.1 s: the first row is on its way, the last not yet
  EXPECT_TRUE(page.Find("item1")->ActiveSelf());
  EXPECT_GT(page.Find("item1")->LocalPosition().y, RowEntrance::kStartY);
  EXPECT_FALSE(page.Find("item6")->ActiveSelf());
  app.App().StepSeconds(0.5);
  EXPECT_EQ(page.Find("item1")->LocalPosition(), home1);
  EXPECT_EQ(page.Find("item6")->LocalPosition(), home6);
  EXPECT_TRUE(page.Find("item6")->ActiveSelf());

  platform::KeyValueStore::Current().SetInt(ui::Motion::kStoredKey, 1);
  page.SetActive(false);
  page.SetActive(true);
  EXPECT_TRUE(page.Find("item6")->ActiveSelf());
  EXPECT_EQ(page.Find("item6")->LocalPosition(), home6);
}

// A claimed tier pays at once; the bonus confirmation pays the same again on confirm and
// nothing on cancel; an unfinished row only says so.
TEST(AchievementPage, AClaimPaysItsTierAndTheConfirmationPaysOnceMore) {
  PagesDriver app("achive");
  AchiveData::GetInstance().Add(1, 4, true);    // level 5: the first tier (5, 50 diamonds) is due
  AchiveData::GetInstance().Add(2, 100, true);  // 100 cells: the first tier of chain 2 is due
  app.Revisit("achive");
  ui::View& page = app.Page("achive");
  EXPECT_EQ(app.Text(page, "item1/txt_src"), "5/5");
  EXPECT_FLOAT_EQ(page.Find("item1/bar")->GetImage()->fillAmount, 1.0f);
  const int tier1 = Configs::TAchives.Find(10101)->Item;
  ASSERT_EQ(app.Text(page, "item1/btn_claim/txt_awards"), std::to_string(tier1));

  const int before = app.Diamonds();
  app.TapIn(page, "item1/btn_claim");
  EXPECT_EQ(app.Diamonds(), before + tier1);
  ASSERT_NE(app.TopDialog(), nullptr);
  EXPECT_EQ(app.TopDialog()->Name(), "confirm02");
  EXPECT_EQ(app.Text(page, "item1/txt_src"), "5/" + std::to_string(Configs::TAchives.Find(10102)->Value));
  app.App().StepSeconds(0.4);
  app.TapIn(*app.TopDialog(), "btn_ok");
  EXPECT_EQ(app.Diamonds(), before + 2 * tier1);
  EXPECT_EQ(app.Dialogs(), 0u);

  const int chain2 = Configs::TAchives.Find(AchiveData::GetInstance().Get(2).key)->Item;
  app.TapIn(page, "item2/btn_claim");
  EXPECT_EQ(app.Diamonds(), before + 2 * tier1 + chain2);
  app.App().StepSeconds(0.4);
  app.TapIn(*app.TopDialog(), "btn_cancel");
  EXPECT_EQ(app.Diamonds(), before + 2 * tier1 + chain2);
  EXPECT_EQ(app.Dialogs(), 0u);

  app.TapIn(page, "item4/btn_claim");  // no prop used yet
  EXPECT_TRUE(app.Shows(Language::GetText("TXT_NO_50016")));
  EXPECT_EQ(app.Diamonds(), before + 2 * tier1 + chain2);
}

// Progress beyond the target reads as the target; a finished task pays once, then says it
// is claimed; an unfinished one takes the player to the games.
TEST(TaskPage, ProgressIsCappedAndEachStateOfARowAnswersItsWay) {
  Navigation navigation;
  PagesDriver app("task");
  const int target = Configs::TTasks.Find(100102)->Value;
  TaskData::GetInstance().Add(100102, target + 2, true);
  ui::View& page = app.Page("task");
  app.App().StepSeconds(0.5);  // the rows have risen into their places, showing the new progress
  const std::string full = std::to_string(target) + "/" + std::to_string(target);
  EXPECT_EQ(app.Text(page, "item2/txt_progress"), full);
  EXPECT_FLOAT_EQ(page.Find("item2/bar")->GetImage()->fillAmount, 1.0f);

  const int before = app.Diamonds();
  app.TapIn(page, "item2/btn_claim");
  EXPECT_EQ(app.Diamonds(), before + Configs::TTasks.Find(100102)->Item);
  app.TapIn(page, "item2/btn_claim");
  EXPECT_TRUE(app.Shows(Language::GetText("TXT_NO_50006")));
  EXPECT_EQ(app.Diamonds(), before + Configs::TTasks.Find(100102)->Item);
  EXPECT_EQ(navigation.seen.goToGames, 0);

  app.TapIn(page, "item1/btn_claim");
  EXPECT_EQ(navigation.seen.goToGames, 1);
  EXPECT_EQ(app.Diamonds(), before + Configs::TTasks.Find(100102)->Item);

  // The next day wipes the tasks: the open page shows them fresh at once.
  testsupport::Clock().Advance(std::chrono::hours(24));
  app.App().Step(2);
  EXPECT_EQ(app.Text(page, "item2/txt_progress"), "0/" + std::to_string(target));
  EXPECT_FLOAT_EQ(page.Find("item2/bar")->GetImage()->fillAmount, 0.0f);
  while (DialogManager::Instance()->IsShow()) DialogManager::Instance()->Close();  // the day's login offer

  app.App().Back();
  ASSERT_EQ(navigation.seen.pages.size(), 1u);
  EXPECT_EQ(navigation.seen.pages[0], "main 0");
}

// The login dialog opens by itself on the next day; only the waiting day can be claimed,
// it pays once, and the days ahead are shown but locked.
TEST(LoginRewards, TheNextDayOpensTheDialogAndTheDueDayPaysOnce) {
  PagesDriver app("achive");
  EXPECT_EQ(app.Dialogs(), 0u);  // the installation day offers nothing
  testsupport::Clock().Advance(std::chrono::hours(24));
  app.App().Step(2);
  ASSERT_NE(app.TopDialog(), nullptr);
  ui::View& dialog = *app.TopDialog();
  ASSERT_EQ(dialog.Name(), "activity");
  app.App().StepSeconds(0.4);
  app.Shot("login-dialog");
  ASSERT_TRUE(dialog.Find("days/day1/button")->ActiveSelf());
  EXPECT_FALSE(dialog.Find("days/day2/button")->ActiveSelf());
  EXPECT_FALSE(dialog.Find("days/day1/img_finish")->ActiveSelf());

  const int before = app.Diamonds();
  const int day1 = Configs::TActivitys.Find(1)->Item;
  app.TapIn(dialog, "days/day1/button");
  EXPECT_EQ(app.Diamonds(), before + day1);
  EXPECT_EQ(LoginData::GetInstance().GetSignInData()[0], 2);
  EXPECT_TRUE(dialog.Find("days/day1/img_finish")->ActiveSelf());
  EXPECT_FALSE(dialog.Find("days/day1/button")->ActiveSelf());
  ASSERT_EQ(app.TopDialog()->Name(), "activity_reward");
  EXPECT_EQ(app.Text(*app.TopDialog(), "txt_awards"), "+" + std::to_string(day1));
  app.App().StepSeconds(0.4);
  app.Shot("login-reward");

  // The reward's OK closes the reward; Claim now has nothing to claim; the back key is ignored.
  app.TapIn(*app.TopDialog(), "btn_ok");
  ASSERT_EQ(app.TopDialog(), &dialog);
  app.TapIn(dialog, "btn_claim");
  app.App().Back();
  EXPECT_EQ(app.Diamonds(), before + day1);
  EXPECT_EQ(app.TopDialog(), &dialog);
  app.TapIn(dialog, "btn_close");
  EXPECT_EQ(app.Dialogs(), 0u);
}

// The video button pays 10 diamonds for each completed video while a day waits, closing
// only its own dialog, and leaves the day's reward waiting.
TEST(LoginRewards, TheVideoPaysItsBonusAndClosesOnlyItsOwnDialog) {
  PagesDriver app("achive");
  testsupport::Clock().Advance(std::chrono::hours(24));
  app.App().Step(2);
  ui::View* login = app.TopDialog();
  ASSERT_NE(login, nullptr);
  DialogManager::GetInstance().Show("Prefabs/confirm");  // something else opened above it
  app.App().StepSeconds(0.4);
  const int before = app.Diamonds();
  app.TapIn(*login, "btn_video");  // (under the other dialog's backdrop the tap cannot reach it)
  EXPECT_EQ(app.Diamonds(), before);
  AdSeams::SetVideoHandler([](ADType, AdSeams::VideoDone done) { done(false); });  // closed early
  login->GetComponent<Activity>()->OnClickVideo();
  EXPECT_EQ(app.Diamonds(), before);
  AdSeams::SetVideoHandler(nullptr);  // (without a handler a video completes at once)
  login->GetComponent<Activity>()->OnClickVideo();
  app.App().Step(1);
  EXPECT_EQ(app.Diamonds(), before + Activity::kVideoBonus);
  EXPECT_EQ(app.App().Get().Canvas().FindNamed("activity"), nullptr);
  ASSERT_NE(app.TopDialog(), nullptr);
  EXPECT_EQ(app.TopDialog()->Name(), "confirm");
  EXPECT_EQ(LoginData::GetInstance().GetSignInData()[0], 1);
}

// A level-up while Game 2 runs: OK, or the back key, pays the level's diamonds once and
// lets Game 2 run again.
TEST(LevelUpDialog, OkOrBackPaysTheLevelOnceAndResumesGame2) {
  for (bool byBack : {false, true}) {
    PagesDriver app("achive");
    int interstitialWeight = 0;
    AdSeams::SetInterstitialHandler([&interstitialWeight] { ++interstitialWeight; });
    GM::GetInstance().m_gameId = 2;
    G2BoardGenerator::GetInstance().SetIsPuase(true);
    DialogManager::GetInstance().Show("Prefabs/LevelUp");
    app.App().StepSeconds(0.4);
    ui::View& dialog = *app.TopDialog();
    const int level = GM::GetInstance().lv;
    EXPECT_EQ(app.Text(dialog, "txt_lv_value"), "Level " + std::to_string(level));
    const int reward = Configs::TPlayers.Find(level)->Item;
    EXPECT_EQ(app.Text(dialog, "reward/txt_awards"), "+" + std::to_string(reward));
    if (!byBack) app.Shot("levelup");
    const int before = app.Diamonds();
    if (byBack) {
      app.App().Back();
    } else {
      app.TapIn(dialog, "btn_ok");
    }
    app.App().Step(1);
    EXPECT_EQ(app.Dialogs(), 0u) << byBack;
    EXPECT_EQ(app.Diamonds(), before + reward) << byBack;
    EXPECT_FALSE(G2BoardGenerator::GetInstance().IsPuase()) << byBack;
    EXPECT_EQ(interstitialWeight, 1) << byBack;
    AdSeams::SetInterstitialHandler(nullptr);
  }
}

// The dialog names the level in the player's language, as the menu's header does.
TEST(LevelUpDialog, NamesTheLevelInThePlayersLanguage) {
  const struct {
    int language;
    const char* expected;
  } cases[] = {{Language::kEnglish, "Level 7"}, {Language::kRussian, "Уровень 7"},
               {Language::kChineseSimplified, "等级 7"}, {Language::kPortuguese, "Nível 7"}};
  for (const auto& c : cases) {
    PagesDriver app("achive");
    Language::GetInstance().Set(c.language);
    GM::GetInstance().lv = 7;
    DialogManager::GetInstance().Show("Prefabs/LevelUp");
    app.App().StepSeconds(0.2);
    EXPECT_EQ(app.Text(*app.TopDialog(), "txt_lv_value"), c.expected) << c.language;
  }
}

// Two levels gained before the first dialog is closed (levels 4 and 5 pay 20 and 25): each
// dialog pays the diamonds it showed, whichever level the player holds by then.
TEST(LevelUpDialog, EachOfTwoDialogsPaysTheLevelItShowed) {
  PagesDriver app("achive");
  GM& gm = GM::GetInstance();
  const int first = 4, second = 5;
  ASSERT_NE(Configs::TPlayers.Find(first)->Item, Configs::TPlayers.Find(second)->Item);
  gm.lv = first;
  DialogManager::GetInstance().Show("Prefabs/LevelUp");
  app.App().StepSeconds(0.2);
  gm.lv = second;
  DialogManager::GetInstance().Show("Prefabs/LevelUp");
  app.App().StepSeconds(0.2);
  for (int level : {second, first}) {
    ui::View& dialog = *app.TopDialog();
    const int reward = Configs::TPlayers.Find(level)->Item;
    EXPECT_EQ(app.Text(dialog, "txt_lv_value"), "Level " + std::to_string(level));
    EXPECT_EQ(app.Text(dialog, "reward/txt_awards"), "+" + std::to_string(reward));
    const int before = app.Diamonds();
    app.TapIn(dialog, "btn_ok");
    app.App().Step(1);
    EXPECT_EQ(app.Diamonds(), before + reward) << "the dialog of level " << level;
  }
  EXPECT_EQ(app.Dialogs(), 0u);
}

}  // namespace
