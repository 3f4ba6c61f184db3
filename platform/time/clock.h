#pragma once

#include <chrono>
#include <memory>
#include <mutex>

namespace platform::time {

// A source of time. Code that waits or schedules reads the current clock (CurrentClock) instead
// of the system's, so that tests can run hours of timers in an instant with a ManualClock.
class Clock {
 public:
  using MonotonicTime = std::chrono::steady_clock::time_point;
  using WallTime = std::chrono::system_clock::time_point;

  virtual ~Clock() = default;
  // For durations and time-outs: never goes back.
  virtual MonotonicTime MonotonicNow() const = 0;
  // For dates and texts: may jump when the system time is changed.
  virtual WallTime WallNow() const = 0;
};

// The system's clocks. Stateless; any thread.
class SystemClock final : public Clock {
 public:
  MonotonicTime MonotonicNow() const override;
  WallTime WallNow() const override;
};

// A clock that moves only when told to. Both readings advance together; any thread may read or
// advance it.
class ManualClock final : public Clock {
 public:
  // Starts at the given wall time and an arbitrary fixed monotonic origin.
  explicit ManualClock(WallTime wall_start = WallTime{});

  MonotonicTime MonotonicNow() const override;
  WallTime WallNow() const override;

  void Advance(std::chrono::nanoseconds by);  // `by` must not be negative
  // Moves the wall reading only (a user changing the system time); monotonic stays.
  void SetWall(WallTime wall);

 private:
  mutable std::mutex mutex_;
  MonotonicTime monotonic_;
  WallTime wall_;
};

// The process-wide clock: the system clock until InstallClock is called. Install one clock at
// start-up (or at the start of a test) before threads that read it run; the returned reference
// stays valid until the next InstallClock, which a running reader must not race.
Clock& CurrentClock();

// Makes `clock` the current clock (nullptr puts the system clock back) and answers the clock it
// replaces, so that a test can restore it.
std::shared_ptr<Clock> InstallClock(std::shared_ptr<Clock> clock);

// Sleeps the calling thread for `duration` of real time (the system's sleep; fake clocks do not
// shorten it). Negative or zero durations only yield.
void Sleep(std::chrono::milliseconds duration);

}  // namespace platform::time
