// The download queue with N feeds due at once, as the freshness check queues them on a window's
// thread: all N batches added to an empty queue in one locked read-modify-write; then the same
// call again, which finds every one queued already and writes nothing.
#include <string>

#include <benchmark/benchmark.h>

#include "feeds/download/file_download_queue.h"
#include "platform/fs/file_system.h"
#include "testing/sandbox.h"
#include "testing/scale_benchmark.h"

namespace {

CFileDownloadBatchList StaleFeeds(std::int64_t count, const std::string& folder) {
  CFileDownloadBatchList batches;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string id = std::to_string(i);
    batches.push_back(CFileDownloadQueue::FileBatch("http://feeds.example/" + id + ".xml",
                                                    folder + "/cache" + id, true));
  }
  return batches;
}

void BM_QueueNStaleFeeds(benchmark::State& state) {
  testing_support::Sandbox sandbox;
  const std::string path = sandbox.Path("downloadQueue.xml");
  auto queue = CFileDownloadQueue::Create(path);
  if (!queue.ok()) {
    state.SkipWithError("no queue");
    return;
  }
  const CFileDownloadBatchList stale = StaleFeeds(state.range(0), sandbox.root());
  for (auto _ : state) {
    state.PauseTiming();
    (void)platform::fs::DeleteFile(path);
    state.ResumeTiming();
    if ((*queue)->AddBatches(stale) != QueueStatus::kOk) state.SkipWithError("not queued");
  }
  testing_support::ReportItems(state, state.range(0));
}
// 10, 1,000 and 100,000 stale feeds added to an empty queue in one read-modify-write.
BENCHMARK(BM_QueueNStaleFeeds)->Apply([](auto* b) { testing_support::ScaleSizes(b); });

void BM_QueueNStaleFeedsAlreadyQueued(benchmark::State& state) {
  testing_support::Sandbox sandbox;
  auto queue = CFileDownloadQueue::Create(sandbox.Path("downloadQueue.xml"));
  const CFileDownloadBatchList stale = StaleFeeds(state.range(0), sandbox.root());
  if (!queue.ok() || (*queue)->AddBatches(stale) != QueueStatus::kOk) {
    state.SkipWithError("no queue");
    return;
  }
  for (auto _ : state) {
    if ((*queue)->AddBatches(stale) != QueueStatus::kOk) state.SkipWithError("not read");
  }
  testing_support::ReportItems(state, state.range(0));
}
BENCHMARK(BM_QueueNStaleFeedsAlreadyQueued)->Apply([](auto* b) { testing_support::ScaleSizes(b); });

}  // namespace
