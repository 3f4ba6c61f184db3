#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace testing_support::http_internal {

// Raised once when the server stops; everything that waits inside the server waits on this so
// that Stop is prompt however long a route meant to take.
class StopSignal {
 public:
  void Raise() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      raised_ = true;
    }
    changed_.notify_all();
  }
  bool raised() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return raised_;
  }
  // Sleeps up to `ms`; false when the signal was raised meanwhile (or before).
  bool SleepFor(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return raised_; });
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return raised_; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool raised_ = false;
};

}  // namespace testing_support::http_internal
