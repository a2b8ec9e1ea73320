// The start-up object: brings the game's services up once, in a fixed order, then ticks them.
//
// Start-up: frame rate 60 and single touch (recorded in AppSettings for the window to
// apply), all configuration tables, the profile, then the steps that later subsystems
// register by stage: the progress stores, the login streak, the daily timer. Every frame:
// the registered frame steps (the daily timer's tick), then MonoMgr's controller.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What start-up fixes for the window and the input; the app reads it after Start().
struct AppSettings {
  int targetFrameRate = -1;  // -1: the platform's own rate, until start-up sets it
  bool multiTouchEnabled = true;
};

class Main {
 public:
  static constexpr int kTargetFrameRate = 60;

  // Where a registered step runs; stages run in this order, each after the profile is up.
  enum class StartupStage {
    ProgressStores,  // AchiveData.Initialize, then TaskData.Initialize
    LoginStreak,     // LoginData.Initialize (asks GM.IsNewUser)
    DailyTimer,      // GlobalTimer.Initialize
  };

  void AddStartupStep(StartupStage stage, std::string name, std::function<void()> step);
  // A per-frame step, given the frame's duration in seconds (GlobalTimer.Update goes here).
  void AddFrameStep(std::string name, std::function<void(double)> step);

  // The start-up sequence, once; a second call does nothing. Throws platform::ResourceError
  // naming the table when a configuration resource is missing or does not parse; nothing
  // after that table runs.
  void Start();
  // One frame, after Start().
  void Update(double deltaSeconds);

  bool Started() const { return m_started; }
  const AppSettings& Settings() const { return m_settings; }

 private:
  struct StartupStep {
    StartupStage stage;
    std::string name;
    std::function<void()> run;
  };
  struct FrameStep {
    std::string name;
    std::function<void(double)> run;
  };

  void RunRegisteredSteps();

  AppSettings m_settings;
  std::vector<StartupStep> m_startupSteps;
  std::vector<FrameStep> m_frameSteps;
  bool m_started = false;
};
