// The continue offer, the result screen and the tip dialog on a test canvas.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GlobalEventHandle.h"
#include "game1/Finish.h"
#include "game1/G1Analytics.h"
#include "game1/G1Dialog.h"
#include "game1/G1UIManager.h"
#include "game2/G2BoardGenerator.h"
#include "platform/Settings.h"
#include "shell/ToastManager.h"
#include "G1ViewFixture.h"

namespace g1view {
namespace {

// Exercises the continue offer, the result screen and the tip as dialogs on the DialogManager,
// without building the Game 1 scene. The helpers instantiate a template, take its component, and
// hand the view over to the manager. Tests then tap a button or call its handler and check the top
// dialog, the GM counters and the model. Since SetBoard needs a running controller, tests here
// write the lives straight into the model.
class G1ScreensTest : public G1ViewTest {
 protected:
  void SetUp() override {
    // The base set-up comes first: it registers the views and initialises the GM that the steps
    // below rely on.
    G1ViewTest::SetUp();
    AttachModalLayer(Root());
    // The name arrives as a string_view, so it is copied into a string to outlive the call.
    G1Analytics::SetReceiver([this](std::string_view name) { events.emplace_back(name); });
    Model().StartNewGame();
    Frames(1);
  }
  // Opens a screen the way the game does.
  template <typename T>
  T& Open(const char* path) {
    std::unique_ptr<ui::View> view = ui::Template::Instantiate(path);
    // The component is fetched before the view is moved into the manager; afterwards this
    // reference is the test's way to reach it, and it is good only while the dialog exists.
    T& screen = *view->GetComponent<T>();
    DialogManager::GetInstance().show(std::move(view), true);
    return screen;
  }
  Finish& OpenFinish(int gameId = 1, int number = 9) {
    std::unique_ptr<ui::View> view = ui::Template::Instantiate("Prefabs/finish");
    Finish& finish = *view->GetComponent<Finish>();
    // Load runs before show, so the game and its number are already set when the dialog appears.
    finish.Load(gameId, number);
    DialogManager::GetInstance().show(std::move(view), true);
    Frames(1);
    return finish;
  }
  void TapIn(const std::string& path) {
    ui::View* view = DialogManager::Instance()->Top()->Find(path);
    ASSERT_NE(view, nullptr) << path;
    // Goes through the canvas at the button's position, unlike the tests that call an OnClick
    // method directly.
    Tap(view->Position());
  }
  int ToastCount() { return ToastManager::Instance() ? static_cast<int>(ToastManager::Instance()->ToastList.size()) : 0; }

