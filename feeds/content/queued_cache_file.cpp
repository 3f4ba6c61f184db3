#include "feeds/content/queued_cache_file.h"

#include "feeds/download/cache_file.h"
#include "feeds/download/download_worker.h"
#include "feeds/download/file_download_queue.h"
#include "platform/fs/file_system.h"

std::string QueuedCacheFile(std::string_view url, FeedCheck check, const DownloadContext& context) {
  const std::string cache = CacheFileForUrl(url, FetchIfMissing::kNo, check);
  if (cache.empty() || platform::fs::Exists(cache)) return cache;
  const std::string address(url);
  // No address (a ticker without a selected feed) has nothing to fetch: the stand-in is all.
  if (auto queue = address.empty() ? nullptr : OpenUserDownloadQueue()) {
    // Workers are told only after the entry was accepted.
    if (queue->AddFile(address, cache, check == FeedCheck::kRequireFeed) == QueueStatus::kOk) {
      AnnounceQueuedDownloads();
    }
  }
  if (context.publish) {
    context.publish(address, cache);
  } else {
    (void)PlaceFeedNotAvailable(cache);
  }
  return cache;
}
