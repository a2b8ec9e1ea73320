// The tween engine's contract: exact timing in 1/60 s frames, loops, eases, kill by
// target and the silence after a target is destroyed.
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Canvas.h"

namespace {

using ui::Ease;
using ui::LoopType;
using ui::Vec2;
using uitest::CanvasTest;

// Runs tweens and sequences frame by frame at 1/60 s and checks values, callback frames and what
// happens when they are killed or their target is destroyed. Tweens are created on views such as
// box, optionally placed in a sequence, and advance when Frames ticks the canvas. Linear easing is
// used where a test needs a value halfway that is easy to work out. At logs a label with the frame
// on which it fires.
class UiTween : public CanvasTest {
 protected:
  ui::View& box = Box(Root(), "box", {0, 0});

  auto At(std::string what) {
    return [this, what] { journal.Add(what + "@" + std::to_string(Frame())); };
  }
};

TEST_F(UiTween, SequenceFiresAppendInsertJoinIntervalAndCallbacksOnTheirFrames) {
  ui::View& other = Box(Root(), "other", {0, 0});
  // Append and AppendInterval build a line of 0.2 + 0.3 = 0.5 s. Insert puts the scale at 0.1 s
  // without moving that end, and Join starts its tween together with the scale, so it ends at 0.4
  // s, frame 24.
  ui::Sequence& seq = ui::NewSequence(&box);
  seq.Append(box.DOLocalMoveX(100, 0.2f).SetEase(Ease::Linear).OnStart(At("move-start")).OnComplete(At("move-end")))
      .AppendCallback(At("after-move"))
      .AppendInterval(0.3f)
      .AppendCallback(At("after-interval"))
      .Insert(0.1f, box.DOScale(2.0f, 0.1f).SetEase(Ease::Linear).OnStart(At("scale-start")))
      .Join(other.DOLocalMoveY(60, 0.3f).SetEase(Ease::Linear).OnComplete(At("joined-end")))
      .InsertCallback(0.25f, At("inserted"))
      .OnComplete(At("sequence-end"));

  Frames(6);  // 0.1 s
  EXPECT_FLOAT_EQ(box.LocalPosition().x, 50);
  // The scale tween starts on this very frame but has no time behind it yet, so the value is still
  // 1.
  EXPECT_FLOAT_EQ(box.Scale().x, 1);
  Frames(6);  // 0.2 s
  EXPECT_FLOAT_EQ(box.LocalPosition().x, 100);
  EXPECT_FLOAT_EQ(box.Scale().x, 2);
  // The joined move began at 0.1 s and has done a third of its 0.3 s: 60 / 3 = 20.
  EXPECT_FLOAT_EQ(other.LocalPosition().y, 20);
  Frames(30);

  // On shared frames the order matters too: move-end comes before after-move on frame 12, and the
  // last callback before the sequence's own completion on frame 30.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"move-start@1", "scale-start@6", "move-end@12", "after-move@12",
                                                      "inserted@15", "joined-end@24", "after-interval@30",
                                                      "sequence-end@30"}));
  EXPECT_FALSE(box.IsTweening());
}

TEST_F(UiTween, PlacedTweensReadTheirStartValuesWhenTheirTurnComes) {
  // A pop-up: up to 1.2 in 0.2 s, then back to 1 in 0.1 s from wherever the first left it.
  box.SetScale(0.5f);
  ui::NewSequence(&box)
      .Append(box.DOScale(1.2f, 0.2f).SetEase(Ease::Linear))
      .Append(box.DOScale(1.0f, 0.1f).SetEase(Ease::Linear))
      .AppendInterval(0.3f)
      .Append(box.DOLocalMoveY(30, 1.0f).SetRelative().SetEase(Ease::OutBack));
  // Set after the sequence was built, so the later rise must start from 10 and not from 0.
  box.SetLocalPosition({0, 10});
  Frames(15);  // 0.25 s
  // Halfway from 1.2 to 1 is 1.1. Had the second tween read its start when it was made, it would
  // run from 0.5 and show 0.75 here.
  EXPECT_NEAR(box.Scale().x, 1.1f, 1e-5);
  Frames(21);  // 0.6 s: the rise begins
  EXPECT_FLOAT_EQ(box.LocalPosition().y, 10);
  Frames(60);
  // The move is relative: 10 at its start plus 30.
  EXPECT_FLOAT_EQ(box.LocalPosition().y, 40);
}

