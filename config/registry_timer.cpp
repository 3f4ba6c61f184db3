#include "config/registry_timer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "config/options.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/time/time_text.h"

namespace reg = platform::registry;
namespace ptime = platform::time;

namespace {

// Years a mark may carry: the nanosecond clock cannot hold a moment past 2262, and no mark this
// toolbar writes lies before 1970.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2200;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kMostDays = 99999999;  // what eight digits hold

std::string ValueName(std::string_view name, std::string_view suffix) {
  return std::string(name) + std::string(suffix);
}

struct StoredTimer {
  std::string set;
  std::string duration;
};

std::optional<StoredTimer> ReadTimer(std::string_view name) {
  auto key =
      reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kQueryValue);
  if (!key) return std::nullopt;
  auto set = key->ReadString(ValueName(name, "_set"));
  auto duration = key->ReadString(ValueName(name, "_duration"));
  if (!set || !duration) return std::nullopt;
  return StoredTimer{*set, *duration};
}

// The duration scans as the system's own readers scan it, field widths and all. Eight digits of
// days and two of each other field keep the sum far inside 64 bits, signs included.
std::optional<std::int64_t> ScanDurationSeconds(std::string_view text) {
  const std::string terminated(text);
  int days = 0, hours = 0, minutes = 0, seconds = 0;
  if (std::sscanf(terminated.c_str(), "%8d%2d%2d%2d", &days, &hours, &minutes, &seconds) != 4) {
    return std::nullopt;
  }
  return ((std::int64_t{days} * 24 + hours) * 60 + minutes) * 60 + seconds;
}

std::optional<std::int64_t> MarkSeconds(std::string_view text) {
  const auto local = ptime::ParseDateTime(text);
  if (!local || local->year < kFirstYear || local->year > kLastYear) return std::nullopt;
  const auto wall = ptime::FromLocalTime(*local);
  if (!wall) return std::nullopt;
  return std::chrono::floor<std::chrono::seconds>(wall->time_since_epoch()).count();
}

std::string DurationText(int days, int hours, int minutes, int seconds) {
  const std::int64_t total =
      std::clamp<std::int64_t>(((std::int64_t{days} * 24 + hours) * 60 + minutes) * 60 + seconds, 0,
                               (kMostDays + 1) * kSecondsPerDay - 1);
  char text[40];
  std::snprintf(text, sizeof text, "%08lld%02lld%02lld%02lld",
                static_cast<long long>(total / kSecondsPerDay),
                static_cast<long long>(total / 3600 % 24), static_cast<long long>(total / 60 % 60),
                static_cast<long long>(total % 60));
  return text;
}

}  // namespace

bool IsRegistryTimerDueAt(std::string_view set_text, std::string_view duration_text,
                          ptime::WallTime now) {
  const auto set = MarkSeconds(set_text);
  const auto duration = ScanDurationSeconds(duration_text);
  if (!set || !duration) return true;
  // The stored mark has no fraction, so neither has the moment it is compared with.
  const std::int64_t now_seconds =
      std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
  if (*set > now_seconds) return true;
  return *set + *duration < now_seconds;
}

bool IsRegistryTimerDue(std::string_view name) {
  const auto timer = ReadTimer(name);
  if (!timer) return true;
  return IsRegistryTimerDueAt(timer->set, timer->duration, ptime::CurrentClock().WallNow());
}

void SetRegistryTimer(std::string_view name, int days, int hours, int minutes, int seconds) {
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kSetValue);
  if (!key) return;
  (void)key->WriteString(ValueName(name, "_set"), ptime::FormatDateTime(ptime::LocalTimeNow()));
  (void)key->WriteString(ValueName(name, "_duration"), DurationText(days, hours, minutes, seconds));
}
