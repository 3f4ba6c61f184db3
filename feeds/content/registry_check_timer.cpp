/*
 * Stores a named mark in the registry as two texts and decides from them whether work is due. Set
 * writes the current local time and the span; IsDue reads both and leaves the decision to IsDueAt,
 * which needs no registry. Whatever cannot be read counts as due, so a damaged mark causes an
 * extra run and does not block the work.
 */
#include "feeds/content/registry_check_timer.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "host/options.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/time/local_time.h"
#include "platform/time/time_text.h"

namespace reg = platform::registry;
namespace ptime = platform::time;

namespace check_timer {
namespace {

// Years a mark may carry; beyond them the clock's arithmetic would overflow.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2200;

std::optional<std::int64_t> ParseDurationSeconds(std::string_view text) {
  // Copied because sscanf needs a terminating null, which a string_view does not promise.
  const std::string terminated(text);
  int days = 0, hours = 0, minutes = 0, seconds = 0;
  if (std::sscanf(terminated.c_str(), "%8d%2d%2d%2d", &days, &hours, &minutes, &seconds) != 4) {
    return std::nullopt;
  }
  // At most eight digits of days: the sum stays far inside 64 bits.
  return ((std::int64_t{days} * 24 + hours) * 60 + minutes) * 60 + seconds;
}

std::optional<std::int64_t> ParseMarkSeconds(std::string_view text) {
  const auto local = ptime::ParseDateTime(text);
  // The year is tested before the conversion, so an out-of-range mark never reaches the clock
  // arithmetic.
  if (!local || local->year < kFirstYear || local->year > kLastYear) return std::nullopt;
  const auto wall = ptime::FromLocalTime(*local);
  if (!wall) return std::nullopt;
  return std::chrono::floor<std::chrono::seconds>(wall->time_since_epoch()).count();
}

}  // namespace

bool IsDueAt(std::string_view set_text, std::string_view duration_text,
             std::chrono::system_clock::time_point now) {
  const auto set_at = ParseMarkSeconds(set_text);
  const auto duration = ParseDurationSeconds(duration_text);
  if (!set_at || !duration) return true;
  // The mark has whole seconds; so does the moment it is compared with.
  const std::int64_t now_seconds =
      std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
  // Without this, a clock turned back by a year would hold the work up for that year.
  if (*set_at > now_seconds) return true;
  // Strictly earlier: a mark of 12:00:00 with 60 seconds is not yet due at 12:01:00 and is due
  // from 12:01:01.
  return *set_at + *duration < now_seconds;
}

bool IsDue(const std::string& name) {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kRead);
  if (!key.ok()) return true;
  auto set_text = key->ReadString(name + "_set");
  auto duration_text = key->ReadString(name + "_duration");
  if (!set_text.ok() || !duration_text.ok()) return true;
  return IsDueAt(*set_text, *duration_text, ptime::CurrentClock().WallNow());
}

void Set(const std::string& name, int days, int hours, int minutes, int seconds) {
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kWrite);
  // With nothing written, IsDue goes on judging by whatever values were there before.
  if (!key.ok()) return;
  const std::string set_text =
      ptime::FormatDateTime(ptime::ToLocalTime(ptime::CurrentClock().WallNow()));
  // Four ints of at most 11 characters make 44, so the text and its terminator fit even when a
  // value is wider than its field.
  char duration[64];
  std::snprintf(duration, sizeof duration, "%8d%2d%2d%2d", days, hours, minutes, seconds);
  (void)key->WriteString(name + "_set", set_text);
  (void)key->WriteString(name + "_duration", duration);
}

}  // namespace check_timer