TEST_F(UiTween, YoyoLoopsGoAndComeBackAndCompleteOnce) {
  box.SetScale(1.0f);
  int completions = 0;
  box.DOScale(1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo).OnComplete([&] { ++completions; });
  // Each pass takes 30 frames, so odd passes end at 1.1 and even ones at 1. Four passes last 120
  // frames.
  const std::vector<std::pair<int, float>> expected{{15, 1.05f}, {30, 1.1f}, {45, 1.05f}, {60, 1.0f}, {90, 1.1f}};
  int done = 0;
  for (const auto& [frame, scale] : expected) {
    Frames(frame - done);
    done = frame;
    EXPECT_NEAR(box.Scale().x, scale, 1e-5) << "frame " << frame;
  }
  // Reaches frame 119, one short of the end, to show that completion is not early.
  Frames(29);
  EXPECT_EQ(completions, 0);
  Frames(1);  // 2 s
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(box.Scale().x, 1.0f);
  Frames(60);
  EXPECT_EQ(completions, 1);
}

TEST_F(UiTween, EndlessLoopsNeverComplete) {
  bool completed = false;
  box.DOLocalMoveX(10, 0.5f).SetEase(Ease::Linear).SetLoops(ui::kEndless).OnComplete([&] { completed = true; });
  Frames(45);  // 0.75 s: half way through the second pass
  // The second pass starts again from 0, so a quarter of a second into it gives 5.
  EXPECT_NEAR(box.LocalPosition().x, 5, 1e-4);
  Frames(6000);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(box.IsTweening());
}

TEST_F(UiTween, EndlessRestartingSequenceOfRelativeMovesDoesNotDrift) {
  // A pointing finger: down 10 in 0.5 s, back up 10 in 0.3 s, forever.
  box.SetLocalPosition({5, 100});
  ui::NewSequence(&box)
      .Append(box.DOLocalMove({0, -10}, 0.5f).SetRelative())
      .Append(box.DOLocalMove({0, 10}, 0.3f).SetRelative())
      .SetLoops(ui::kEndless);
  Frames(30);
  EXPECT_NEAR(box.LocalPosition().y, 90, 1e-4);
  // One loop is 0.8 s or 48 frames; this stops exactly on the boundary of the tenth. If the
  // relative start were read again on each loop, small errors could add up.
  Frames(48 * 10 - 30);  // ten whole loops of 0.8 s
  EXPECT_NEAR(box.LocalPosition().y, 100, 1e-3);
  Frames(30);
  EXPECT_NEAR(box.LocalPosition().y, 90, 1e-3);
  EXPECT_FLOAT_EQ(box.LocalPosition().x, 5);
}

TEST_F(UiTween, YoyoSequencePlaysBackwards) {
  box.SetAlpha(0.3f);
  int passes = 0;
  ui::NewSequence(&box)
      .Append(box.DOFade(1.0f, 1.0f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++passes; })
      .SetLoops(4, LoopType::Yoyo);
  Frames(60);
  EXPECT_NEAR(box.Alpha(), 1.0f, 1e-5);
  Frames(30);
  EXPECT_NEAR(box.Alpha(), 0.65f, 1e-5);
  Frames(150);
  EXPECT_NEAR(box.Alpha(), 0.3f, 1e-5);
  // Four passes hold two forward ones; the callback stays silent on the way back.
  EXPECT_EQ(passes, 2);  // at the end of each forward pass
}

struct EaseCase {
  Ease ease;
  // Expected value at half time. It may leave the range 0 to 1, as the back eases overshoot:
  // OutBack mirrors InBack, 1 - (-0.0876975) = 1.0876975.
  double half;
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << ui::EaseName(c.ease); }

class UiEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(UiEase, ValuesAtZeroHalfAndOne) {
  const EaseCase c = GetParam();
  // The ends are compared far more tightly than the middle, since a tween must start and land on
  // its exact values.
  EXPECT_DOUBLE_EQ(ui::Evaluate(c.ease, ui::Progress(0)).value, 0.0);
  EXPECT_NEAR(ui::Evaluate(c.ease, ui::Progress(0.5)).value, c.half, 1e-6);
  EXPECT_DOUBLE_EQ(ui::Evaluate(c.ease, ui::Progress(1)).value, 1.0);
  EXPECT_EQ(ui::EaseFromName(ui::EaseName(c.ease)), c.ease);
}

