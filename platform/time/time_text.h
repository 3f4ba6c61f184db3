#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/time/local_time.h"

// The date and time texts of this platform's locale: "YYYY-MM-DD", "HH:MM:SS", and the two
// joined by one space for a date with time. Formatting then parsing gives back the same fields
// to the second. Parsing is exact: the digits and separators of the format, nothing before or
// after, and the values must form a real calendar date and clock time. Any thread.
namespace platform::time {

std::string FormatDate(const LocalTime& when);      // "2026-12-22"
std::string FormatTime(const LocalTime& when);      // "15:04:05"
std::string FormatDateTime(const LocalTime& when);  // "2026-12-22 15:04:05"

// Parsed fields; the fields a text does not carry stay at their LocalTime defaults
// (ParseTime's date is 1970-01-01) and millisecond is 0. day_of_week is computed from the date.
std::optional<LocalTime> ParseDate(std::string_view text);
std::optional<LocalTime> ParseTime(std::string_view text);
std::optional<LocalTime> ParseDateTime(std::string_view text);

}  // namespace platform::time
