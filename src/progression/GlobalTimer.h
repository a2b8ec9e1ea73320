// The daily timer: notices a new day in its frame tick and runs the daily refresh; play time.
//
// The refresh comes on the first frame of a run on a later date than the last run, and
// inside one long run 24 hours after the previous refresh (or when the clock is set back a
// whole day). It wipes the tasks, raises RefreshHandle, advances the login streak,
// re-checks the dots, offers the login rewards and resets the profile's daily flags.
#pragma once

#include <cstdint>
#include <memory>

#include "core/EventSlot.h"
#include "platform/Clock.h"

class GlobalTimer {
 public:
  float m_gameTotalTime = 0.0f;  // seconds the app has run since last logged
  float m_gameMiniTime = 0.0f;   // seconds spent inside a game since last logged
  platform::TimePoint m_saveTimer;

  // Called at every daily refresh, in subscription order (the task page, while it exists).
  EventSlot<> RefreshHandle;

  // Makes a new timer the instance, takes up the stored date and stores today's. At start-up.
  static void Initialize();
  // The instance; one made on first use takes up the stored date as Initialize does, so a
  // tick before start-up cannot take the epoch for the last check.
  static GlobalTimer& GetInstance();

  // The frame tick, with the frame's duration.
  void Update(double deltaSeconds);

  // Midnight of the stored date of the last daily check, or now when none is stored.
  platform::TimePoint GetLocalTime();
  void SaveTime();

  void TrackTotalTime();
  void TrackMiniTime();
  void ResetTotalTime() { m_gameTotalTime = 0.0f; }
  void ResetMiniTime() { m_gameMiniTime = 0.0f; }

  // Now since local 1970-01-01 08:00:00: whole seconds when bflag, else whole milliseconds
  // (halves to even).
  static int64_t GetTimeStamp(bool bflag);
  // Whole seconds (truncated) from 1970-01-01 00:00 UTC to `time`.
  static int64_t ConvertDateTimeToLong(platform::TimePoint time);
  // 1970-01-01 00:00 UTC plus `timeStamp` milliseconds.
  static platform::TimePoint ConvertLongToDateTime(int64_t timeStamp);

 private:
  void RunDailyRefresh();

  static inline std::unique_ptr<GlobalTimer> m_instance;
  static inline bool m_resetRegistered = false;
};