INSTANTIATE_TEST_SUITE_P(Named, UiEase,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5}, EaseCase{Ease::InBack, -0.0876975},
                                           EaseCase{Ease::OutBack, 1.0876975}, EaseCase{Ease::InOutBack, 0.5},
                                           EaseCase{Ease::OutBounce, 0.765625}, EaseCase{Ease::OutQuad, 0.75}));

TEST(UiEaseNames, TemplateSpellingsAndUnknownNames) {
  // Hyphens and the case of the first letter make no difference; an unknown name gives an empty
  // optional rather than a default ease.
  EXPECT_EQ(ui::EaseFromName("out-back"), Ease::OutBack);
  EXPECT_EQ(ui::EaseFromName("inOutBack"), Ease::InOutBack);
  EXPECT_EQ(ui::EaseFromName("OutBounce"), Ease::OutBounce);
  EXPECT_EQ(ui::EaseFromName("wobbly"), std::nullopt);
}

TEST_F(UiTween, TheDefaultEaseIsOutQuad) {
  box.DOLocalMoveX(100, 1.0f);
  Frames(30);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(box.LocalPosition().x, 75, 1e-3);
}

TEST_F(UiTween, KillByTargetWithAndWithoutCompletion) {
  ui::View& other = Box(Root(), "other", {0, 0});
  int boxDone = 0;
  int otherDone = 0;
  box.DOLocalMoveX(100, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++boxDone; });
  box.DOScale(3.0f, 1.0f).SetEase(Ease::Linear);
  other.DOLocalMoveX(100, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++otherDone; });
  Frames(30);

  // Returns the number of tweens killed. Passing true first jumps both to their end values and
  // runs OnComplete.
  EXPECT_EQ(box.DOKill(true), 2);
  EXPECT_FLOAT_EQ(box.LocalPosition().x, 100);
  EXPECT_FLOAT_EQ(box.Scale().x, 3);
  EXPECT_EQ(boxDone, 1);

  // Without completion the view stays where it was, halfway at 50, and OnComplete never runs.
  EXPECT_EQ(other.DOKill(), 1);
  Frames(60);
  EXPECT_FLOAT_EQ(other.LocalPosition().x, 50);
  EXPECT_EQ(otherDone, 0);
  EXPECT_EQ(boxDone, 1);
  EXPECT_EQ(canvas.GetTweens().Count(), 0u);
}

