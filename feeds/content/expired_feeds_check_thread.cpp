#include "feeds/content/expired_feeds_check_thread.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

struct Request {
  ExpiredFeedsSources sources;
  std::function<void(bool ran)> done;
};

void Tell(const std::function<void(bool)>& done, bool ran) {
  if (done) done(ran);
}

// The thread and the one request that waits for it. The thread starts with the first request and
// keeps its own check object (its mutex handle) and registry connection for the next ones.
class CheckThread {
 public:
  ~CheckThread() { Stop(); }

  void Request(::Request request) {
    std::optional<::Request> replaced;
    {
      std::lock_guard lock(mutex_);
      if (pending_) replaced = std::move(pending_);
      pending_ = std::move(request);
      if (!thread_.joinable()) {
        stop_ = std::make_shared<bool>(false);
        thread_ = std::thread([this, stop = stop_] { Work(*stop); });
      }
    }
    wake_.notify_all();
    if (replaced) Tell(replaced->done, false);
  }

  void Stop() {
    std::optional<::Request> dropped;
    std::thread ending;
    {
      std::lock_guard lock(mutex_);
      if (stop_) *stop_ = true;
      dropped = std::move(pending_);
      pending_.reset();
      ending = std::move(thread_);
    }
    // All: a thread started since may wait beside the one that ends.
    wake_.notify_all();
    if (ending.joinable()) ending.join();
    if (dropped) Tell(dropped->done, false);
  }

 private:
  // `stop` is this thread's own flag (read under mutex_), so that a thread started after a Stop
  // never keeps the one that is ending alive.
  void Work(const bool& stop) {
    CExpiredFeedsCheck check;
    for (;;) {
      ::Request request;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop || pending_.has_value(); });
        if (stop) return;
        request = std::move(*pending_);
        pending_.reset();
      }
      Tell(request.done, check.Run(request.sources));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<::Request> pending_;
  std::shared_ptr<bool> stop_;  // the running thread's
  std::thread thread_;
};

CheckThread& Thread() {
  static CheckThread thread;
  return thread;
}

}  // namespace

void RequestExpiredFeedsCheck(ExpiredFeedsSources sources, std::function<void(bool ran)> done) {
  Thread().Request({std::move(sources), std::move(done)});
}

void StopExpiredFeedsChecks() {
  Thread().Stop();
}
