#include "feeds/content/expired_feeds_check_thread.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

struct Request {
  std::uint64_t number = 0;
  ExpiredFeedsSources sources;
  std::function<void(bool ran)> done;
};

void Tell(const std::optional<Request>& request, bool ran) {
  if (request && request->done) request->done(ran);
}

// The thread and the one request that waits for it. The thread starts with the first request and
// keeps its own check object (its mutex handle) and registry connection for the next ones.
class CheckThread {
 public:
  ~CheckThread() { Stop(); }

  std::uint64_t Ask(ExpiredFeedsSources sources, std::function<void(bool)> done) {
    std::optional<Request> replaced;
    std::uint64_t number = 0;
    {
      std::lock_guard lock(mutex_);
      number = ++last_number_;
      replaced = std::exchange(pending_, Request{number, std::move(sources), std::move(done)});
      if (!thread_.joinable()) {
        stop_ = std::make_shared<bool>(false);
        thread_ = std::thread([this, stop = stop_] { Work(*stop); });
      }
    }
    changed_.notify_all();
    Tell(replaced, false);
    return number;
  }

  void Forget(std::uint64_t number) {
    std::optional<Request> dropped;
    {
      std::unique_lock lock(mutex_);
      if (pending_ && pending_->number == number) dropped = std::exchange(pending_, std::nullopt);
      changed_.wait(lock, [&] { return running_ != number; });
    }
    Tell(dropped, false);
  }

  void Stop() {
    std::optional<Request> dropped;
    std::thread ending;
    {
      std::lock_guard lock(mutex_);
      if (stop_) *stop_ = true;
      dropped = std::exchange(pending_, std::nullopt);
      ending = std::move(thread_);
    }
    // All: a thread started since may wait beside the one that ends.
    changed_.notify_all();
    if (ending.joinable()) ending.join();
    Tell(dropped, false);
  }

 private:
  // `stop` is this thread's own flag (read under mutex_), so that a thread started after a Stop
  // never keeps the one that is ending alive.
  void Work(const bool& stop) {
    CExpiredFeedsCheck check;
    for (;;) {
      std::optional<Request> request;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop || pending_.has_value(); });
        if (stop) return;
        request = std::exchange(pending_, std::nullopt);
        running_ = request->number;
      }
      // Told before the request counts as over, so that whoever forgets it finds it answered.
      Tell(request, check.Run(request->sources));
      {
        std::lock_guard lock(mutex_);
        running_ = 0;
      }
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Request> pending_;
  std::uint64_t running_ = 0;  // the number of the check under way
  std::uint64_t last_number_ = 0;
  std::shared_ptr<bool> stop_;  // the running thread's
  std::thread thread_;
};

CheckThread& Thread() {
  static CheckThread thread;
  return thread;
}

}  // namespace

std::uint64_t RequestExpiredFeedsCheck(ExpiredFeedsSources sources,
                                       std::function<void(bool ran)> done) {
  return Thread().Ask(std::move(sources), std::move(done));
}

void ForgetExpiredFeedsCheck(std::uint64_t number) {
  if (number != 0) Thread().Forget(number);
}

void StopExpiredFeedsChecks() {
  Thread().Stop();
}