TEST_F(UiTween, KillingAnEndlessTweenWithCompletionEndsItsCurrentPass) {
  int done = 0;
  box.DOScale(2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(ui::kEndless).OnComplete([&] { ++done; });
  Frames(75);
  // Frame 75 is a quarter into the second pass. Completing jumps to the end of that pass and fires
  // OnComplete, which an endless tween does not reach by itself.
  box.DOKill(true);
  EXPECT_FLOAT_EQ(box.Scale().x, 2.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(UiTween, KillingASequenceByItsTargetSilencesItsCallbacks) {
  int calls = 0;
  ui::View& piece = Box(Root(), "piece", {0, 0});
  ui::NewSequence(&box).Append(piece.DOLocalMoveX(10, 0.5f)).AppendCallback([&] { ++calls; });
  // The callback is due at 0.5 s, frame 30, so it is still ahead when the sequence is killed.
  Frames(10);
  EXPECT_EQ(piece.DOKill(), 0);  // the placed tween belongs to the sequence
  EXPECT_EQ(box.DOKill(), 1);
  Frames(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(UiTween, ADestroyedTargetStopsItsTweensSilently) {
  int updates = 0;
  bool completed = false;
  box.DOLocalMoveX(100, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { completed = true; });
  Frames(10);
  box.Destroy();
  EXPECT_EQ(updates, 10);
  Frames(100);
  EXPECT_EQ(updates, 10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Root().Find("box"), nullptr);
}

TEST_F(UiTween, DestroyDuringAFrameStopsTheTweenInThatFrame) {
  bool completed = false;
  box.DOLocalMoveX(100, 0.5f).OnComplete([&] { completed = true; });
  // Timers run before tweens in a frame: destroying at 0.5 s means the move never ends.
  box.Invoke(0.5f, [&] { box.Destroy(); });
  // Timer and move are both due on frame 30; the extra frame would catch a completion that came
  // late.
  Frames(31);
  EXPECT_FALSE(completed);
}

TEST_F(UiTween, ASequenceOutlivesATweenWhoseTargetIsDestroyed) {
  ui::View& holder = Root().AddChild("holder");
  ui::View& doomed = Box(Root(), "doomed", {0, 0});
  bool ended = false;
  ui::NewSequence(&holder)
      .Append(doomed.DOLocalMoveX(100, 1.0f))
      .AppendCallback([&] { ended = true; });
  // The sequence is tied to holder, so losing doomed does not end it. Its callback is due on frame
  // 60, within the 70 frames run.
  Frames(10);
  doomed.Destroy();
  Frames(60);
  EXPECT_TRUE(ended);
}

TEST_F(UiTween, ALoopingSequenceNeverRewindsADestroyedTarget) {
  ui::View& doomed = Box(Root(), "doomed", {0, 0});
  int loops = 0;
  ui::NewSequence(&box)
      .Append(doomed.DOLocalMoveX(10, 0.1f))
      .Append(box.DOLocalMoveX(10, 0.1f))
      .AppendCallback([&] { ++loops; })
      .SetLoops(ui::kEndless);
  // One loop is 12 frames. At frame 9 the move of doomed is over and box is moving, so the next
  // restart is the first moment that could touch the destroyed view.
  Frames(9);
  doomed.Destroy();
  Frames(60);  // the address sanitizer would see a write to the freed view
  // 69 frames hold five whole loops of 12, so the dead tween still takes up its time.
  EXPECT_EQ(loops, 5);
}

TEST_F(UiTween, ATweenMadeDuringAStepFirstMovesInTheNextFrame) {
  box.DOLocalMoveX(10, 0.1f).OnComplete([&] { box.DOLocalMoveY(50, 0).OnComplete(At("jumped")); });
  // The move completes on frame 6 and its callback adds a tween of zero length. That one waits for
  // frame 7 although it needs no time.
  Frames(6);
  EXPECT_FLOAT_EQ(box.LocalPosition().y, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(box.LocalPosition().y, 50);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"jumped@7"});
}

TEST_F(UiTween, DelayedStartReadsTheValueOfThatMoment) {
  box.DOLocalMoveX(100, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(At("start"));
  Frames(10);
  box.SetLocalPosition({40, 0});
  Frames(20);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"start@30"});
  EXPECT_FLOAT_EQ(box.LocalPosition().x, 40);
  Frames(15);
  // Halfway from 40 to 100. A start read when the tween was made would give 50.
  EXPECT_NEAR(box.LocalPosition().x, 70, 1e-4);
}

TEST_F(UiTween, RelativeRotationFadeFillAndGetterSetterTweens) {
  box.SetRotation(30);
  ui::Image& image = *box.GetImage();
  ui::Text& text = box.AddText();
  float volume = 0;
  box.DORotate(-50, 0.2f).SetRelative();
  image.DOFade(0, 0.8f);
  image.DOFillAmount(0.25f, 0.5f);
  text.DOColor(ui::Color{1, 0, 0, 1}, 0.5f);
  // Works on a plain variable through a getter and a setter instead of a view property.
  ui::To([&] { return volume; }, [&](float v) { volume = v; }, 10.0f, 1.0f);
  Frames(60);
  EXPECT_FLOAT_EQ(box.Rotation(), -20);
  EXPECT_FLOAT_EQ(image.color.a, 0);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
  EXPECT_EQ(text.color, (ui::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(volume, 10);
}

TEST_F(UiTween, JumpArcsOverTheLineAndLandsOnTheTarget) {
  box.SetPosition({0, 0});
  box.DOJump({100, 0}, 40, 1, 1.0f).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(box.Position().x, 50, 1e-3);
  // At half time the single jump is at its top: the straight line gives y = 0 and the arc adds the
  // full 40.
  EXPECT_NEAR(box.Position().y, 40, 1e-3);
  Frames(30);
  EXPECT_EQ(box.Position(), (Vec2{100, 0}));
}

TEST_F(UiTween, ShakeStaysWithinItsStrengthAndComesBack) {
  box.SetLocalPosition({10, 20});
  box.DOShakePosition(0.5f, 8, 20, 90, true).SetLoops(3);
  float farthest = 0;
  // Three loops of 0.5 s make 90 frames; this covers all but the last, recording the largest
  // distance from the start.
  for (int i = 0; i < 89; ++i) {
    Frames(1);
    farthest = std::max(farthest, (box.LocalPosition() - Vec2{10, 20}).Length());
  }
  // Rules out a shake that never moves, which would pass the upper limit below.
  EXPECT_GT(farthest, 1.0f);
  EXPECT_LE(farthest, 8.0f + 1e-4f);
  Frames(1);
  EXPECT_EQ(box.LocalPosition(), (Vec2{10, 20}));
}

}  // namespace
