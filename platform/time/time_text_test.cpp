#include "platform/time/time_text.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace platform::time {
namespace {

TEST(TimeText, FormatsFixedWidthFields) {
  LocalTime t;
  t.year = 2026;
  t.month = 3;
  t.day = 7;
  t.hour = 5;
  t.minute = 4;
  t.second = 9;
  EXPECT_EQ(FormatDate(t), "2026-03-07");
  EXPECT_EQ(FormatTime(t), "05:04:09");
  EXPECT_EQ(FormatDateTime(t), "2026-03-07 05:04:09");
}

TEST(TimeText, ParsesBackEveryFieldAndTheDayOfWeek) {
  struct Case {
    const char* text;
    int year, month, day, hour, minute, second, day_of_week;
  };
  const Case cases[] = {
      {"2026-12-22 15:24:24", 2026, 12, 22, 15, 24, 24, 2},  // a Tuesday
      {"2024-02-29 00:00:00", 2024, 2, 29, 0, 0, 0, 4},      // leap day, a Thursday
      {"2000-02-29 23:59:59", 2000, 2, 29, 23, 59, 59, 2},   // divisible by 400: leap
      {"1970-01-01 00:00:00", 1970, 1, 1, 0, 0, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = ParseDateTime(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->year, c.year);
    EXPECT_EQ(parsed->month, c.month);
    EXPECT_EQ(parsed->day, c.day);
    EXPECT_EQ(parsed->hour, c.hour);
    EXPECT_EQ(parsed->minute, c.minute);
    EXPECT_EQ(parsed->second, c.second);
    EXPECT_EQ(parsed->day_of_week, c.day_of_week);
    EXPECT_EQ(FormatDateTime(*parsed), c.text);
  }
}

TEST(TimeText, MalformedTextsDoNotParse) {
  const char* bad[] = {
      "",
      "2026-12-22",            // date only where date and time are wanted
      "2026-12-22  15:24:24",  // two spaces
      " 2026-12-22 15:24:24",
      "2026-12-22 15:24:24 ",
      "2026-12-22T15:24:24",
      "2026-1-22 15:24:24",
      "2026-12-22 15:24:2x",
      "2026-13-01 00:00:00",
      "2026-00-10 00:00:00",
      "2026-04-31 00:00:00",
      "2023-02-29 00:00:00",  // not a leap year
      "1900-02-29 00:00:00",  // divisible by 100 only: not a leap year
      "0000-01-01 00:00:00",
      "2026-12-22 24:00:00",
      "2026-12-22 23:60:00",
      "2026-12-22 23:59:60",
      "2026-12-22 +1:00:00",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(ParseDateTime(text).has_value()) << text;
  }
  EXPECT_FALSE(ParseDate("2026-12-22 ").has_value());
  EXPECT_FALSE(ParseDate("26-12-22").has_value());
  EXPECT_FALSE(ParseTime("1:02:03").has_value());
  EXPECT_FALSE(ParseTime("01:02:03.5").has_value());
  EXPECT_TRUE(ParseDate("2026-12-22").has_value());
  EXPECT_TRUE(ParseTime("01:02:03").has_value());
}

// A wall time taken to local fields, written, parsed and turned back is the same moment to the
// second, in a zone with summer time.
TEST(TimeText, RoundTripsAWallTimeToTheSecond) {
  const char* old_tz = std::getenv("TZ");
  const std::string saved = old_tz ? old_tz : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  using namespace std::chrono;
  for (std::int64_t seconds : {1767225599LL, 1782892800LL, 1798761723LL}) {
    const WallTime when =
        system_clock::from_time_t(static_cast<std::time_t>(seconds)) + milliseconds(640);
    auto parsed = ParseDateTime(FormatDateTime(ToLocalTime(when)));
    ASSERT_TRUE(parsed.has_value());
    auto back = FromLocalTime(*parsed);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(duration_cast<std::chrono::seconds>(back->time_since_epoch()).count(), seconds);
  }
  if (old_tz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// Local times that no wall-clock moment holds are refused instead of overflowing the clock.
TEST(TimeText, LocalTimesBeyondTheClockAreRefused) {
  for (int year : {1, 1000, 2263, 9999, 2147483647, -2147483647 - 1}) {
    LocalTime local;
    local.year = year;
    EXPECT_FALSE(FromLocalTime(local).has_value()) << year;
  }
  LocalTime last;
  last.year = 2200;
  last.millisecond = 2147483647;
  EXPECT_TRUE(FromLocalTime(last).has_value());
}

}  // namespace
}  // namespace platform::time
