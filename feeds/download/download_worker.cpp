#include "feeds/download/download_worker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "config/data_folders.h"
#include "config/named_objects.h"
#include "feeds/download/batch_download.h"
#include "feeds/download/file_download_queue.h"
#include "platform/sync/shared_value.h"
#include "resources/ostrin/strings.h"

namespace {

using namespace std::chrono_literals;
using platform::sync::MutexWait;

// How often a waiting or pausing worker looks up to see whether it should end.
constexpr platform::sync::Timeout kMutexPoll = 200ms;

// The count of announcements, shared by every process of the user (the "Global\" rule as for
// the worker's mutex). A worker remembers the count before it looks at the queue; a different
// count during its pause means batches came after that look.
std::unique_ptr<platform::sync::SharedValue> OpenQueuedCount() {
  auto value = platform::sync::SharedValue::Create(NamedObjectName(
      "DownloadQueued_" +
      std::string(resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid))));
  return value.ok() ? std::move(*value) : nullptr;
}

// Stop requests shared by the pool and one worker thread.
struct StopSignal {
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::atomic<bool> finished = false;

  void Request() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_all();
  }
  // Sleeps for `pause` unless asked to stop; answers whether the worker should go on.
  bool SleepFor(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex);
    return !wake.wait_for(lock, pause, [this] { return stop; });
  }
  bool Stopping() {
    std::lock_guard lock(mutex);
    return stop;
  }
};

class DownloadWorker {
 public:
  DownloadWorker(DownloadWorkerSettings settings, StopSignal& signal)
      : settings_(std::move(settings)), signal_(signal) {}

  void Run() {
    std::string mutex_name =
        settings_.mutex_name.empty()
            ? "DownloadToCache_" +
                  std::string(resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid))
            : settings_.mutex_name;
    std::unique_ptr<platform::sync::NamedMutex> mutex = CreateNamedMutex(mutex_name);
    if (!mutex || !Acquire(*mutex)) return;
    queued_count_ = OpenQueuedCount();
    WorkWhileWanted();
    (void)mutex->Release();
  }

 private:
  bool Wanted() { return !signal_.Stopping() && settings_.window_alive(); }

  // An abandoned mutex counts as acquired: the queue file it guarded is rewritten atomically, so
  // a dead worker leaves nothing half-done behind.
  bool Acquire(platform::sync::NamedMutex& mutex) {
    while (Wanted()) {
      switch (mutex.Wait(kMutexPoll)) {
        case MutexWait::kAcquired:
        case MutexWait::kAbandoned:
          return true;
        case MutexWait::kTimedOut:
          continue;
        case MutexWait::kFailed:
          return false;
      }
    }
    return false;
  }

  void WorkWhileWanted() {
    std::string version = settings_.toolbar_version.empty()
                              ? resources::ostrin::ResourceString(resources::ostrin::kIdsVersion)
                              : settings_.toolbar_version;
    while (Wanted()) {
      std::chrono::milliseconds pause = Step(version);
      if (content_changed_ && pause != 0ms) {
        if (settings_.rebuild_my_content) settings_.rebuild_my_content();
        content_changed_ = false;
      }
      if (!SleepWhileWanted(pause)) return;
    }
  }

  // Looks up every poll interval, so that a worker whose window went ends soon, normally long
  // before the process winds down its static objects, and one whose queue got new batches since
  // its last look goes back to work.
  bool SleepWhileWanted(std::chrono::milliseconds pause) {
    const auto until = std::chrono::steady_clock::now() + pause;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left <= 0ms) return Wanted();
      if (!signal_.SleepFor(std::min(left, kMutexPoll)) || !settings_.window_alive()) return false;
      if (QueuedCount() != seen_count_) return Wanted();
    }
  }

  std::uint64_t QueuedCount() const { return queued_count_ ? queued_count_->Load() : 0; }

  std::unique_ptr<CFileDownloadQueue> OpenQueue(const std::string& data_folder) {
    std::string path =
        settings_.queue_path.empty() ? data_folder + kDownloadQueueFileName : settings_.queue_path;
    auto queue = CFileDownloadQueue::Create(path);
    return queue ? std::move(*queue) : nullptr;
  }

  // One batch; answers the pause before the next step.
  std::chrono::milliseconds Step(const std::string& version) {
    seen_count_ = QueuedCount();
    auto data_folder = UserDataFolder();
    if (!data_folder) return settings_.retry_pause;
    std::unique_ptr<CFileDownloadQueue> queue = OpenQueue(*data_folder);
    CFileDownloadBatch batch;
    if (!queue || queue->PeekFirst(batch) != QueueStatus::kOk) return settings_.retry_pause;
    DownloadOutcome outcome = FetchBatch(batch, version, *data_folder, settings_.download);
    (void)queue->RemoveBatch(batch);
    if (outcome.ok) {
      PlaceBatch(batch);
      if (batch.LastUpdateCheck.empty()) Notify(batch.Entries.front().Url);
      return 0ms;
    }
    if (outcome.drop) return 0ms;
    (void)queue->AddBatch(batch);
    return settings_.retry_pause;
  }

  void Notify(const std::string& url) {
    content_changed_ = true;
    (void)settings_.notify(RecordDownloadedAddress(url));
  }

  DownloadWorkerSettings settings_;
  StopSignal& signal_;
  bool content_changed_ = false;
  std::unique_ptr<platform::sync::SharedValue> queued_count_;
  std::uint64_t seen_count_ = 0;
};

struct RunningWorker {
  StopSignal signal;
  std::thread thread;
};

// Owns the worker threads, so that none of them is still running module code once the module's
// static objects are gone.
class WorkerPool {
 public:
  // The address tickets exist before the pool, so they are still there while its destruction
  // waits for the workers.
  WorkerPool() { (void)DownloadedAddress(0); }
  ~WorkerPool() { StopAll(); }

  void Start(DownloadWorkerSettings settings) {
    std::lock_guard lock(mutex_);
    ReapFinished();
    RunningWorker& worker = workers_.emplace_back();
    StopSignal& signal = worker.signal;
    worker.thread = std::thread([settings = std::move(settings), &signal]() mutable {
      DownloadWorker(std::move(settings), signal).Run();
      signal.finished = true;
    });
  }

  void StopAll() {
    std::list<RunningWorker> stopping;
    {
      std::lock_guard lock(mutex_);
      stopping.swap(workers_);
    }
    for (RunningWorker& worker : stopping) worker.signal.Request();
    for (RunningWorker& worker : stopping) {
      if (worker.thread.joinable()) worker.thread.join();
    }
  }

 private:
  void ReapFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (!it->signal.finished) {
        ++it;
        continue;
      }
      it->thread.join();
      it = workers_.erase(it);
    }
  }

  std::mutex mutex_;
  std::list<RunningWorker> workers_;
};

WorkerPool& Pool() {
  static WorkerPool pool;
  return pool;
}

}  // namespace

void StartDownloadWorker(DownloadWorkerSettings settings) {
  if (!settings.notify || !settings.window_alive) return;
  Pool().Start(std::move(settings));
}

void StopDownloadWorkers() {
  Pool().StopAll();
}

void AnnounceQueuedDownloads() {
  // Opened for each announcement, so that it follows the user's namespace as resolved now; the
  // workers hold the count open, and without a worker nobody needs to hear.
  const std::unique_ptr<platform::sync::SharedValue> count = OpenQueuedCount();
  if (!count) return;
  std::uint64_t seen = count->Load();
  while (!count->CompareExchange(seen, seen + 1)) {
  }
}
