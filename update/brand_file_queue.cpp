#include "update/brand_file_queue.h"

#include "feeds/download/cache_file.h"
#include "feeds/download/download_worker.h"
#include "feeds/download/file_download_queue.h"

bool QueueBrandFileBatch(const BrandFileBatch& batch) {
  CFileDownloadBatch queued;
  queued.ToolbarVersion = batch.toolbar_version;
  queued.LastUpdateCheck = batch.last_update_check;
  for (const BrandFileBatch::Entry& entry : batch.entries) {
    const std::string cache = CacheFileForUrl(entry.url, FetchIfMissing::kNo, FeedCheck::kNone);
    if (cache.empty()) return false;
    queued.Entries.push_back({entry.url, cache, false, entry.copy_to});
  }
  if (queued.Entries.empty()) return false;
  const auto queue = OpenUserDownloadQueue();
  if (queue == nullptr || queue->AddBatch(queued) != QueueStatus::kOk) return false;
  AnnounceQueuedDownloads();
  return true;
}
