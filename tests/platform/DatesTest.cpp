// Local dates: the stored "yyyy-MM-dd" form, midnight parsing and whole-day spans.
#include <gtest/gtest.h>

#include "platform/Dates.h"

using namespace platform;

// Converts between local calendar fields, time points and stored text, and checks each direction
// against literal values. MakeLocal and MakeLocalDate build the time points, FormatDate and
// FormatDateTime write them out, and ParseDate leads back to midnight of the same day. WholeDays
// then counts the days between two such points.
TEST(Dates, FormatsTheLocalDateWithFourTwoTwoDigits) {
  EXPECT_EQ(FormatDate(MakeLocal({2026, 3, 4, 23, 59, 59})), "2026-03-04");
  EXPECT_EQ(FormatDate(MakeLocal({1987, 2, 1, 0, 0, 0})), "1987-02-01");
  EXPECT_EQ(FormatDateTime(MakeLocal({2026, 1, 2, 3, 4, 5})), "2026-01-02 03:04:05");
}

TEST(Dates, ParsingGivesLocalMidnightAndRefusesWhatIsNotADate) {
  EXPECT_EQ(ParseDate("2026-03-04"), MakeLocalDate(2026, 3, 4));
  // Unpadded input is accepted, although FormatDate writes padded digits.
  EXPECT_EQ(ParseDate("2026-3-4"), MakeLocalDate(2026, 3, 4));
  EXPECT_EQ(ParseDate("2024-02-29"), MakeLocalDate(2024, 2, 29));
  EXPECT_EQ(ToLocal(*ParseDate("2026-12-23")).hour, 0);
  // An impossible day is refused, not rolled over as MakeLocalDate does. The years 0100 and 9999
  // are refused although their form is right.
  for (const char* bad : {"", "-1", "abc", "2026-13-01", "2026-02-29", "2026-04-31", "2026-00-10", "2026-01",
                          "2026-01-01-01", "2026-01-x", " 2026-01-01", "2026--01", "0100-01-01", "9999-12-31"}) {
    EXPECT_FALSE(ParseDate(bad).has_value()) << bad;
  }
}

TEST(Dates, FormattingThenParsingIsTheSameDay) {
  for (TimePoint t : {MakeLocal({2026, 3, 14, 10, 0, 0}), MakeLocal({2000, 2, 29, 23, 59, 59}), MakeLocal({1999, 12, 31, 0, 0, 1})}) {
    // FormatDate drops the time of day, so the way back ends at midnight and not at t.
    EXPECT_EQ(*ParseDate(FormatDate(t)), StartOfDay(t));
  }
}

TEST(Dates, WholeDaysAreTruncatedTowardZero) {
  struct Case {
    LocalDateTime later, earlier;
    int days;
  } cases[] = {
      {{2026, 3, 14, 10, 0, 0}, {2026, 3, 14, 0, 0, 0}, 0},
      {{2026, 3, 15, 0, 0, 0}, {2026, 3, 14, 0, 0, 0}, 1},
      {{2026, 3, 15, 9, 59, 59}, {2026, 3, 14, 10, 0, 0}, 0},  // a day less one second
      {{2026, 4, 1, 0, 0, 0}, {2026, 3, 31, 0, 0, 0}, 1},      // month boundary
      {{2027, 1, 1, 0, 0, 0}, {2026, 12, 31, 0, 0, 0}, 1},     // year boundary
      {{2024, 3, 1, 0, 0, 0}, {2024, 2, 28, 0, 0, 0}, 2},      // leap day between
      {{2023, 3, 1, 0, 0, 0}, {2023, 2, 28, 0, 0, 0}, 1},
      {{2025, 1, 1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}, 366},
      {{2026, 3, 12, 0, 0, 0}, {2026, 3, 14, 0, 0, 0}, -2},    // negative span
      {{2026, 3, 13, 12, 0, 0}, {2026, 3, 14, 0, 0, 0}, 0},    // -0.5 days truncates to 0
      {{2026, 3, 12, 12, 0, 0}, {2026, 3, 14, 0, 0, 0}, -1},   // -1.5 days to -1
  };
  // Both sides become time points first, so a negative span shows truncation: -1.5 days gives -1,
  // where rounding down would give -2.
  for (const Case& c : cases) {
    EXPECT_EQ(WholeDays(MakeLocal(c.later), MakeLocal(c.earlier)), c.days)
        << FormatDateTime(MakeLocal(c.later)) << " - " << FormatDateTime(MakeLocal(c.earlier));
  }
}

TEST(Dates, MakeLocalNormalisesLikeTheCalendar) {
  // February 2026 has 28 days, so day 31 lies three past its end: March 3.
  EXPECT_EQ(FormatDate(MakeLocalDate(2026, 2, 31)), "2026-03-03");
  EXPECT_EQ(FormatDate(MakeLocalDate(2026, 12, 32)), "2027-01-01");
}
