#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

// Threads a module starts without waiting for them where it starts them (a timer that outlives
// a short alert, probes still fetching when their dialog closes). They are joined when the
// module's static objects go, so that no thread runs the module's code once it is unloaded:
// each thread's stop token is requested then, and a thread that sleeps or loops watches it.
// Threads that have ended are joined as later ones start, so the set stays small.
class ModuleThreads {
 public:
  ModuleThreads() = default;
  ModuleThreads(const ModuleThreads&) = delete;
  ModuleThreads& operator=(const ModuleThreads&) = delete;
  // Requests every thread's stop and joins them all.
  ~ModuleThreads();

  // Runs `run` on a thread of its own. Throws std::system_error when no thread can be started.
  void Start(std::function<void(std::stop_token)> run);

  // The threads still under way (or ended but not yet joined).
  std::size_t size() const;

 private:
  struct Entry {
    std::shared_ptr<std::atomic<bool>> ended;
    std::jthread thread;
  };
  mutable std::mutex mutex_;
  std::list<Entry> threads_;
};

// The one set of this module (each module links its own copy).
ModuleThreads& TheModuleThreads();

// Sleeps for `delay` unless `stop` is requested first; answers whether the whole delay passed.
bool SleepUnlessStopped(std::stop_token stop, std::chrono::milliseconds delay);
