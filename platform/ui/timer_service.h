#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>

#include <QObject>
#include <QTimer>

#include "platform/time/clock.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

// Every window timer of the process, on the GUI thread. Due times are readings of the current
// clock. With the system clock one Qt timer waits for the next due time; with any other clock
// (a test's ManualClock moves without telling anyone) the service looks at it every few
// milliseconds while timers exist.
class TimerService {
 public:
  static TimerService& Instance();

  void Set(WindowHandle window, std::uintptr_t id, std::chrono::milliseconds interval);
  bool Kill(WindowHandle window, std::uintptr_t id);
  void KillAll(WindowHandle window);

 private:
  TimerService();
  void FireDue();
  void Schedule();

  struct Entry {
    std::chrono::milliseconds interval;
    time::Clock::MonotonicTime due;
  };
  std::map<std::pair<WindowHandle, std::uintptr_t>, Entry> timers_;
  QTimer wake_;
};

}  // namespace platform::ui
