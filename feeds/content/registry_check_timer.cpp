#include "feeds/content/registry_check_timer.h"

#include <cstdio>

#include "host/options.h"
#include "platform/registry/registry.h"
#include "platform/time/clock.h"
#include "platform/time/local_time.h"
#include "platform/time/time_text.h"

namespace reg = platform::registry;
namespace ptime = platform::time;

namespace check_timer {
namespace {

std::optional<std::chrono::seconds> ParseDuration(const std::string& text) {
  int days = 0, hours = 0, minutes = 0, seconds = 0;
  if (std::sscanf(text.c_str(), "%8d%2d%2d%2d", &days, &hours, &minutes, &seconds) != 4) {
    return std::nullopt;
  }
  return std::chrono::seconds(((days * 24LL + hours) * 60 + minutes) * 60 + seconds);
}

}  // namespace

bool IsDue(const std::string& name) {
  auto key = reg::Key::Open(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kRead);
  if (!key.ok()) return true;
  auto set_text = key->ReadString(name + "_set");
  auto duration_text = key->ReadString(name + "_duration");
  if (!set_text.ok() || !duration_text.ok()) return true;
  const auto set_local = ptime::ParseDateTime(*set_text);
  const auto duration = ParseDuration(*duration_text);
  if (!set_local || !duration) return true;
  const auto set_at = ptime::FromLocalTime(*set_local);
  if (!set_at) return true;
  // The mark has whole seconds; so does the moment it is compared with.
  const auto now = std::chrono::floor<std::chrono::seconds>(ptime::CurrentClock().WallNow());
  if (*set_at > now) return true;
  return *set_at + *duration < now;
}

void Set(const std::string& name, int days, int hours, int minutes, int seconds) {
  auto key =
      reg::Key::Create(reg::Hive::kCurrentUser, OptionsKeyPath("Options"), reg::Access::kWrite);
  if (!key.ok()) return;
  const std::string set_text =
      ptime::FormatDateTime(ptime::ToLocalTime(ptime::CurrentClock().WallNow()));
  char duration[64];
  std::snprintf(duration, sizeof duration, "%8d%2d%2d%2d", days, hours, minutes, seconds);
  (void)key->WriteString(name + "_set", set_text);
  (void)key->WriteString(name + "_duration", duration);
}

}  // namespace check_timer
