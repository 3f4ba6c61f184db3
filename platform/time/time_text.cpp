/*
 * Turns LocalTime fields into fixed-format texts and back, without asking the time zone. Parsing
 * checks length and separators, then digits, then ranges. The readers may leave their output half
 * written on failure, so the public functions hand it out only on success. Date and time fill
 * separate fields, which lets ParseDateTime run both readers on one object.
 */
#include "platform/time/time_text.h"

#include <cstdio>

namespace platform::time {
namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12 because it indexes the table; ReadDate checks that first.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Day of the week of a Gregorian date (0 = Sunday), by Sakamoto's method.
int DayOfWeek(int year, int month, int day) {
  static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, which puts the leap day last. For 2024-02-29:
  // 2023 + 505 - 20 + 5 + 3 + 29 = 2545, and 2545 % 7 = 4, a Thursday.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    // Signs and spaces fail here too, which a library number parser might accept.
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool ReadDate(std::string_view text, LocalTime& out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  if (!ReadDigits(text, 0, 4, out.year) || !ReadDigits(text, 5, 2, out.month) ||
      !ReadDigits(text, 8, 2, out.day)) {
    return false;
  }
  if (out.year < 1 || out.month < 1 || out.month > 12) return false;
  if (out.day < 1 || out.day > DaysInMonth(out.year, out.month)) return false;
  out.day_of_week = DayOfWeek(out.year, out.month, out.day);
  return true;
}

bool ReadTime(std::string_view text, LocalTime& out) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
  if (!ReadDigits(text, 0, 2, out.hour) || !ReadDigits(text, 3, 2, out.minute) ||
      !ReadDigits(text, 6, 2, out.second)) {
    return false;
  }
  // Upper bounds are enough, as bare digits cannot give a negative value.
  return out.hour <= 23 && out.minute <= 59 && out.second <= 59;
}

}  // namespace

std::string FormatDate(const LocalTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.year, when.month, when.day);
  return text;
}

std::string FormatTime(const LocalTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", when.hour, when.minute, when.second);
  return text;
}

std::string FormatDateTime(const LocalTime& when) {
  return FormatDate(when) + " " + FormatTime(when);
}

std::optional<LocalTime> ParseDate(std::string_view text) {
  LocalTime parsed;
  if (!ReadDate(text, parsed)) return std::nullopt;
  return parsed;
}

std::optional<LocalTime> ParseTime(std::string_view text) {
  LocalTime parsed;
  if (!ReadTime(text, parsed)) return std::nullopt;
  return parsed;
}

std::optional<LocalTime> ParseDateTime(std::string_view text) {
  LocalTime parsed;
  // 10 for the date, 1 for the space and 8 for the time; this also keeps both substr calls in
  // range.
  if (text.size() != 19 || text[10] != ' ') return std::nullopt;
  if (!ReadDate(text.substr(0, 10), parsed) || !ReadTime(text.substr(11), parsed)) {
    return std::nullopt;
  }
  return parsed;
}

}  // namespace platform::time
