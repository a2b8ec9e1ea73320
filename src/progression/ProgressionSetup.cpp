// The progression's start-up steps and frame step.
#include "progression/ProgressionSetup.h"

#include "core/Main.h"
#include "progression/AchiveData.h"
#include "progression/DotManager.h"
#include "progression/GlobalTimer.h"
#include "progression/LoginData.h"
#include "progression/TaskData.h"

void ProgressionSetup::Install(Main& main) {
  main.AddStartupStep(Main::StartupStage::ProgressStores, "AchiveData", &AchiveData::Initialize);
  main.AddStartupStep(Main::StartupStage::ProgressStores, "TaskData", &TaskData::Initialize);
  // The dots hold what the stores read, before the menu that shows them exists.
  main.AddStartupStep(Main::StartupStage::ProgressStores, "DotManager", [] { DotManager::GetInstance().Check(); });
  main.AddStartupStep(Main::StartupStage::LoginStreak, "LoginData", &LoginData::Initialize);
  main.AddStartupStep(Main::StartupStage::DailyTimer, "GlobalTimer", &GlobalTimer::Initialize);
  main.AddFrameStep("GlobalTimer", [](double deltaSeconds) { GlobalTimer::GetInstance().Update(deltaSeconds); });
}
