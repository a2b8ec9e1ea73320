// Delayed calls, routines and ticks: their frames, and their silence once the owner goes.
#include <algorithm>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Routine.h"

namespace {

using uitest::CanvasTest;

// Counts frames of 1/60 s and checks on which of them delayed calls, coroutines and per-frame or
// fixed ticks run. Callbacks made by At write their label and the current frame to the journal, so
// "money@18" means a call that fired on frame 18. Work tied to the owner view must stop when that
// view is destroyed, while unowned timers carry on.
class UiScheduler : public CanvasTest {
 protected:
  ui::View& owner = Root().AddChild("owner");
  ui::Scheduler& Timers() { return canvas.GetScheduler(); }
  auto At(std::string what) {
    // The frame is read when the callback runs, not when it is made.
    return [this, what] { journal.Add(what + "@" + std::to_string(Frame())); };
  }
};

TEST_F(UiScheduler, DelayedCallsFireOnTheFrameTheirTimeIsReachedInDueOrder) {
  owner.Invoke(1.9f, At("menu"));
  owner.Invoke(0.3f, At("money"));
  Timers().Invoke(0.3f, At("unowned"));
  // A zero delay does not run at once but waits for frame 1. The others follow from delay times
  // 60: 0.3 gives 18 and 1.9 gives 114. Calls due together keep the order they were made in.
  owner.Invoke(0, At("next-frame"));
  Frames(200);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"next-frame@1", "money@18", "unowned@18", "menu@114"}));
}

TEST_F(UiScheduler, ACallScheduledInsideAFrameStartsCountingInTheNext) {
  // The outer call fires on frame 30 and the inner one needs 30 more, giving 60. Counting frame 30
  // itself would make it 59.
  owner.Invoke(0.5f, [&] { owner.Invoke(0.5f, At("second")); });
  Frames(60);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"second@60"});
}

TEST_F(UiScheduler, DestroyingTheOwnerMidDelayCallsNothing) {
  ui::View& doomed = Root().AddChild("doomed");
  doomed.Invoke(1.0f, At("late"));
  Timers().InvokeRepeating(doomed, 0.1f, 0.1f, At("tick"));
  Frames(30);
  const size_t ticks = journal.lines.size();
  // Half a second has passed, so the one-second call is still pending and the repeating one has
  // already ticked.
  doomed.Destroy();
  Frames(120);
  EXPECT_EQ(journal.lines.size(), ticks);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "late@60"), 0);
}

TEST_F(UiScheduler, CancelByIdAndByOwner) {
  const ui::TimerId first = Timers().Invoke(owner, 0.2f, At("first"));
  Timers().Invoke(owner, 0.4f, At("second"));
  Timers().Invoke(0.4f, At("free"));
  EXPECT_TRUE(Timers().IsPending(first));
  Timers().Cancel(first);
  EXPECT_FALSE(Timers().IsPending(first));
  Frames(6);
  // At frame 6 the owned call due on frame 24 is still waiting and gets dropped. The unowned call
  // with the same delay is untouched.
  owner.CancelInvokes();
  Frames(60);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"free@24"});
}

// Waits 20 s, then retries every 10 s, three times in all (an advertising retry loop).
ui::Routine Retries(uitest::Journal& journal, const ui::Canvas& canvas, int& alive) {
  // Lives inside the coroutine frame, so the count falls both when the routine finishes and when
  // its frame is destroyed while suspended. The destructor writes through a reference, so the
  // counter must outlive the routine.
  struct Alive {
    int& count;
    explicit Alive(int& c) : count(c) { ++count; }
    ~Alive() { --count; }
  } guard(alive);
  journal.Add("begin@" + std::to_string(canvas.Time().frame));
  co_await ui::Wait(20);
  for (int attempt = 0; attempt < 3; ++attempt) {
    journal.Add("try@" + std::to_string(canvas.Time().frame));
    co_await ui::Wait(10);
  }
}

TEST_F(UiScheduler, RoutinesResumeAfterTheirWaitsAndEndWithTheirOwner) {
  int alive = 0;
  Timers().StartRoutine(owner, Retries(journal, canvas, alive));
  // The routine has already run up to its first wait, before any frame.
  EXPECT_EQ(alive, 1);
  Frames(60 * 45);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"begin@0", "try@1200", "try@1800", "try@2400"}));
  // The wait after the third try ends at frame 3000; 2700 + 600 goes past it.
  Frames(600);
  EXPECT_EQ(alive, 0);  // finished and freed

  ui::View& doomed = Root().AddChild("doomed");
  Timers().StartRoutine(doomed, Retries(journal, canvas, alive));
  Frames(60);
  doomed.Destroy();
  Frames(60 * 60);
  EXPECT_EQ(journal.lines.size(), 5u);
  EXPECT_EQ(alive, 0);  // its frame was freed without resuming it
}

ui::Routine EveryFrame(int& count) {
  for (;;) {
    ++count;
    co_await ui::NextFrame();
  }
}

TEST_F(UiScheduler, NextFrameResumesEachFrame) {
  int count = 0;
  Timers().StartRoutine(owner, EveryFrame(count));
  Frames(10);
  // One count from the start of the routine plus one for each of the ten frames.
  EXPECT_EQ(count, 11);
}

TEST_F(UiScheduler, FixedStepsRunFiftyTimesASecondWhateverTheFrameRate) {
  int fixed = 0;
  int frames = 0;
  Timers().EveryFixedStep(owner, [&](ui::Seconds step) {
    EXPECT_DOUBLE_EQ(step.value, 0.02);
    ++fixed;
  });
  Timers().EveryFrame(owner, [&](ui::Seconds) { ++frames; });
  Frames(60);
  EXPECT_EQ(fixed, 50);
  EXPECT_EQ(frames, 60);
  // Long frames are split into several steps: 0.1 s holds five of 0.02 s, so ten ticks add 50
  // steps but just 10 frames.
  for (int i = 0; i < 10; ++i) canvas.Tick(0.1);
  EXPECT_EQ(fixed, 100);
  owner.SetActive(false);  // ticks run only while their owner is active
  Frames(60);
  EXPECT_EQ(fixed, 100);
  EXPECT_EQ(frames, 70);
}

TEST_F(UiScheduler, TheFrameClockSumsTheFrameTimes) {
  Frames(3);
  // A tick counts as one frame whatever its length: 3/60 + 0.5 = 0.55 s over four frames.
  canvas.Tick(0.5);
  EXPECT_EQ(canvas.Time().frame, 4);
  EXPECT_DOUBLE_EQ(canvas.Time().delta.value, 0.5);
  EXPECT_NEAR(canvas.Time().total.value, 0.55, 1e-12);
}

}  // namespace
