// The daily timer's own pieces: play time and its log lines, the time stamps, a damaged date.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <string>

#include <spdlog/spdlog.h>

#include "core/Constant.h"
#include "core/GM.h"
#include "platform/Dates.h"
#include "platform/Log.h"
#include "progression/DayRun.h"
#include "progression/GlobalTimer.h"
#include "support/TestSupport.h"

namespace {

using std::chrono::milliseconds;

// Switches the process's time zone for one test.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) { Apply(tz); }
  // The zone goes back to UTC whatever it was before, so a scope opened inside another would not
  // bring back the outer one's zone.
  ~ZoneScope() { Apply("UTC"); }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

 private:
  static void Apply(const char* tz) {
    setenv("TZ", tz, 1);
    // Without tzset the C library may keep using the zone it read earlier.
    tzset();
  }
};

TEST(GlobalTimerTest, PlayTimeCountsAlwaysAndInsideAGameAndIsLoggedOnce) {
  spdlog::set_level(spdlog::level::info);
  auto log = platform::LogCapture::Attach();
  GlobalTimer::Initialize();
  GlobalTimer& timer = GlobalTimer::GetInstance();
  // No game is set for this first half second, so it counts towards the total only. The two
  // quarters after it count in both: 0.5 + 0.25 + 0.25 = 1.0 in total, 0.25 + 0.25 = 0.5 in the
  // game.
  timer.Update(0.5);
  GM::GetInstance().SetSavedGameID(2);
  timer.Update(0.25);
  timer.Update(0.25);
  EXPECT_FLOAT_EQ(timer.m_gameTotalTime, 1.0f);
  EXPECT_FLOAT_EQ(timer.m_gameMiniTime, 0.5f);

  timer.TrackMiniTime();
  timer.TrackTotalTime();
  timer.TrackMiniTime();  // nothing left to log
  timer.TrackTotalTime();
  timer.Update(0.125);
  // The resets drop the 0.125 s unlogged, so the last Track call adds no third line.
  timer.ResetMiniTime();
  timer.ResetTotalTime();
  timer.TrackTotalTime();
  EXPECT_EQ(log->Lines(), (std::vector<std::string>{"Mini Time:0.5", "Total Time:1"}));
  log->Detach();
  spdlog::set_level(spdlog::level::warn);
}

TEST(GlobalTimerTest, TimeStampsCountFromEightOClockLocalOnNewYearsDay1970) {
  auto& clock = testsupport::Clock();
  // Exactly one day after the base, 8:00 on January 1, hence 86400 s.
  clock.Set(platform::MakeLocal({1970, 1, 2, 8, 0, 0}));
  EXPECT_EQ(GlobalTimer::GetTimeStamp(true), 86400);
  EXPECT_EQ(GlobalTimer::GetTimeStamp(false), 86400000);
  // Halves go to the even neighbour.
  clock.Advance(milliseconds(500));
  EXPECT_EQ(GlobalTimer::GetTimeStamp(true), 86400);
  clock.Advance(milliseconds(1000));
  // 86401.5 s now lies between 86401 and 86402, and the even one is above; the 86400.5 before it
  // went down.
  EXPECT_EQ(GlobalTimer::GetTimeStamp(true), 86402);
  clock.Advance(std::chrono::microseconds(1500));
  // 1500 ms and 1.5 ms past the day make 86401501.5 ms, which goes to the even 86401502.
  EXPECT_EQ(GlobalTimer::GetTimeStamp(false), 86401502);

  {
    // POSIX zone strings count hours west as positive, so -8 lies east. A base kept from UTC would
    // give 86400 - 28800 = 57600 here.
    ZoneScope zone("CST-8");  // eight hours east: the base is the epoch itself
    clock.Set(std::chrono::system_clock::from_time_t(86400));
    EXPECT_EQ(GlobalTimer::GetTimeStamp(true), 86400);
  }
}

TEST(GlobalTimerTest, DateTimesConvertToSecondsAndMillisecondsBackFromTheEpoch) {
  const platform::TimePoint jan2 = platform::MakeLocal({1970, 1, 2, 0, 0, 0});
  // The 999 ms are cut off, not rounded as in GetTimeStamp, and the count starts at midnight
  // instead of eight o'clock.
  EXPECT_EQ(GlobalTimer::ConvertDateTimeToLong(jan2 + milliseconds(999)), 86400);
  // This direction takes milliseconds while the other returns seconds, so one's result cannot be
  // passed straight to the other.
  EXPECT_EQ(GlobalTimer::ConvertLongToDateTime(86400000), jan2);
  EXPECT_EQ(GlobalTimer::ConvertLongToDateTime(86400123) - jan2, milliseconds(123));
}

class GlobalTimerRunTest : public DayRunTest {};

TEST_F(GlobalTimerRunTest, AnUnreadableStoredDateReadsAsTodayAndIsReplaced) {
  // Well formed, but no such day exists, so checking the shape alone would let it through.
  testsupport::Store().SetString(Constant::LOCAL_TIMER, "2026-02-30");
  auto log = platform::LogCapture::Attach();
  StartRun(testsupport::DefaultNow());
  EXPECT_TRUE(refreshes.empty());
  EXPECT_EQ(testsupport::Store().GetString(Constant::LOCAL_TIMER), "2026-03-14");
  EXPECT_EQ(log->Lines().size(), 1u);
  log->Detach();
}

TEST_F(GlobalTimerRunTest, TheFrameStepTicksTheTimerThatStartUpMade) {
  StartRun(testsupport::DefaultNow());
  Frame(0.5);
  EXPECT_FLOAT_EQ(GlobalTimer::GetInstance().m_gameTotalTime, 0.5f + 1.0f / 60);
}

}  // namespace
