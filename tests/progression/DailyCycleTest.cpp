// The daily cycle over many runs of the app: the refresh, the login streak, the reward offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Constant.h"
#include "core/GM.h"
#include "platform/Dates.h"
#include "progression/DayRun.h"
#include "progression/DotManager.h"
#include "progression/LoginData.h"
#include "progression/TaskData.h"
#include "support/TestSupport.h"

namespace {

constexpr int kPlaced = 100102;

std::string Stored(const char* key) { return testsupport::Store().GetString(key, "-1"); }

class DailyCycleTest : public DayRunTest {};

// The player installs on 2026-03-14 and starts the app on the days below; each run places
// one piece (task progress) and may claim the day's reward before it ends.
TEST_F(DailyCycleTest, TheLoginStreakOverThreeWeeksOfRuns) {
  struct Day {
    int month, day, hour;
    bool refreshed;     // the first frame ran the daily refresh (tasks wiped)
    int count;          // LocalData_SerialLogin after the first frame
    const char* slots;  // LocalData_SignData after the first frame
    bool dialog;        // the login rewards were offered
    bool claim;         // the run claims the day's reward
  };
  const std::vector<Day> days = {
      {3, 14, 10, false, 1, "1,0,0,0,0,0,0", false, true},  // first run ever: day 1 waits, no offer pops up
      {3, 15, 9, true, 2, "2,1,0,0,0,0,0", true, true},      // the day after
      {3, 15, 20, false, 2, "2,2,0,0,0,0,0", false, false},  // again the same day
      {3, 16, 8, true, 3, "2,2,1,0,0,0,0", true, true},
      {3, 17, 8, true, 4, "2,2,2,1,0,0,0", true, false},  // day 4 left unclaimed
      {3, 18, 8, true, 4, "2,2,2,1,0,0,0", true, false},  // held on day 5
      {3, 19, 8, true, 1, "1,0,0,0,0,0,0", true, true},   // broken on day 6
      {3, 20, 8, true, 2, "2,1,0,0,0,0,0", true, true},   // eight days in a row, all claimed
      {3, 21, 8, true, 3, "2,2,1,0,0,0,0", true, true},
      {3, 22, 8, true, 4, "2,2,2,1,0,0,0", true, true},
      {3, 23, 23, true, 5, "2,2,2,2,1,0,0", true, true},
      {3, 24, 0, true, 6, "2,2,2,2,2,1,0", true, true},
      {3, 25, 8, true, 7, "2,2,2,2,2,2,1", true, true},
      {3, 25, 21, false, 7, "2,2,2,2,2,2,2", false, false},  // day 7 claimed
      {3, 26, 8, true, 1, "1,0,0,0,0,0,0", true, true},      // day 8: the cycle restarts
      {3, 24, 8, true, 1, "1,0,0,0,0,0,0", true, false},     // the clock set back two days
  };
  for (const Day& d : days) {
    SCOPED_TRACE(::testing::Message() << "run on " << d.month << "-" << d.day << " at " << d.hour);
    const int placedBefore = TaskData::GetInstance().Get(kPlaced).value;
    StartRun(platform::MakeLocal({2026, d.month, d.day, d.hour, 0, 0}));

    EXPECT_EQ(refreshes.size(), d.refreshed ? 1u : 0u);
    EXPECT_EQ(TaskData::GetInstance().Get(kPlaced).value, d.refreshed ? 0 : placedBefore);
    EXPECT_EQ(LoginData::GetInstance().GetSerialLoginCount(), d.count);
    EXPECT_EQ(Stored(Constant::LOCAL_SIGNINDATA), d.slots);
    EXPECT_EQ(dialogs, d.dialog ? 1 : 0);
    EXPECT_EQ(Stored(Constant::LOCAL_TIMER), platform::FormatDate(platform::Clock::Now()));

    TaskData::GetInstance().Add(kPlaced, 1, true);
    if (d.claim) LoginData::GetInstance().SetSignInData(d.count, LoginData::SLOT_CLAIMED);
  }
}

TEST_F(DailyCycleTest, StartUpReadsTheStoresAndLightsTheDotsBeforeAnyMenuExists) {
  testsupport::Store().SetString("LocalData_Achive_3", "3,9,10304,-2");
  StartRun(testsupport::DefaultNow());
  EXPECT_TRUE(DotManager::GetInstance().IsAchiveDotShown());
  EXPECT_FALSE(DotManager::GetInstance().IsTaskDotShown());
  EXPECT_EQ(testsupport::Store().GetString("LocalData_Task_100105"), "-1,0,100105,-1");
}

TEST_F(DailyCycleTest, TheFirstRunEverTakesTodayAndRefreshesNothing) {
  StartRun(testsupport::DefaultNow());
  EXPECT_EQ(GlobalTimer::GetInstance().m_saveTimer, testsupport::DefaultNow());
  EXPECT_EQ(Stored(Constant::LOCAL_TIMER), "2026-03-14");
  EXPECT_EQ(Stored(Constant::LOCAL_LASTLOGIN), "2026-03-14") << "the install day is day 1 of the streak";
  testsupport::Clock().Set(platform::MakeLocal({2026, 3, 14, 23, 59, 59}));
  Frame(1.0 / 60);
  EXPECT_TRUE(refreshes.empty());
}

// The refresh wipes the tasks before the task page hears of it, and re-checks both dots.
TEST_F(DailyCycleTest, TheRefreshWipesTheTasksAndPutsTheTaskDotOut) {
  StartRun(testsupport::DefaultNow());
  TaskData::GetInstance().Add(kPlaced, 30, true);
  ASSERT_TRUE(DotManager::GetInstance().IsTaskDotShown());
  std::vector<int> seenByPage;
  GlobalTimer::GetInstance().RefreshHandle +=
      Callback<>(this, [&] { seenByPage.push_back(TaskData::GetInstance().Get(kPlaced).value); });

  testsupport::Clock().Set(platform::MakeLocal({2026, 3, 15, 10, 0, 0}));
  Frame(1.0 / 60);
  EXPECT_EQ(seenByPage, (std::vector<int>{0}));
  EXPECT_FALSE(DotManager::GetInstance().IsTaskDotShown());
  for (int id : {100101, 100102, 100103, 100104, 100105}) {
    EXPECT_EQ(TaskData::GetInstance().Get(id), (LocalData{-1, 0, id, -1})) << id;
  }
}

TEST_F(DailyCycleTest, TheRefreshResetsTheDailyShareAndEndedSkinTrials) {
  StartRun(testsupport::DefaultNow());
  GM& gm = GM::GetInstance();
  gm.ResetFirstShare(1);
  gm.SetSkinData(2, 2);  // on trial since today
  gm.SetSkinFreeTime(2, platform::Clock::Now());
  gm.SetLocalSkinID(2);

  testsupport::Clock().Set(platform::MakeLocal({2026, 3, 18, 12, 0, 0}));  // day 4 of the trial
  Frame(1.0 / 60);
  EXPECT_TRUE(gm.isFirstShare());
  EXPECT_EQ(gm.GetSkinData()[1], 1);
  EXPECT_EQ(gm.GetLocalSkinID(), 1);
}

// Inside one run the refresh comes 24 hours after the one before, not at midnight.
TEST_F(DailyCycleTest, ALongRunRefreshesOncePerTwentyFourHours) {
  StartRun(testsupport::DefaultNow());
  for (int step = 0; step < 120; ++step) {  // 60 hours in half hours
    testsupport::Clock().Advance(std::chrono::minutes(30));
    Frame(1800.0);
  }
  EXPECT_EQ(refreshes, (std::vector<platform::TimePoint>{platform::MakeLocal({2026, 3, 15, 10, 0, 0}),
                                                         platform::MakeLocal({2026, 3, 16, 10, 0, 0})}));
  // Day 1's reward (the install day's) waits through both: held the next day, the streak
  // restarts the day after.
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(LoginData::GetInstance().GetSerialLoginCount(), 1);
  EXPECT_EQ(Stored(Constant::LOCAL_LASTLOGIN), "2026-03-16");
}

TEST_F(DailyCycleTest, NoOfferWithoutAWaitingReward) {
  StartRun(testsupport::DefaultNow());
  testsupport::Clock().Set(platform::MakeLocal({2026, 3, 15, 10, 0, 0}));
  // The install day's reward and the new streak day are claimed before the refresh's
  // offer looks at the slots.
  GlobalTimer::GetInstance().RefreshHandle += Callback<>(this, [] {
    LoginData::GetInstance().SetSignInData(1, LoginData::SLOT_CLAIMED);
    LoginData::GetInstance().RunSerialDay();
    LoginData::GetInstance().SetSignInData(2, LoginData::SLOT_CLAIMED);
  });
  Frame(1.0 / 60);
  EXPECT_EQ(refreshes.size(), 1u);
  EXPECT_EQ(dialogs, 0);
}

}  // namespace
