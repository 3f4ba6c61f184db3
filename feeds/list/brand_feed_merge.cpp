#include "feeds/list/brand_feed_merge.h"

#include <limits>

#include "config/lock_mutex.h"
#include "config/named_objects.h"
#include "feeds/list/brand_merge_record.h"
#include "feeds/list/feed_list.h"
#include "feeds/list/file_mutex_name.h"

namespace {

CFeedListEntry EntryOf(const BrandFeed& feed) {
  CFeedListEntry entry;
  entry.Url = feed.Url;
  entry.Name = feed.Name;
  entry.TimeToLive = static_cast<std::int32_t>(
      std::min<std::uint32_t>(feed.TimeToLive, std::numeric_limits<std::int32_t>::max()));
  entry.Disabled = feed.Disabled;
  return entry;
}

bool MergeInto(CFeedList& list, const std::vector<BrandFeed>& feeds) {
  bool changed = false;
  for (const BrandFeed& feed : feeds) {
    if (list.ContainsUrl(feed.Url)) continue;
    CFeedListEntry entry = EntryOf(feed);
    if (!list.ReplaceByName(entry)) list.entries().push_back(std::move(entry));
    changed = true;
  }
  return changed;
}

}  // namespace

void MergeBrandFeeds(const std::string& feed_list_path, const std::vector<BrandFeed>& feeds) {
  auto list = CFeedList::Create(feed_list_path);
  if (!list) return;
  // The list's own mutex across the look at the record, the merge and the new record, so that no
  // other writer's save falls between them (ownership is recursive: Modify takes it again).
  const auto mutex = CreateNamedMutex(FileMutexName(feed_list_path));
  CLockMutex lock(mutex.get(), platform::sync::kWaitForever);
  // The brand's start-up runs this on the first window's thread: a list that holds the brand's
  // feeds since the last merge is not read again, however long it is.
  if (BrandFeedsAlreadyMerged(feed_list_path, feeds)) return;
  CFeedList& feed_list = **list;
  const platform::Status merged =
      feed_list.Modify([&](std::vector<CFeedListEntry>&) { return MergeInto(feed_list, feeds); });
  if (merged.ok()) RecordBrandFeedsMerged(feed_list_path, feeds);
}

void InstallFeedListBrandMerge() {
  InstallBrandFeedMerger(&MergeBrandFeeds);
}
