// The dialogs in the whole app, as a player meets them on the showcase screen: the back
// key over two dialogs, stacked toasts, confirmation layouts, the language choice and
// the pause dialog's draws.
#include <gtest/gtest.h>

#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/Language.h"
#include "core/views/LanguageComponent.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/View.h"
#include "shell/Confirm.h"
#include "shell/DialogManager.h"
#include "shell/Pause.h"
#include "shell/SettingLanguage.h"
#include "shell/Toast.h"
#include "shell/ToastManager.h"
#include "shell/Utils.h"
#include "support/AppDriver.h"

namespace {

AppOptions Showcase() {
  AppOptions options;
  options.scene = "showcase";
  return options;
}

class ShowcaseDialogs : public ::testing::Test {
 protected:
  ShowcaseDialogs() : app(Showcase()) { app.Step(2); }

  DialogManager& Dialogs() { return *DialogManager::Instance(); }
  ui::View* Top() { return Dialogs().Top(); }
  // Taps a showcase tile and lets the dialog settle.
  void Open(const char* tile) {
    app.TapView(std::string("DialogButtons/") + tile);
    app.StepSeconds(0.35);
  }
  // Taps a view of the top dialog.
  void TapInTop(const char* path) {
    ui::View* view = Top() ? Top()->Find(path) : nullptr;
    ASSERT_NE(view, nullptr) << path;
    app.Tap(view->Position());
    app.Step(1);
  }
  bool Shown(const char* path) {
    ui::View* view = Top() ? Top()->Find(path) : nullptr;
    return view && view->ActiveInHierarchy();
  }

