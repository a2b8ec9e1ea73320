// Runs of the whole app on chosen dates: each run is a fresh process over the same store
// (every singleton dropped), the real start-up with the progression installed, and frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Callback.h"
#include "core/Main.h"
#include "platform/Clock.h"
#include "platform/Singletons.h"
#include "progression/GlobalTimer.h"
#include "progression/LoginRewards.h"
#include "progression/ProgressionSetup.h"
#include "support/TestSupport.h"

class DayRunTest : public ::testing::Test {
 protected:
  // Starts the app at `when` and runs its first frame.
  void StartRun(platform::TimePoint when) {
    platform::Singletons::ResetAll();
    testsupport::Clock().Set(when);
    refreshes.clear();
    dialogs = 0;
    m_main = std::make_unique<Main>();
    ProgressionSetup::Install(*m_main);
    m_main->Start();
    LoginRewards::OpenDialogHandle += Callback<>(this, [this] { ++dialogs; });
    GlobalTimer::GetInstance().RefreshHandle +=
        Callback<>(this, [this] { refreshes.push_back(platform::Clock::Now()); });
    Frame(1.0 / 60);
  }

  void Frame(double seconds) { m_main->Update(seconds); }

  std::vector<platform::TimePoint> refreshes;  // when RefreshHandle was raised, this run
  int dialogs = 0;                             // login-reward dialogs opened, this run

 private:
  std::unique_ptr<Main> m_main;
};
