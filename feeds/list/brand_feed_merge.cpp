#include "feeds/list/brand_feed_merge.h"

#include <limits>

#include "feeds/list/feed_list.h"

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
  CFeedList& feed_list = **list;
  (void)feed_list.Modify([&](std::vector<CFeedListEntry>&) { return MergeInto(feed_list, feeds); });
}

void InstallFeedListBrandMerge() {
  InstallBrandFeedMerger(&MergeBrandFeeds);
}
