#include "platform/time/clock.h"

#include <atomic>
#include <thread>

namespace platform::time {

Clock::MonotonicTime SystemClock::MonotonicNow() const {
  return std::chrono::steady_clock::now();
}

Clock::WallTime SystemClock::WallNow() const {
  return std::chrono::system_clock::now();
}

// The monotonic origin is arbitrary but far from zero, so that code subtracting time-outs from
// "now" never goes below the clock's epoch.
ManualClock::ManualClock(WallTime wall_start)
    : monotonic_(MonotonicTime{} + std::chrono::hours(24 * 365)), wall_(wall_start) {}

Clock::MonotonicTime ManualClock::MonotonicNow() const {
  std::lock_guard lock(mutex_);
  return monotonic_;
}

Clock::WallTime ManualClock::WallNow() const {
  std::lock_guard lock(mutex_);
  return wall_;
}

void ManualClock::Advance(std::chrono::nanoseconds by) {
  if (by.count() < 0) return;
  std::lock_guard lock(mutex_);
  monotonic_ += by;
  wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
}

void ManualClock::SetWall(WallTime wall) {
  std::lock_guard lock(mutex_);
  wall_ = wall;
}

namespace {

std::mutex& InstallMutex() {
  static std::mutex mutex;
  return mutex;
}

// The installed clock is kept alive here; readers go through the atomic raw pointer so that
// reading the clock never takes a lock.
std::shared_ptr<Clock>& Installed() {
  static std::shared_ptr<Clock> installed = std::make_shared<SystemClock>();
  return installed;
}

std::atomic<Clock*>& CurrentPointer() {
  static std::atomic<Clock*> current{Installed().get()};
  return current;
}

}  // namespace

Clock& CurrentClock() {
  return *CurrentPointer().load(std::memory_order_acquire);
}

std::shared_ptr<Clock> InstallClock(std::shared_ptr<Clock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  std::lock_guard lock(InstallMutex());
  CurrentPointer();  // bound to the first installed clock before it is replaced
  std::shared_ptr<Clock> previous = std::move(Installed());
  Installed() = std::move(clock);
  CurrentPointer().store(Installed().get(), std::memory_order_release);
  return previous;
}

void Sleep(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(duration);
}

}  // namespace platform::time
