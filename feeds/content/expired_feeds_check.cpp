/*
 * Finds cached feeds and button contents that have outlived their time to live and adds them to
 * the download queue in one go. ExpiredFeedsSourcesOf first collects what a check needs, so Run
 * works without the brand or options. Run holds a named mutex while it consults the registry
 * timer, gathers, queues and restarts the timer.
 */
#include "feeds/content/expired_feeds_check.h"

#include <string>

#include "config/brand_configuration.h"
#include "config/data_folders.h"
#include "config/lock_mutex.h"
#include "config/named_objects.h"
#include "config/options.h"
#include "config/registry_timer.h"
#include "feeds/download/cache_file.h"
#include "feeds/download/download_worker.h"
#include "feeds/download/file_download_queue.h"
#include "feeds/list/feed_list.h"
#include "resources/ostrin/strings.h"

namespace {

constexpr const char* kTimerName = "CheckExpiredFeeds";

void AddStaleFeeds(const std::string& folder, CFileDownloadBatchList& stale) {
  auto list = CFeedList::Create(folder + "feedlist.xml");
  // Without a loadable list no feed is added, but Run still goes on to the buttons.
  if (!list.ok() || (*list)->Load() != FeedListLoad::kSuccess) return;
  auto cache_folder = UserDataFolder();
  if (!cache_folder.ok()) return;
  // One digest and one look at the file per feed: the list may be long.
  for (const CFeedListEntry& feed : (*list)->entries()) {
    if (feed.Disabled) continue;
    // Zero and negative values become 0; a bare cast would turn -1 into 4294967295 minutes, and
    // the feed would practically never go stale.
    const unsigned ttl = feed.TimeToLive > 0 ? static_cast<unsigned>(feed.TimeToLive) : 0;
    std::string cache = *cache_folder + CacheFileName(feed.Url);
    if (IsCacheFileFresh(cache, ttl)) continue;
    stale.push_back(CFileDownloadQueue::FileBatch(feed.Url, std::move(cache), true));
  }
}

void AddStaleButtons(const ExpiredFeedsSources& sources, CFileDownloadBatchList& stale) {
  for (const ExpiredFeedsSources::Content& button : sources.buttons) {
    if (IsCacheFresh(button.url, button.time_to_live_minutes)) continue;
    const std::string cache = CacheFileForUrl(button.url, FetchIfMissing::kNo, FeedCheck::kNone);
    stale.push_back(CFileDownloadQueue::FileBatch(button.url, cache, false));
  }
}

}  // namespace

ExpiredFeedsSources ExpiredFeedsSourcesOf(const BrandConfiguration& brand, const Options& options) {
  ExpiredFeedsSources sources;
  sources.user_data_folder = brand.user_data_folder();
  for (const ContentButton& button : brand.content_buttons()) {
    if (!button.cachelocal || !options.IsButtonShown(button.id, button.shown)) continue;
    sources.buttons.push_back({button.buttoncontenturl, button.cachettl});
  }
  return sources;
}

CExpiredFeedsCheck::CExpiredFeedsCheck()
    : mutex_(CreateNamedMutex(
          std::string("ZeltToolbar_CheckExpiredFeeds_") +
          std::string(resources::ostrin::ResourceString(resources::ostrin::kIdsBandClsid)))) {}

CExpiredFeedsCheck::~CExpiredFeedsCheck() = default;

bool CExpiredFeedsCheck::Run(const ExpiredFeedsSources& sources) {
  // Taken before the timer is read: of two windows arriving together, the second waits, then finds
  // the timer already restarted and returns false.
  CLockMutex lock(mutex_.get(), platform::sync::kWaitForever);
  if (!IsRegistryTimerDue(kTimerName)) return false;
  const std::string& folder = sources.user_data_folder;
  if (auto queue = CFileDownloadQueue::Create(folder + kDownloadQueueFileName); queue.ok()) {
    // One locked read-modify-write of the queue for everything that is due, however long the
    // feed list.
    CFileDownloadBatchList stale;
    AddStaleFeeds(folder, stale);
    AddStaleButtons(sources, stale);
    if (!stale.empty() && (*queue)->AddBatches(stale) == QueueStatus::kOk) {
      AnnounceQueuedDownloads();
    }
  }
  // Restarted even when the queue did not open or nothing was stale, so a failed attempt also
  // waits: after a run at 12:00:00, 12:01:00 is still too early and 12:01:01 is due.
  SetRegistryTimer(kTimerName, 0, 0, 1, 0);
  return true;
}
