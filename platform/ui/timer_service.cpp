/*
 * Runs all window timers from one map of due times and one single-shot QTimer. Set, Kill, KillAll
 * and FireDue each end in Schedule, which re-arms the QTimer or stops it when the map is empty. On
 * timeout FireDue sends kTimer to the windows whose time has come.
 */
#include "platform/ui/timer_service.h"

#include <algorithm>
#include <vector>

#include "platform/ui/window.h"

namespace platform::ui {
namespace {

constexpr std::chrono::milliseconds kFakeClockPoll{5};
// A cap on one wait, so that a clock installed meanwhile is noticed soon.
constexpr std::chrono::milliseconds kLongestWait{250};

bool IsSystemClock(const time::Clock& clock) {
  return dynamic_cast<const time::SystemClock*>(&clock) != nullptr;
}

}  // namespace

// Never deleted, so no static destructor touches the QTimer after the application object has gone.
TimerService& TimerService::Instance() {
  static TimerService* service = new TimerService;
  return *service;
}

TimerService::TimerService() {
  wake_.setSingleShot(true);
  QObject::connect(&wake_, &QTimer::timeout, [this] { FireDue(); });
}

// Setting an existing window and id pair replaces its entry, so the period restarts from now. The
// 1 ms floor keeps a zero interval from being due again at the very same clock reading.
void TimerService::Set(WindowHandle window, std::uintptr_t id, std::chrono::milliseconds interval) {
  if (!IsWindow(window)) return;
  interval = std::max(interval, std::chrono::milliseconds{1});
  timers_[{window, id}] = Entry{interval, time::CurrentClock().MonotonicNow() + interval};
  Schedule();
}

bool TimerService::Kill(WindowHandle window, std::uintptr_t id) {
  const bool found = timers_.erase({window, id}) > 0;
  Schedule();
  return found;
}

void TimerService::KillAll(WindowHandle window) {
  std::erase_if(timers_, [window](const auto& entry) { return entry.first.first == window; });
  Schedule();
}

void TimerService::FireDue() {
  const time::Clock::MonotonicTime now = time::CurrentClock().MonotonicNow();
  std::vector<std::pair<WindowHandle, std::uintptr_t>> due;
  for (auto& [key, entry] : timers_) {
    if (entry.due <= now) {
      due.push_back(key);
      // The next due time counts from now, not from the old one, so missed periods are skipped: a
      // 1 s timer after a 10 min jump fires once. Doing this before any dispatch lets a handler's
      // own Set or Kill have the last word.
      entry.due = now + entry.interval;
    }
  }
  // Handlers may set or kill timers and destroy windows: each one is looked up afresh.
  for (const auto& [window, id] : due) {
    if (!timers_.contains({window, id})) continue;
    if (Window* target = FindWindow(window)) target->Dispatch({msg::kTimer, id, 0});
  }
  Schedule();
}

void TimerService::Schedule() {
  if (timers_.empty()) {
    wake_.stop();
    return;
  }
  const time::Clock& clock = time::CurrentClock();
  std::chrono::milliseconds wait = kFakeClockPoll;
  if (IsSystemClock(clock)) {
    auto next = timers_.begin()->second.due;
    for (const auto& [key, entry] : timers_) next = std::min(next, entry.due);
    // Rounding up matters: 0.4 ms left becomes 1 ms, where 0 would wake the service too early and
    // make it spin. An overdue timer gives a negative value, clamped to 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - clock.MonotonicNow());
    wait = std::clamp(left, std::chrono::milliseconds{0}, kLongestWait);
  }
  wake_.start(static_cast<int>(wait.count()));
}

}  // namespace platform::ui
