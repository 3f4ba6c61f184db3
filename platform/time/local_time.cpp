#include "platform/time/local_time.h"

#include <cstdint>
#include <ctime>

#include "platform/time/clock.h"

namespace platform::time {

LocalTime ToLocalTime(WallTime when) {
  using namespace std::chrono;
  const auto since_epoch = when.time_since_epoch();
  auto whole = duration_cast<seconds>(since_epoch);
  if (whole > since_epoch) whole -= seconds(1);  // before 1970 rounds towards the past
  const auto millis = duration_cast<milliseconds>(since_epoch - whole);
  const std::time_t t = static_cast<std::time_t>(whole.count());
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalTime local;
  local.year = tm.tm_year + 1900;
  local.month = tm.tm_mon + 1;
  local.day = tm.tm_mday;
  local.hour = tm.tm_hour;
  local.minute = tm.tm_min;
  local.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  local.millisecond = static_cast<int>(millis.count());
  local.day_of_week = tm.tm_wday;
  return local;
}

std::optional<WallTime> FromLocalTime(const LocalTime& local) {
  // Years far outside what a wall-clock moment holds (about 1678 to 2262) are refused before
  // any arithmetic on them can overflow; mktime then works on fields it can carry.
  if (local.year < 1600 || local.year > 2300) return std::nullopt;
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;  // let the C library decide whether summer time applies
  tm.tm_wday = -1;   // mktime fills it in on success only: -1 is also a valid time_t
  const std::time_t t = std::mktime(&tm);
  if (tm.tm_wday < 0) return std::nullopt;
  // The moment must fit the clock's nanosecond count with any millisecond field added (an int
  // of milliseconds is under 25 days).
  using std::chrono::duration_cast;
  constexpr std::int64_t kLimit =
      duration_cast<std::chrono::seconds>(WallTime::duration::max()).count() - 25 * 86400;
  if (t > kLimit || t < -kLimit) return std::nullopt;
  return std::chrono::system_clock::from_time_t(t) + std::chrono::milliseconds(local.millisecond);
}

LocalTime LocalTimeNow() {
  return ToLocalTime(CurrentClock().WallNow());
}

}  // namespace platform::time
