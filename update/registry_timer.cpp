#include "update/registry_timer.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "host/options.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/time/local_time.h"
#include "platform/time/time_text.h"

namespace reg = platform::registry;
namespace ptime = platform::time;

namespace {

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

// The duration scans as the system's own readers scan it, field widths and all.
std::optional<std::chrono::seconds> ScanDuration(const std::string& text) {
  int days = 0, hours = 0, minutes = 0, seconds = 0;
  if (std::sscanf(text.c_str(), "%8d%2d%2d%2d", &days, &hours, &minutes, &seconds) != 4) {
    return std::nullopt;
  }
  return std::chrono::days(days) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
         std::chrono::seconds(seconds);
}

// Now, to the second: the stored set time carries no fraction either.
ptime::WallTime NowToTheSecond() {
  return std::chrono::floor<std::chrono::seconds>(ptime::CurrentClock().WallNow());
}

}  // namespace

bool IsRegistryTimerDue(std::string_view name) {
  const auto timer = ReadTimer(name);
  if (!timer) return true;
  const auto set_local = ptime::ParseDateTime(timer->set);
  const auto duration = ScanDuration(timer->duration);
  if (!set_local || !duration) return true;
  const auto set = ptime::FromLocalTime(*set_local);
  if (!set) return true;
  const ptime::WallTime now = NowToTheSecond();
  if (*set > now) return true;
  return *set + *duration < now;
}

void SetRegistryTimer(std::string_view name, int days, int hours, int minutes, int seconds) {
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kSetValue);
  if (!key) return;
  // The span is normalised first, so that hours, minutes and seconds always fit their two digits.
  const long long total =
      ((static_cast<long long>(days) * 24 + hours) * 60 + minutes) * 60 + seconds;
  char duration[40];
  std::snprintf(duration, sizeof duration, "%08lld%02lld%02lld%02lld", total / 86400,
                total / 3600 % 24, total / 60 % 60, total % 60);
  (void)key->WriteString(ValueName(name, "_set"), ptime::FormatDateTime(ptime::LocalTimeNow()));
  (void)key->WriteString(ValueName(name, "_duration"), duration);
}
