// Local date formatting, parsing and day spans over the C library's local time.
#include "platform/Dates.h"

#include <charconv>
#include <ctime>
#include <vector>

#include <fmt/format.h>

namespace platform {
namespace {

// Converts between time points and local calendar fields, with mktime one way and localtime_r the
// other. Formatting, parsing and StartOfDay build on these two steps, so they follow the process's
// time zone. Only ParseDate checks ranges; MakeLocal leaves odd fields to mktime. A tm counts
// years from 1900 and months from 0, and a tm_isdst of -1 lets mktime work out whether summer time
// applies.
std::tm ToTm(const LocalDateTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = -1;
  return tm;
}

std::optional<int> ParseInt(std::string_view s) {
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number must fill the whole text: "12x" and an empty part both give nothing.
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// Years a time point can hold on every platform we build for.
constexpr int kMinYear = 1700;
constexpr int kMaxYear = 2200;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

TimePoint MakeLocal(const LocalDateTime& t) {
  std::tm tm = ToTm(t);
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

TimePoint MakeLocalDate(int year, int month, int day) { return MakeLocal({year, month, day, 0, 0, 0}); }

LocalDateTime ToLocal(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string FormatDate(TimePoint t) {
  LocalDateTime d = ToLocal(t);
  return fmt::format("{:04}-{:02}-{:02}", d.year, d.month, d.day);
}

std::string FormatDateTime(TimePoint t) {
  LocalDateTime d = ToLocal(t);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", d.year, d.month, d.day, d.hour, d.minute, d.second);
}

std::optional<TimePoint> ParseDate(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the last character so that the final part is stored too.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '-') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (parts.size() != 3) return std::nullopt;
  auto y = ParseInt(parts[0]), m = ParseInt(parts[1]), d = ParseInt(parts[2]);
  if (!y || !m || !d) return std::nullopt;
  // The month is checked before DaysInMonth uses it as an index. 2023-02-29 stops here, where
  // mktime would roll it over to 1 March.
  if (*y < kMinYear || *y > kMaxYear || *m < 1 || *m > 12 || *d < 1 || *d > DaysInMonth(*y, *m)) return std::nullopt;
  return MakeLocalDate(*y, *m, *d);
}

// Goes through the calendar fields because subtracting the hours would miss midnight on a day when
// the clocks change.
TimePoint StartOfDay(TimePoint t) {
  LocalDateTime d = ToLocal(t);
  return MakeLocalDate(d.year, d.month, d.day);
}

// Counts full spans of 86400 seconds, not midnights passed: 23:00 to 01:00 the next day gives 0,
// 36 hours give 1 and -36 hours give -1.
int WholeDays(TimePoint later, TimePoint earlier) {
  using Days = std::chrono::duration<long long, std::ratio<86400>>;
  return static_cast<int>(std::chrono::duration_cast<Days>(later - earlier).count());
}

}  // namespace platform
