#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sync/named_mutex.h"
#include "platform/sync/shared_value.h"

struct Options;

// Counts one minute of the cycle timer: only while scrolling is on, the ticker is not a plain
// button and CycleFeeds is on. True (and the counter back at 0) when CycleFeedInterval minutes
// have passed and the window should try to switch feeds. Pure apart from `counter`.
bool CountCycleMinute(const Options& options, std::uint32_t& counter);

// The time of the last automatic feed switch, shared by every process of the user that runs the
// toolbar, and the mutex "ZeltToolbar_CycleFeeds_<band CLSID>" that makes a switch one decision.
// The value holds the switch's wall time in milliseconds since the epoch; 0 means "never".
//
// Threads: each toolbar window makes its own object and uses it on its thread.
class CTickerCycle {
 public:
  // Opens the mutex and the shared value; what cannot be had is done without (no mutex: the
  // decision runs unlocked; no value: every window switches on its own).
  CTickerCycle();
  ~CTickerCycle();
  CTickerCycle(const CTickerCycle&) = delete;
  CTickerCycle& operator=(const CTickerCycle&) = delete;

  // Under the mutex: when another window switched less than 30 seconds ago, nothing; otherwise
  // stores the current time (platform clock) as the last switch and runs `switch_feed` before
  // releasing. Answers whether it ran.
  bool TrySwitch(const std::function<void()>& switch_feed);

  // Stores the current time as the last switch: every process does so once, when it first loads
  // the toolbar, so that no window switches in its first half minute.
  static void MarkProcessStart();

 private:
  std::unique_ptr<platform::sync::NamedMutex> mutex_;
  std::unique_ptr<platform::sync::SharedValue> last_switch_;
};
