// The start-up sequence: its order, the settings it fixes, a broken table, the frame tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ConfigFolder.h"
#include "core/Configs.h"
#include "core/Constant.h"
#include "core/GM.h"
#include "core/Main.h"
#include "core/MonoMgr.h"
#include "support/TestSupport.h"

namespace {

// Drives start-up and the frame tick through a fresh Main per test, while the tables, GM and the
// key-value store are shared state that outlives it. Steps are registered first, Start then loads
// the tables, prepares the profile and runs the steps stage by stage, and Update passes the frame
// time on. The tests watch progress through lists filled by the steps and through the shared
// store.
TEST(MainTest, StartUpRunsTablesProfileThenTheStagesInOrder) {
  Main main;
  std::vector<std::string> ran;
  // Registered out of order on purpose: the stages decide.
  main.AddStartupStep(Main::StartupStage::DailyTimer, "GlobalTimer", [&] { ran.push_back("GlobalTimer"); });
  main.AddStartupStep(Main::StartupStage::LoginStreak, "LoginData", [&] { ran.push_back("LoginData"); });
  main.AddStartupStep(Main::StartupStage::ProgressStores, "AchiveData", [&] {
    // The tables and the profile are up before the first registered step.
    EXPECT_EQ(Configs::TPlayers.Count(), 120u);
    EXPECT_TRUE(testsupport::Store().HasKey(Constant::LOCAL_DATA_INITTIME));
    EXPECT_EQ(GM::GetInstance().diamond, 0);
    ran.push_back("AchiveData");
  });
  // Shares its stage with AchiveData, so registration order settles which of the two runs first.
  main.AddStartupStep(Main::StartupStage::ProgressStores, "TaskData", [&] { ran.push_back("TaskData"); });

  EXPECT_EQ(main.Settings().targetFrameRate, -1);
  EXPECT_TRUE(main.Settings().multiTouchEnabled);
  main.Start();
  EXPECT_EQ(ran, (std::vector<std::string>{"AchiveData", "TaskData", "LoginData", "GlobalTimer"}));
  EXPECT_EQ(main.Settings().targetFrameRate, 60);
  EXPECT_FALSE(main.Settings().multiTouchEnabled);

  main.Start();  // once only
  // A second pass through the steps would leave eight names here.
  EXPECT_EQ(ran.size(), 4u);
}

TEST(MainTest, ABrokenTableStopsStartUpBeforeTheProfile) {
  ConfigFolder folder;
  // The array and its object are never closed, so parsing fails and the error has to name this
  // table.
  folder.Write("Task", "[{");
  Main main;
  bool stepRan = false;
  main.AddStartupStep(Main::StartupStage::ProgressStores, "AchiveData", [&] { stepRan = true; });
  try {
    main.Start();
    FAIL() << "start-up went on";
  } catch (const platform::ResourceError& e) {
    EXPECT_NE(std::string(e.what()).find("\"Config/Task\""), std::string::npos) << e.what();
  }
  EXPECT_FALSE(stepRan);
  EXPECT_FALSE(testsupport::Store().HasKey(Constant::LOCAL_DATA_INITTIME));
  EXPECT_TRUE(Configs::TActivitys.Empty());
}

TEST(MainTest, EveryFrameRunsTheFrameStepsAndTheMonoController) {
  Main main;
  std::vector<double> frames;
  main.AddFrameStep("GlobalTimer", [&](double dt) { frames.push_back(dt); });
  int monoTicks = 0;
  MonoMgr::Getinstate().AddUpdateListener(Callback<>(&monoTicks, [&] { ++monoTicks; }));

  main.Update(0.5);  // before start-up: nothing
  main.Start();
  main.Update(1.0 / 60);
  main.Update(0.25);
  // The 0.5 tick sent before Start must be missing, not queued for later.
  EXPECT_EQ(frames, (std::vector<double>{1.0 / 60, 0.25}));
  EXPECT_EQ(monoTicks, 2);
}

}  // namespace