  std::vector<std::string> events;
};

TEST_F(G1ScreensTest, TheOfferClearsTheSavedGameAndShowsTheHighestNumberOfItsGame) {
  GM& gm = GM::GetInstance();
  // Stores a score first, so that the zero read after opening shows that the offer cleared it.
  gm.SaveScore(1, 340);
  Finish& finish = OpenFinish(1, 12);
  EXPECT_EQ(gm.GetSavedGameID(), 0);
  EXPECT_EQ(gm.GetScore(1), 0);
  EXPECT_TRUE(finish.m_g00101->Owner().ActiveSelf());
  EXPECT_EQ(finish.m_g00101->txt_number->value, "12");
  EXPECT_FALSE(finish.m_g00201->ActiveSelf());
  EXPECT_FALSE(finish.m_btn_coins->ActiveSelf()) << "the view offers the continue button";
  EXPECT_TRUE(finish.m_btn_continue->ActiveSelf());
  EXPECT_FLOAT_EQ(finish.m_btn_no->Scale().x, 0.0f);
  Seconds(2.3);
  EXPECT_NEAR(finish.m_btn_no->Scale().x, 1.0f, 1e-3);
  Seconds(2.7);
  // 2.3 s and 2.7 s make 5 s, half of the bar's 10 s; the tolerance of 0.02 allows for 0.2 s, or
  // 12 frames.
  EXPECT_NEAR(finish.m_progress->fillAmount, 0.5f, 0.02f) << "the bar empties linearly over 10 s";
}

TEST_F(G1ScreensTest, ForGameTwoTheOfferShowsItsNumberAndContinuesGameTwo) {
  int refreshed = 0;
  G2BoardGenerator::GetInstance().DoVedioRefresh += Callback<>(this, [&refreshed] { ++refreshed; });
  Finish& finish = OpenFinish(2, 64);
  EXPECT_FALSE(finish.m_g00101->Owner().ActiveSelf());
  EXPECT_TRUE(finish.m_g00201->ActiveSelf());
  EXPECT_EQ(finish.m_g00201->Find("txt_number")->GetText()->value, "64");
  Seconds(0.5);
  TapIn("btn_continue");
  EXPECT_EQ(GM::GetInstance().GetSavedGameID(), 2);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(TopDialog(), "");
}

TEST_F(G1ScreensTest, TheContinueButtonCountsContinuesUpToThreeAndSendsItsEvent) {
  GM& gm = GM::GetInstance();
  for (int expected : {1, 2, 3}) {
    // The lives are emptied in every round, so the five ones below can only come from the
    // continue.
    Model().bloodList = {0, 0, 0, 0, 0};
    OpenFinish();
    TapIn("btn_continue");
    EXPECT_EQ(gm.DieThree(), expected);
    EXPECT_EQ(TopDialog(), "");
    EXPECT_EQ(Model().BloodList(), (Game1DataLoader::BloodSlots{1, 1, 1, 1, 1}));
    EXPECT_EQ(gm.GetSavedGameID(), 1);
  }
  EXPECT_EQ(std::ranges::count(events, "enter-resurrection"), 3);
  // The fourth offer goes straight to the result screen.
  OpenFinish();
  // The offer has to open first and then give way, so the result screen is looked for a few frames
  // later.
  Frames(2);
  EXPECT_EQ(TopDialog(), "G00102");
  EXPECT_EQ(std::ranges::count(events, "end-game"), 1);
}

TEST_F(G1ScreensTest, TheCoinsButtonNeedsOneHundredDiamonds) {
  GM& gm = GM::GetInstance();
  Finish& finish = OpenFinish();
  finish.OnClickCoin();
  EXPECT_EQ(TopDialog(), "finish") << "refused: the offer stays";
  EXPECT_EQ(ToastCount(), 1);
  gm.AddDiamond(150, false);
  Model().bloodList = {0, 0, 0, 0, 0};
  finish.OnClickCoin();
  // The continue costs 100 of the 150 diamonds.
  EXPECT_EQ(gm.diamond, 50);
  EXPECT_EQ(TopDialog(), "");
  EXPECT_EQ(Model().BloodList()[4], 1);
  EXPECT_EQ(gm.DieThree(), 0) << "a bought continue is not counted";
}

TEST_F(G1ScreensTest, TheResultScreenFormatsItsNumbersAndPricesTheContinue) {
  GM& gm = GM::GetInstance();
  for (int bought : {0, 1, 2}) {
    gm.SetConsumeCount(bought);
    // A count other than zero, so that the reset by the result screen can be seen.
    Model().SetFinishCount(5);
    G1UIManager& result = Open<G1UIManager>("Prefabs/G00102");
    // 999 and 1000 lie on either side of the first thousands separator.
    result.Load(999, 1000);
    Frames(1);
    EXPECT_EQ(result.m_txt_score_value->value, "999");
    EXPECT_EQ(result.m_txt_record_value->value, "1,000");
    // The price doubles with each bought continue: 100, 200, then 400.
    EXPECT_EQ(result.m_needGEM, 100 << bought);
    EXPECT_EQ(result.m_txt_needGEM->value, std::to_string(100 << bought));
    EXPECT_EQ(Model().FinishCount(), 0);
    EXPECT_EQ(gm.GetSavedGameID(), 0);
    EXPECT_NE(result.PauseDialog(), nullptr) << "the screen keeps a pause component for play again";
    DialogManager::Instance()->Close();
    Frames(1);
  }
  // The recorded effects pile up over the loop, so three openings must give exactly three.
  EXPECT_EQ(Count("victory"), 3);
}

TEST_F(G1ScreensTest, HomeClearsTheGameAndAsksForTheMainPage) {
  std::vector<std::string> pages;
  GlobalEventHandle::add_OnClickPageButtonHandle(
      Callback<const std::string&, int>(this, [&pages](const std::string& name, int) { pages.push_back(name); }));
  GM& gm = GM::GetInstance();
  // The counter and the score start above zero, so the zeros checked after going home prove that
  // both were cleared.
  gm.SetConsumeCount(2);
  Model().SetScore(500);
  G1UIManager& result = Open<G1UIManager>("Prefabs/G00102");
  Frames(1);
  result.OnClickHome();
  EXPECT_EQ(Model().Score(), 0);
  EXPECT_EQ(gm.ConsumeCount(), 0);
  EXPECT_EQ(pages, std::vector<std::string>{"main"});
  EXPECT_EQ(TopDialog(), "");
}

TEST_F(G1ScreensTest, PlayAgainStartsANewGameAtLevelOne) {
  GM& gm = GM::GetInstance();
  gm.AddExp(100000);
  // Without a raised level, the later check for level 1 would pass even if nothing had been reset.
  ASSERT_GT(gm.lv, 1);
  gm.SetDieThree(3);
  gm.SetConsumeCount(1);
  Model().bloodList = {0, 0, 0, 0, 0};
  G1UIManager& result = Open<G1UIManager>("Prefabs/G00102");
  Frames(1);
  result.OnClickAgain();
  Frames(1);
  EXPECT_EQ(TopDialog(), "");
  EXPECT_EQ(gm.lv, 1);
  EXPECT_EQ(gm.exp, 11);
  EXPECT_EQ(gm.DieThree(), 0);
  EXPECT_EQ(gm.ConsumeCount(), 0);
  EXPECT_EQ(Model().BloodList()[0], 1) << "a new game with its lives";
  EXPECT_EQ(gm.GetSavedGameID(), 1);
}

// Share opens the store page of the settings when it is a real address, never a placeholder.
TEST_F(G1ScreensTest, ShareOpensTheStorePageOfTheSettingsWhenItIsReal) {
  const std::pair<const char*, bool> cases[] = {{"https://play.numbrook.app/store/numbrook", true},
                                                {"https://example.invalid/app", false}};
  for (const auto& [address, opens] : cases) {
    platform::Settings::Set(nlohmann::json{{"store", {{"url", address}}}});
    std::string opened;
    // The handler is static and captures a local of this round, so it is set back to null before
    // that string goes out of scope.
    G1UIManager::OpenUrlHandle = [&opened](const std::string& url) { opened = url; };
    G1UIManager& result = Open<G1UIManager>("Prefabs/G00102");
    Frames(1);
    result.OnClickShare();
    G1UIManager::OpenUrlHandle = nullptr;
    // For the placeholder the handler must not deliver an address, so the string stays empty.
    EXPECT_EQ(opened, opens ? address : "") << address;
    EXPECT_EQ(TopDialog(), "G00102");
    DialogManager::GetInstance().Close();
    Frames(1);
  }
}

TEST_F(G1ScreensTest, TheTipRunsItsActionAndClosesEitherWay) {
  for (bool ads : {true, false}) {
    int first = 0, second = 0;
    G1Dialog& tip = Open<G1Dialog>("Prefabs/G00106");
    // The handlers are attached after show, and count into locals that last for this round only;
    // the dialog is closed before they end.
    tip.OnClickAdsHandle = [&first] { ++first; };
    tip.OnClickCloseHandle = [&second] { ++second; };
    Frames(1);
    if (ads) tip.OnClickADS(); else tip.OnClickClose();
    EXPECT_EQ(first, ads ? 1 : 0);
    EXPECT_EQ(second, ads ? 0 : 1);
    EXPECT_EQ(TopDialog(), "");
    Frames(1);
  }
}

}  // namespace
}  // namespace g1view
