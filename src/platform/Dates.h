// Local calendar dates as the game stores them: "yyyy-MM-dd", read back at local midnight.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace platform {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The local time point of a calendar date and time (normalised like mktime: day 32 rolls over).
TimePoint MakeLocal(const LocalDateTime& t);
TimePoint MakeLocalDate(int year, int month, int day);
LocalDateTime ToLocal(TimePoint t);

// "yyyy-MM-dd" of the local date of `t`.
std::string FormatDate(TimePoint t);
// "yyyy-MM-dd HH:mm:ss" of the local time of `t`, for log lines.
std::string FormatDateTime(TimePoint t);

// Local midnight of a "yyyy-M-d" text (split at "-"); nothing when the text is not a real
// date of the years 1700 to 2200.
std::optional<TimePoint> ParseDate(std::string_view text);

// Local midnight of the day that holds `t`.
TimePoint StartOfDay(TimePoint t);

// Whole days of (later - earlier), truncated toward zero, as a span of days between two times.
int WholeDays(TimePoint later, TimePoint earlier);

}  // namespace platform
