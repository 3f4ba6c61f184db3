/*
 * Times the automatic feed change and keeps several toolbar windows from making it together.
 * CountCycleMinute counts one window's own minutes; when it answers true, the window is due to
 * call TrySwitch, which compares the clock with a last-switch time shared between processes.
 * MarkProcessStart writes that same time, so a fresh process counts as having just switched.
 */
#include "feeds/ticker/ticker_cycle.h"

#include <chrono>
#include <mutex>
#include <string>

#include "config/lock_mutex.h"
#include "config/named_objects.h"
#include "config/options.h"
#include "platform/time/clock.h"
#include "resources/ostrin/strings.h"

namespace {

// Another window's switch this close to now counts as this interval's switch.
constexpr std::chrono::seconds kSwitchWindow{30};

std::string WithBandClsid(const char* prefix) {
  return std::string(prefix) +
         std::string(resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid));
}

// Null when the value cannot be created; both users test for that.
std::unique_ptr<platform::sync::SharedValue> OpenLastSwitch() {
  auto value =
      platform::sync::SharedValue::Create(NamedObjectName(WithBandClsid("ZeltToolbar_LastCycle_")));
  return value.ok() ? std::move(*value) : nullptr;
}

std::uint64_t NowMilliseconds() {
  const auto now = platform::time::CurrentClock().WallNow().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  // 0 stands for "never", so a clock at the epoch still counts as a time.
  return ms > 0 ? static_cast<std::uint64_t>(ms) : 1;
}

}  // namespace

bool CountCycleMinute(const Options& options, std::uint32_t& counter) {
  // Leaves `counter` as it is, so counting goes on from there when cycling applies again.
  if (!options.TickerScrollingEnabled || options.TickerAsButtonOnly || !options.CycleFeeds) {
    return false;
  }
  // With an interval of 3 the calls answer false, false, true. An interval of 0 or 1 answers true
  // on every call.
  if (++counter < options.CycleFeedInterval) return false;
  counter = 0;
  return true;
}

CTickerCycle::CTickerCycle()
    : mutex_(CreateNamedMutex(WithBandClsid("ZeltToolbar_CycleFeeds_"))),
      last_switch_(OpenLastSwitch()) {}

CTickerCycle::~CTickerCycle() = default;

bool CTickerCycle::TrySwitch(const std::function<void()>& switch_feed) {
  // Held over the check, the store and the callback. A window that waited here then reads the time
  // just stored and gives up.
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  const std::uint64_t now = NowMilliseconds();
  if (last_switch_) {
    const std::uint64_t last = last_switch_->Load();
    const auto window = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(kSwitchWindow).count());
    // With a last switch at 1000 ms, 30999 is refused and 31000 is allowed.
    if (last != 0 && last + window > now) return false;
    last_switch_->Store(now);
  }
  switch_feed();
  return true;
}

void CTickerCycle::MarkProcessStart() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Kept open for the life of the process, like the module's data section it stands for.
    static std::unique_ptr<platform::sync::SharedValue> value = OpenLastSwitch();
    if (value) value->Store(NowMilliseconds());
  });
}
