// The dialog stack: backdrops, the pop-in, closing the top dialog, the back key.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/ui/Motion.h"
#include "platform/ui/View.h"
#include "shell/Utils.h"
#include "support/TestSupport.h"

namespace {

using shelltest::ShellTest;

// Steps a hand-driven canvas through the life of dialogs: a test shows views, advances time with
// Frames at 60 frames a second, then reads scales, stack state and tap counts. Closing takes a
// dialog off the stack at once, but tests run one more frame before they expect its view to be
// freed. The back key tests add a page component whose Update hands its action to
// Utils::BackListener, so a key press takes effect only when a frame runs.
class DialogStack : public ShellTest {};

TEST_F(DialogStack, ADialogPopsInOnItsOwnBackdropWithTheSound) {
  ui::View& dialog = Dialogs().show(Card("a"), false);
  ui::View* backdrop = dialog.Parent();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->Parent(), layer->Find("dialogs"));
  EXPECT_EQ(backdrop->Size(), (ui::Vec2{720, 1280}));
  EXPECT_EQ(Count("audio/sound_eff_popup"), 1);
  // Read before any frame has run, so this is the starting scale that show itself sets.
  EXPECT_FLOAT_EQ(dialog.Scale().x, 0.5f);

  Frames(12);  // 0.2 s: the overshoot
  EXPECT_NEAR(dialog.Scale().x, 1.1f, 1e-4);
  Frames(6);  // 0.1 s more: settled
  EXPECT_NEAR(dialog.Scale().x, 1.0f, 1e-4);
  EXPECT_FALSE(dialog.IsTweening());
}

TEST_F(DialogStack, TheHiddenMaskIsMadeAtStartAndIsNoDialog) {
  ASSERT_NE(Dialogs().Mask(), nullptr);
  EXPECT_FALSE(Dialogs().Mask()->ActiveSelf());
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_EQ(Dialogs().Top(), nullptr);
}

TEST_F(DialogStack, CloseTakesTheTopWhicheverDialogAsksAndThenRunsTheCallback) {
  ui::View& lower = Dialogs().show(Card("lower"), false);
  ui::View& upper = Dialogs().show(Card("upper"), true);
  // Handles are taken while the views exist; the plain references dangle once the closed dialog is
  // freed, whereas a handle then yields null.
  const ui::ViewRef lowerRef = lower.Ref(), upperRef = upper.Ref(), upperBackdrop = upper.Parent()->Ref();
  EXPECT_EQ(Dialogs().Count(), 2u);
  EXPECT_TRUE(Dialogs().isIgnoreBack());

  std::vector<std::string> calls;
  Dialogs().Close([&] { calls.push_back(upperRef.Live() ? "upper still open" : "upper closed"); });
  // Checked before any frame runs: the callback is called inside Close, when the upper dialog
  // already counts as not live.
  EXPECT_EQ(calls, std::vector<std::string>{"upper closed"});
  Frames(1);
  EXPECT_EQ(upperRef.Get(), nullptr);
  EXPECT_EQ(upperBackdrop.Get(), nullptr);
  EXPECT_EQ(Dialogs().Top(), lowerRef.Get());
  // The flag follows the dialog now on top: upper was shown with true, lower with false.
  EXPECT_FALSE(Dialogs().isIgnoreBack());

  Dialogs().Close();
  Dialogs().Close([&] { calls.push_back("never"); });  // empty: nothing, not even the callback
  Frames(1);
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DialogStack, ClosingMidAnimationStopsThePopIn) {
  ui::View& dialog = Dialogs().show(Card("a"), false);
  Frames(3);
  Dialogs().Close();
  // The pop-in lasts 18 frames and 3 have run, so 20 more go past the point where it would have
  // ended.
  Frames(20);  // no tween touches the freed view (the sanitizer run would tell)
  EXPECT_FALSE(Dialogs().IsShow());
  (void)dialog;
}

TEST_F(DialogStack, WithReducedMotionADialogIsThereAtOnceWithoutGrowing) {
  ui::View& grown = Dialogs().show(Card("grown"), false);
  EXPECT_LT(grown.Scale().x, 1.0f) << "it grows in";
  EXPECT_TRUE(grown.IsTweening());
  Dialogs().Close();
  Frames(1);
  // Written between two shows on the same layer: the setting takes effect at the next show.
  testsupport::Store().SetInt(ui::Motion::kStoredKey, 1);
  ui::View& still = Dialogs().show(Card("still"), false);
  EXPECT_EQ(still.Scale().x, 1.0f);
  EXPECT_FALSE(still.IsTweening());
}

