#pragma once

#include <chrono>
#include <optional>

namespace platform::time {

// A moment as the local calendar and clock show it (the process's time zone, TZ).
struct LocalTime {
  int year = 1970;
  int month = 1;        // 1..12
  int day = 1;          // 1..31
  int hour = 0;         // 0..23
  int minute = 0;       // 0..59
  int second = 0;       // 0..59 (a leap second reads as 59)
  int millisecond = 0;  // 0..999
  int day_of_week = 4;  // 0 = Sunday .. 6 = Saturday

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

using WallTime = std::chrono::system_clock::time_point;

// The local time now, read from the current clock (clock.h), so a test's fake clock shows here.
LocalTime LocalTimeNow();

// Local calendar time of a wall-clock moment.
LocalTime ToLocalTime(WallTime when);

// The wall-clock moment of a local time; day_of_week is ignored and out-of-range fields carry
// over (day 32 of January is February 1). Empty when the C library cannot represent it.
std::optional<WallTime> FromLocalTime(const LocalTime& local);

}  // namespace platform::time
