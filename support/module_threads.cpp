#include "support/module_threads.h"

#include <atomic>
#include <condition_variable>
#include <utility>

ModuleThreads::~ModuleThreads() {
  std::list<Entry> threads;
  {
    std::lock_guard lock(mutex_);
    threads.swap(threads_);
  }
  for (Entry& entry : threads) entry.thread.request_stop();
  // Each jthread joins as the list goes.
}

void ModuleThreads::Start(std::function<void(std::stop_token)> run) {
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::jthread thread([run = std::move(run), ended](std::stop_token stop) {
    run(stop);
    ended->store(true);
  });
  std::list<Entry> finished;
  std::lock_guard lock(mutex_);
  for (auto it = threads_.begin(); it != threads_.end();) {
    auto next = std::next(it);
    if (it->ended->load()) finished.splice(finished.end(), threads_, it);
    it = next;
  }
  threads_.push_back({std::move(ended), std::move(thread)});
  // `finished` joins threads that have returned from their work, which takes no time.
}

std::size_t ModuleThreads::size() const {
  std::lock_guard lock(mutex_);
  return threads_.size();
}

ModuleThreads& TheModuleThreads() {
  static ModuleThreads threads;
  return threads;
}

bool SleepUnlessStopped(std::stop_token stop, std::chrono::milliseconds delay) {
  std::mutex mutex;
  std::condition_variable_any woken;
  std::unique_lock lock(mutex);
  // Nothing notifies the condition: only the stop or the time ends the wait.
  woken.wait_for(lock, stop, delay, [] { return false; });
  return !stop.stop_requested();
}
