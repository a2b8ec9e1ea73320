// The daily task store: first start, progress and its events, claiming, the daily wipe,
// damaged stored entries, and the task dot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Configs.h"
#include "platform/Log.h"
#include "progression/DotManager.h"
#include "progression/ProgressFixture.h"
#include "progression/TaskData.h"
#include "support/TestSupport.h"

namespace {

constexpr int kCleared = 100101;  // cells cleared today, target 60
constexpr int kPlaced = 100102;   // pieces placed today, target 30

class TaskDataTest : public ProgressFixture {
 protected:
  // The test for damaged entries resets the singletons in its loop and checks the stored text
  // alone, without this reference.
  TaskData& store = TaskData::GetInstance();
};

TEST_F(TaskDataTest, FirstStartWritesOneFreshEntryPerTask) {
  TaskData::Initialize();
  for (int id : {100101, 100102, 100103, 100104, 100105}) {
    // The second field is the progress, the third the task id and the fourth the status: -1 in
    // progress, -2 claimable, -3 claimed. LocalData holds them in the same order.
    const std::string text = "-1,0," + std::to_string(id) + ",-1";
    EXPECT_EQ(StoredTask(id), text);
    EXPECT_EQ(store.Get(id), (LocalData{-1, 0, id, -1}));
  }
  EXPECT_EQ(store.tasks.size(), 5u);
  // An id without a task reads as a default LocalData.
  EXPECT_EQ(store.Get(100106), LocalData{});
}

// The status moves in the same call; the dot is re-checked before the second event.
TEST_F(TaskDataTest, ReachingTheTargetRaisesTwoEventsAndLightsTheDotBetweenThem) {
  TaskData::Initialize();
  store.Add(kCleared, 59, true);
  // At 59 of 60 both events carry the same entry and the dot stays off.
  EXPECT_EQ(taskEvents,
            (std::vector<RefreshSeen>{{kCleared, "-1,59,100101,-1", false}, {kCleared, "-1,59,100101,-1", false}}));
  taskEvents.clear();
  store.Add(kCleared, 1, true);
  // 59 + 1 reaches 60: the first event already has the new value but still status -1, the second
  // has -2 and the lit dot.
  EXPECT_EQ(taskEvents,
            (std::vector<RefreshSeen>{{kCleared, "-1,60,100101,-1", false}, {kCleared, "-1,60,100101,-2", true}}));
  EXPECT_TRUE(store.isFinised(kCleared));

  taskEvents.clear();
  store.Add(kCleared, 5, true);  // past the target: the value counts on, one event
  EXPECT_EQ(taskEvents, (std::vector<RefreshSeen>{{kCleared, "-1,65,100101,-2", true}}));
}

TEST_F(TaskDataTest, AddReplacesWhenNotMergingAndIgnoresUnknownIds) {
  TaskData::Initialize();
  store.Add(100103, 9, false);
  // Without merging, 5 replaces 9 instead of making 14.
  store.Add(100103, 5, false);
  EXPECT_EQ(StoredTask(100103), "-1,5,100103,-2");
  taskEvents.clear();
  store.Add(100199, 1, true);
  EXPECT_TRUE(taskEvents.empty());
  // The unknown id has left no stored entry behind.
  EXPECT_EQ(StoredTask(100199), "nil");
}

TEST_F(TaskDataTest, ClaimingPaysOnceForAReachedTask) {
  // Written before Initialize so that it is loaded as a stored entry: the status says claimable,
  // but 12 is short of 30. Finish looks at the progress too, refuses and leaves the entry as it
  // was.
  testsupport::Store().SetString(TaskData::GetLocalKey(kPlaced), "-1,12,100102,-2");  // claimable but short
  TaskData::Initialize();
  EXPECT_FALSE(store.Finish(kCleared));  // in progress
  EXPECT_FALSE(store.Finish(kPlaced));
  EXPECT_EQ(StoredTask(kPlaced), "-1,12,100102,-2");
  EXPECT_FALSE(store.Finish(100199));

  store.Add(kCleared, 60, true);
  ASSERT_TRUE(DotManager::GetInstance().IsTaskDotShown());
  taskEvents.clear();
  // A claim moves the status from -2 to -3, keeps the count at 60 and raises no task event. The
  // second claim fails on that -3.
  EXPECT_TRUE(store.Finish(kCleared));
  EXPECT_EQ(StoredTask(kCleared), "-1,60,100101,-3");
  EXPECT_TRUE(DotManager::GetInstance().IsTaskDotShown());  // 100102 still reads claimable
  EXPECT_FALSE(store.Finish(kCleared));
  EXPECT_TRUE(taskEvents.empty());
}

TEST_F(TaskDataTest, TheDailyWipeSetsEveryTaskBackToZero) {
  TaskData::Initialize();
  store.Add(kCleared, 60, true);
  store.Finish(kCleared);
  // With this the wipe meets a claimed task, a claimable one past its target (40 of 30) and one
  // set by replacement.
  store.Add(kPlaced, 40, true);
  store.Add(100104, 512, false);
  store.Reset();
  for (int id : {100101, 100102, 100103, 100104, 100105}) {
    EXPECT_EQ(store.Get(id), (LocalData{-1, 0, id, -1})) << id;
    EXPECT_EQ(StoredTask(id), "-1,0," + std::to_string(id) + ",-1");
  }
  EXPECT_EQ(store.tasks.size(), 5u);
}

TEST_F(TaskDataTest, TheWipeFollowsTheTable) {
  TaskData::Initialize();
  // The row is added after Initialize, so only a Reset that walks the table can create its entry.
  // Its second field is the target, which is why adding 2 finishes it.
  Configs::TTasks.Set("100106", {100106, 2, 10, "TXT_NO_71005"});
  store.Reset();
  EXPECT_EQ(StoredTask(100106), "-1,0,100106,-1");
  store.Add(100106, 2, true);
  EXPECT_TRUE(store.isFinised(100106));
  EXPECT_FALSE(DotManager::GetInstance().IsTaskDotShown());  // the dot looks at the five game tasks
}

TEST_F(TaskDataTest, DamagedStoredEntriesStartAfreshWithOneLogLineEach) {
  // In order: no entry at all, a field missing, a progress that is no number, a wrong first field,
  // another task's id, an unknown status, and a number too large for a 32-bit int.
  const std::vector<std::string> damaged = {"nil,",           "-1,3,100101",   "-1,x,100101,-1",        "5,3,100101,-1",
                                            "-1,3,100102,-1", "-1,3,100101,0", "9999999999,0,100101,-1"};
  for (const std::string& text : damaged) {
    // Each text needs a new first start, and the reset calls for loading the task table again. The
    // log is attached after that, so only lines from Initialize on are counted.
    platform::Singletons::ResetAll();
    Configs::LoadTasks();
    auto log = platform::LogCapture::Attach();
    testsupport::Store().SetString(TaskData::GetLocalKey(kCleared), text);
    TaskData::Initialize();
    EXPECT_EQ(StoredTask(kCleared), "-1,0,100101,-1") << text;
    EXPECT_EQ(log->Lines().size(), 1u) << text;
    log->Detach();
  }
}

TEST_F(TaskDataTest, TheDotFollowsTheTasksInBothDirectionsAndReportsOnlyChanges) {
  std::vector<bool> changes;
  DotManager::GetInstance().TaskDotHandle += Callback<bool>(this, [&](bool on) { changes.push_back(on); });
  TaskData::Initialize();
  store.Add(100105, 3, true);  // nothing in the game feeds it, but a claimable 100105 counts
  store.Add(kPlaced, 30, true);
  store.Finish(100105);
  store.Finish(kPlaced);
  DotManager::GetInstance().Check();
  // Two tasks become claimable and two are claimed, yet only two changes are reported: on with the
  // first claimable task, off once none is left.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
