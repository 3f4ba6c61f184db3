#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "testing/http_server/http_server.h"

namespace update_testing {

// Runs `rescue` when it is not disarmed within `limit`, so that a call stuck on a server that
// never answers fails its test (the rescue stops the server) instead of hanging it.
class Watchdog {
 public:
  Watchdog(std::chrono::milliseconds limit, std::function<void()> rescue)
      : thread_([this, limit, rescue = std::move(rescue)] {
          std::unique_lock lock(mutex_);
          if (done_signal_.wait_for(lock, limit, [this] { return done_; })) return;
          fired_ = true;
          lock.unlock();
          rescue();
        }) {}
  ~Watchdog() { (void)Disarm(); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Ends the watch and answers whether the rescue had to run.
  bool Disarm() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_signal_.notify_all();
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_signal_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;
};

// Whether the server has received a request for `path`.
inline bool WasAsked(const testing_support::HttpServer& server, const std::string& path) {
  for (const testing_support::HttpRequest& request : server.Requests()) {
    if (request.path == path) return true;
  }
  return false;
}

}  // namespace update_testing
