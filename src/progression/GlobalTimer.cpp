// The daily timer's frame tick and refresh, the play-time log lines and the time stamps.
#include "progression/GlobalTimer.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "core/Constant.h"
#include "core/GM.h"
#include "core/StoredText.h"
#include "platform/Dates.h"
#include "platform/KeyValueStore.h"
#include "platform/Singletons.h"
#include "progression/DotManager.h"
#include "progression/LoginData.h"
#include "progression/LoginRewards.h"
#include "progression/TaskData.h"

namespace {

// Adds up play time each frame and runs the daily refresh once WholeDays between now and the last
// refresh is no longer 0. That last time lives in m_saveTimer, restored from the store at
// start-up, and is moved to now before the refresh work begins. The time stamp helpers use none of
// this state.
constexpr const char* kNoneStored = "-1";

platform::KeyValueStore& Store() { return platform::KeyValueStore::Current(); }

}  // namespace

void GlobalTimer::Initialize() {
  m_instance = std::make_unique<GlobalTimer>();
  // Each call replaces the instance, but the reset is registered once. The reset clears the flag,
  // so an Initialize after it registers again.
  if (!m_resetRegistered) {
    m_resetRegistered = true;
    platform::Singletons::Register([] {
      m_instance.reset();
      m_resetRegistered = false;
    });
  }
  // The stored date has to be read before SaveTime overwrites it; m_saveTimer keeps the older date
  // for the first Update to compare.
  m_instance->m_saveTimer = m_instance->GetLocalTime();
  m_instance->SaveTime();
}

GlobalTimer& GlobalTimer::GetInstance() {
  if (!m_instance) Initialize();
  return *m_instance;
}

void GlobalTimer::Update(double deltaSeconds) {
  const auto frame = static_cast<float>(deltaSeconds);
  // Mini time runs only while the saved game id is not 0; total time runs on every frame.
  if (GM::GetInstance().GetSavedGameID() != 0) m_gameMiniTime += frame;
  m_gameTotalTime += frame;
  if (platform::WholeDays(platform::Clock::Now(), m_saveTimer) == 0) return;
  RunDailyRefresh();
}

// The order matters: the task page's callback sees the wiped tasks, the login-reward
// offer sees the streak day just granted.
void GlobalTimer::RunDailyRefresh() {
  spdlog::info("daily refresh: {} (last {})", platform::FormatDateTime(platform::Clock::Now()),
               platform::FormatDateTime(m_saveTimer));
  // Moving straight to now means that a gap of three days brings one refresh, not three, and that
  // the next frame does not start another.
  m_saveTimer = platform::Clock::Now();
  SaveTime();
  TaskData::GetInstance().Reset();
  RefreshHandle.Invoke();
  LoginData::GetInstance().RunSerialDay();
  // Has to follow the task reset, or the task dot would show the state from before it.
  DotManager::GetInstance().Check();
  LoginRewards::Show();
  GM::GetInstance().ResetSkinFreeTime();
  GM::GetInstance().ResetFirstShare(0);
}

platform::TimePoint GlobalTimer::GetLocalTime() {
  const std::string text = Store().GetString(Constant::LOCAL_TIMER, kNoneStored);
  // A missing or unreadable date counts as now, so it does not trigger a refresh by itself.
  if (text == kNoneStored) return platform::Clock::Now();
  if (auto date = platform::ParseDate(text)) return *date;
  StoredText::ReportDamaged(Constant::LOCAL_TIMER, text, kNoneStored);
  return platform::Clock::Now();
}

void GlobalTimer::SaveTime() { Store().SetString(Constant::LOCAL_TIMER, platform::FormatDate(platform::Clock::Now())); }

void GlobalTimer::TrackTotalTime() {
  if (m_gameTotalTime <= 0.0f) return;
  spdlog::info("Total Time:{}", m_gameTotalTime);
  // Cleared after logging, so each line gives the seconds since the previous one.
  m_gameTotalTime = 0.0f;
}

void GlobalTimer::TrackMiniTime() {
  if (m_gameMiniTime <= 0.0f) return;
  spdlog::info("Mini Time:{}", m_gameMiniTime);
  m_gameMiniTime = 0.0f;
}

int64_t GlobalTimer::GetTimeStamp(bool bflag) {
  // The base is 08:00 local time, which coincides with the Unix epoch where local time is UTC+8.
  // The flag selects seconds instead of milliseconds; 2500 ms rounds to 2 seconds and 3500 ms to
  // 4.
  const platform::TimePoint base = platform::MakeLocal({1970, 1, 1, 8, 0, 0});
  const auto elapsed = platform::Clock::Now() - base;
  // std::chrono::round takes halves to the even neighbour.
  if (bflag) return std::chrono::round<std::chrono::seconds>(elapsed).count();
  return std::chrono::round<std::chrono::milliseconds>(elapsed).count();
}

int64_t GlobalTimer::ConvertDateTimeToLong(platform::TimePoint time) {
  // Drops the fraction instead of rounding: 1999 ms gives 1.
  return std::chrono::duration_cast<std::chrono::seconds>(time - platform::TimePoint{}).count();
}

platform::TimePoint GlobalTimer::ConvertLongToDateTime(int64_t timeStamp) {
  // The argument is taken as milliseconds, so 1500 lies one and a half seconds after the clock's
  // zero point.
  return platform::TimePoint{} + std::chrono::milliseconds(timeStamp);
}