TEST_F(DialogStack, AViewOfTheSceneMovesUnderTheBackdropKeepingItsLocalLayout) {
  ui::View& panel = Root().AddChild("panel");
  panel.SetLocalPosition({0, 200});
  ui::View& shown = Dialogs().show(panel, false);
  EXPECT_EQ(&shown, &panel);
  EXPECT_EQ(panel.LocalPosition(), (ui::Vec2{0, 200}));
  EXPECT_EQ(Root().Find("panel"), nullptr);
}

TEST_F(DialogStack, TheBackdropSwallowsTapsMeantForTheScreenBehind) {
  int taps = 0;
  ui::View& button = Box(Root(), "behind", {0, -500}, {200, 100});
  button.AddButton().AddListener([&] { ++taps; });
  // This first tap proves the button can be reached, so an unchanged count later is due to the
  // dialog. The point is 500 below the centre, well outside the 400 by 300 card, so the backdrop
  // has to take the tap.
  Tap({0, -500});
  EXPECT_EQ(taps, 1);
  Dialogs().show(Card("a"), false);  // the layer moves over the screen built after it
  Frames(20);
  Tap({0, -500});
  EXPECT_EQ(taps, 1);
}

TEST_F(DialogStack, AScreenWithoutALayerGetsOneOnFirstUse) {
  layer->Destroy();
  Frames(1);
  EXPECT_EQ(DialogManager::Instance(), nullptr);
  // Instance only reports a present manager and may be null; GetInstance builds the layer when
  // there is none.
  DialogManager::GetInstance().show(Card("a"), false);
  EXPECT_NE(Root().Find("ModalLayer"), nullptr);
  EXPECT_TRUE(DialogManager::Instance()->IsShow());
}

TEST_F(DialogStack, ADialogTornDownWithItsScreenLeavesTheStack) {
  ui::View& dialog = Dialogs().show(Card("a"), true);
  // Destroying the backdrop bypasses Close, so the stack has to drop the entry by itself. The
  // dialog was shown with true so that a leftover back-ignoring flag would be noticed.
  dialog.Parent()->Destroy();
  Frames(1);
  EXPECT_FALSE(Dialogs().IsShow());
  EXPECT_FALSE(Dialogs().isIgnoreBack());
}

// The back key as the pages poll it.
class BackKey : public ShellTest {
 protected:
  void PressBack() {
    Pointer().BackKey();
    Frames(1);
  }
  // A page that polls the back key every frame, as the pages do.
  struct Page : ui::Component {
    std::function<void()> action;
    void Update(ui::Seconds) override { Utils::BackListener(Owner(), action); }
  };
  // The action holds the counter by reference, so the counter must outlive every frame in which
  // the page can be updated.
  Page& AddPage(int& returns) {
    Page& page = Root().AddChild("page").AddComponent<Page>();
    page.action = [&returns] { ++returns; };
    return page;
  }
};

TEST_F(BackKey, ClosesTheUpperDialogFirstAndRunsThePageActionOnlyWithNoDialog) {
  int returns = 0;
  AddPage(returns);
  const ui::ViewRef lower = Dialogs().show(Card("lower"), false).Ref();
  const ui::ViewRef upper = Dialogs().show(Card("upper"), false).Ref();
  PressBack();
  // PressBack already ran the frame that polls the key; this extra one lets the closed view be
  // freed before its handle is read.
  Frames(1);
  EXPECT_EQ(upper.Get(), nullptr);
  EXPECT_NE(lower.Get(), nullptr);
  PressBack();
  Frames(1);
  EXPECT_EQ(lower.Get(), nullptr);
  EXPECT_EQ(returns, 0);
  PressBack();
  EXPECT_EQ(returns, 1);
}

TEST_F(BackKey, ABackIgnoringTopDialogKeepsEverythingOpen) {
  int returns = 0;
  AddPage(returns);
  Dialogs().show(Card("lower"), false);
  Dialogs().show(Card("upper"), true);
  // Pressed twice to show that the first press neither closes the top dialog nor clears its flag.
  PressBack();
  PressBack();
  EXPECT_EQ(Dialogs().Count(), 2u);
  EXPECT_EQ(returns, 0);
}

TEST_F(BackKey, AnInactivePageDoesNotListen) {
  int returns = 0;
  Page& page = AddPage(returns);
  page.Owner().SetActive(false);
  Dialogs().show(Card("a"), false);
  PressBack();
  EXPECT_TRUE(Dialogs().IsShow());
  Utils::AndroidBack(nullptr);  // what the page would have done
  Frames(1);
  EXPECT_FALSE(Dialogs().IsShow());
}

TEST_F(BackKey, ExitGameRaisesTheQuitHandle) {
  int quits = 0;
  Utils::ExitGameHandle.Add(Callback<>(this, [&quits] { ++quits; }));
  Utils::ExitGame();
  // No frame runs in between, so the handle is raised within ExitGame itself.
  EXPECT_EQ(quits, 1);
}

}  // namespace
