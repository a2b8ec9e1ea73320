// The start-up sequence and the frame tick.
#include "core/Main.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/Configs.h"
#include "core/GM.h"
#include "core/MonoMgr.h"

// Collects start-up and frame steps as callables, then runs the first kind once in Start() and the
// second kind on each Update(). A start-up step must be added before Start(), since a later one is
// dropped with a warning; frame steps are accepted afterwards too.
void Main::AddStartupStep(StartupStage stage, std::string name, std::function<void()> step) {
  if (m_started) {
    spdlog::warn("start-up step {} registered after start-up; it does not run", name);
    return;
  }
  m_startupSteps.push_back({stage, std::move(name), std::move(step)});
}

void Main::AddFrameStep(std::string name, std::function<void(double)> step) {
  m_frameSteps.push_back({std::move(name), std::move(step)});
}

void Main::Start() {
  if (m_started) return;
  // Set before any work, so a step that registers another is refused instead of growing the vector
  // being walked.
  m_started = true;
  m_settings.targetFrameRate = kTargetFrameRate;
  m_settings.multiTouchEnabled = false;
  Configs::LoadConfig();
  GM::GetInstance().Init();
  RunRegisteredSteps();
  spdlog::debug("start-up done");
}

// Stage by stage; within a stage in the order registered.
void Main::RunRegisteredSteps() {
  // Registered as DailyTimer, ProgressStores A, ProgressStores B, they run as A, B, DailyTimer.
  std::stable_sort(m_startupSteps.begin(), m_startupSteps.end(),
                   [](const StartupStep& a, const StartupStep& b) { return a.stage < b.stage; });
  for (const StartupStep& step : m_startupSteps) {
    spdlog::debug("start-up: {}", step.name);
    step.run();
  }
}

void Main::Update(double deltaSeconds) {
  if (!m_started) return;
  for (const FrameStep& step : m_frameSteps) step.run(deltaSeconds);
  MonoMgr::UpdateIfCreated();
}