  AppDriver app;
};

TEST_F(ShowcaseDialogs, TheBackKeyClosesTheUpperOfTwoDialogsThenTheLowerThenAsksToQuit) {
  Open("Btn_Setting");
  TapInTop("btn_language");
  app.StepSeconds(0.35);
  ASSERT_EQ(Dialogs().Count(), 2u);
  EXPECT_NE(Top()->GetComponent<SettingLanguage>(), nullptr);

  app.Back();
  app.Step(1);
  ASSERT_EQ(Dialogs().Count(), 1u);
  EXPECT_NE(Top()->Find("row_music"), nullptr) << "the settings are left";
  app.Back();
  app.Step(1);
  EXPECT_FALSE(Dialogs().IsShow());

  app.Back();  // no dialog: the screen's own action, the quit question
  app.StepSeconds(0.35);
  ASSERT_EQ(Dialogs().Count(), 1u);
  EXPECT_TRUE(Shown("btn_ok"));
  EXPECT_TRUE(Shown("btn_cancel"));
  EXPECT_EQ(Top()->GetComponent<Confirm>()->m_txt_content->value, Language::GetText("TXT_NO_50052"));
}

TEST_F(ShowcaseDialogs, ABackIgnoringTopDialogClosesNothing) {
  Open("Btn_Setting");
  auto blocker = std::make_unique<ui::View>("result");
  blocker->AddImage();
  Dialogs().show(std::move(blocker), true);
  app.StepSeconds(0.35);
  app.Back();
  app.Back();
  app.Step(2);
  EXPECT_EQ(Dialogs().Count(), 2u);
}

TEST_F(ShowcaseDialogs, ConfirmExitingQuitsTheApp) {
  int quits = 0;
  Utils::ExitGameHandle.Add(Callback<>(this, [&quits] { ++quits; }));
  Open("Btn_Quit");
  TapInTop("btn_cancel");
  app.Step(1);
  EXPECT_EQ(quits, 0);
  EXPECT_FALSE(Dialogs().IsShow());
  Open("Btn_Quit");
  TapInTop("btn_ok");
  EXPECT_EQ(quits, 1);
}

// The toast button pressed three times shows its one toast, started over at every press:
// it sits at the first height and is gone two and a half seconds after the last press.
TEST_F(ShowcaseDialogs, ThreeTapsOfTheToastButtonKeepOneToastThatEndsAfterTheLastTap) {
  for (int i = 0; i < 3; ++i) {
    app.TapView("DialogButtons/Btn_Toast");
    app.StepSeconds(0.6);
  }
  ToastManager& toasts = *ToastManager::Instance();
  ASSERT_EQ(toasts.ToastList.size(), 1u);
  const float step = toasts.ToastList.front()->Height() + ToastManager::kGap;
  EXPECT_FLOAT_EQ(step, 90.0f);
  EXPECT_NEAR(toasts.ToastList.front()->Owner().LocalPosition().y, step, 0.01f);
  EXPECT_EQ(toasts.ToastList.front()->text->value, Language::GetText("TXT_NO_74036"));
  EXPECT_EQ(app.Find("ModalLayer/toasts")->ChildCount(), 1u);

  app.StepSeconds(1.75);  // 2.35 s after the last tap: still fading
  EXPECT_EQ(toasts.ToastList.size(), 1u);
  EXPECT_GT(toasts.ToastList.front()->image->color.a, 0.0f);
  app.StepSeconds(0.2);
  EXPECT_TRUE(toasts.ToastList.empty());
  EXPECT_EQ(app.Find("ModalLayer/toasts")->ChildCount(), 0u);
}

TEST_F(ShowcaseDialogs, ToastsLetTapsThrough) {
  app.TapView("DialogButtons/Btn_Toast");
  app.StepSeconds(0.25);
  // A point of the toast over the settings tile.
  const ui::Vec2 point = ToastManager::Instance()->ToastList.front()->Owner().Position() + ui::Vec2{-86, 0};
  ASSERT_TRUE(app.Find("DialogButtons/Btn_Setting")->ContainsWorldPoint(point));
  app.Tap(point);
  app.StepSeconds(0.35);
  ASSERT_TRUE(Dialogs().IsShow());
  EXPECT_NE(Top()->Find("row_music"), nullptr);
}

TEST_F(ShowcaseDialogs, AVideoConfirmationShowsVideoAndCancelAndAnOkOneOnlyConfirm) {
  Open("Btn_Video");
  EXPECT_TRUE(Shown("btn_vedio"));
  EXPECT_TRUE(Shown("btn_cancel"));
  EXPECT_FALSE(Shown("btn_ok"));
  EXPECT_FALSE(Shown("btn_confirm"));
  EXPECT_EQ(Top()->Find("reward/txt_value")->GetText()->value, "50");
  const int before = GM::GetInstance().diamond;
  app.StepSeconds(1.5);  // the rewarded video has loaded
  TapInTop("btn_vedio");
  EXPECT_EQ(GM::GetInstance().diamond, before) << "the video plays first";
  ASSERT_EQ(Top()->Name(), "ADSimulator");
  app.StepSeconds(5.1);
  TapInTop("btn_skip");
  EXPECT_EQ(GM::GetInstance().diamond, before + 50);
  EXPECT_FALSE(Dialogs().IsShow());

  Open("Btn_Confirm");
  EXPECT_TRUE(Shown("btn_confirm"));
  EXPECT_FALSE(Shown("btn_cancel"));
  EXPECT_FALSE(Shown("btn_ok"));
  EXPECT_FALSE(Shown("btn_vedio"));
  TapInTop("btn_confirm");
  EXPECT_EQ(GM::GetInstance().diamond, before + 50) << "the plain confirmation grants nothing";
  EXPECT_FALSE(Dialogs().IsShow());
}

// Every localised text on the canvas shows its key in the current language.
void ExpectEveryTextIn(ui::View& root, const std::string& expectedOfKey(const TLanguage&)) {
  int checked = 0;
  for (LanguageComponent* text : root.GetComponentsInChildren<LanguageComponent>()) {
    const TLanguage* row = Configs::TLanguages.Find(text->m_id);
    ASSERT_NE(row, nullptr) << text->m_id;
    EXPECT_EQ(text->m_text->value, expectedOfKey(*row) + text->m_suffix) << text->m_id;
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST_F(ShowcaseDialogs, ChoosingPortugueseSwitchesEveryVisibleTextAndReopeningShowsToggleFour) {
  Open("Btn_Setting");
  TapInTop("btn_language");
  app.StepSeconds(0.35);
  ExpectEveryTextIn(app.Get().Canvas().Root(), [](const TLanguage& row) -> const std::string& { return row.L_EN; });
  TapInTop("toggles/lang4");
  EXPECT_EQ(Language::GetInstance().Id(), Language::kPortuguese);
  EXPECT_EQ(app.Get().Store().GetInt(Constant::LOCAL_LANUAGE_ID, 0), Language::kPortuguese);
  ExpectEveryTextIn(app.Get().Canvas().Root(), [](const TLanguage& row) -> const std::string& { return row.L_PT; });
  EXPECT_EQ(app.TextOf("DialogButtons/Btn_Pause/label"), "Pausa");

  TapInTop("btn_close");
  app.Step(2);
  TapInTop("btn_language");
  app.StepSeconds(0.35);
  const SettingLanguage& dialog = *Top()->GetComponent<SettingLanguage>();
  for (size_t i = 0; i < dialog.m_toggles.size(); ++i) EXPECT_EQ(dialog.m_toggles[i]->IsOn(), i == 4) << i;
  EXPECT_TRUE(Shown("toggles/lang4/check"));
  EXPECT_FALSE(Shown("toggles/lang0/check"));
}

// The pause dialog's buttons with the profile's draws made predictable: the same seed in a twin.
class PauseDraws : public ShowcaseDialogs {
 protected:
  static constexpr uint64_t kDrawSeed = 4242;
  PauseDraws() : twin(kDrawSeed) { GM::GetInstance().m_random = platform::Random(kDrawSeed); }
  bool NextDrawPasses() { return twin.Range(1, 100) >= 50; }
  size_t ToastCount() { return ToastManager::Instance()->ToastList.size(); }
  platform::Random twin;
};

TEST_F(PauseDraws, ContinueClosesInEveryCaseAndResumesOnlyOnADrawOfFiftyOrMore) {
  int resumed = 0, expected = 0, kept = 0;
  for (int round = 0; round < 8; ++round) {
    Open("Btn_Pause");
    ASSERT_NE(Top()->GetComponent<Pause>(), nullptr);
    const size_t toastsBefore = ToastCount();
    const bool passes = NextDrawPasses();
    TapInTop("btn_continue");
    EXPECT_FALSE(Dialogs().IsShow()) << "round " << round;
    const bool ran = ToastCount() > toastsBefore;  // the showcase's continue shows "Game resumed"
    EXPECT_EQ(ran, passes) << "round " << round;
    resumed += ran;
    expected += passes;
    kept += !passes;
    app.StepSeconds(Toast::kHoldSeconds + Toast::kFadeSeconds + 0.1);  // its toast has gone: the next one counts
  }
  EXPECT_EQ(resumed, expected);
  EXPECT_GT(resumed, 0);
  EXPECT_GT(kept, 0) << "the seed gives both outcomes";
}

// The showcase's game has a score, so restart and home ask first; the back key keeps it paused.
TEST_F(PauseDraws, RestartDrawsLikeContinueAndHomeAlwaysRunsAfterAYes) {
  Open("Btn_Pause");
  EXPECT_EQ(Top()->Find("lb_score_value")->GetText()->value, "12,345");
  size_t before = ToastCount();
  TapInTop("btn_refresh");
  app.StepSeconds(0.35);
  ASSERT_NE(Top()->GetComponent<Confirm>(), nullptr) << "restart asks first";
  EXPECT_EQ(Dialogs().Count(), 2u);
  app.Back();
  app.Step(2);
  EXPECT_EQ(Dialogs().Count(), 1u);
  ASSERT_NE(Top()->GetComponent<Pause>(), nullptr) << "the back key keeps the game paused";
  EXPECT_EQ(ToastCount(), before);

  const bool passes = NextDrawPasses();
  TapInTop("btn_refresh");
  app.StepSeconds(0.35);
  TapInTop("btn_ok");
  EXPECT_EQ(ToastCount() > before, passes);
  EXPECT_FALSE(Dialogs().IsShow());

  Open("Btn_Pause");
  before = ToastCount();
  TapInTop("btn_home");
  app.StepSeconds(0.35);
  TapInTop("btn_cancel");
  EXPECT_EQ(ToastCount(), before) << "no keeps the game";
  ASSERT_NE(Top()->GetComponent<Pause>(), nullptr);
  TapInTop("btn_home");
  app.StepSeconds(0.35);
  TapInTop("btn_ok");
  EXPECT_EQ(ToastCount(), before + 1);
  EXPECT_FALSE(Dialogs().IsShow());
}

}  // namespace
