#pragma once

#include <string>
#include <string_view>

#include "feeds/download/download_file.h"

// The cache file a page is made from, without waiting on the network: when the cache of `url` is
// missing, its fetch goes to the user's download queue (downloadQueue.xml, with feed validation
// when `check` asks for it) and context.publish runs for (url, cache path) at once, which puts the
// brand's stand-in there (PlaceFeedNotAvailable when publish is empty). The download worker later
// replaces the stand-in with the fetched document, publishes it and tells the toolbar window
// (WM_CONTENT_DOWNLOADED), whose controls then reload. An empty `url` queues nothing. A stand-in
// already in place counts as content, as it does after a fetch that failed.
//
// Answers the cache path ("" only when the user data folder cannot be resolved). File work only;
// any thread, meant for the window's.
std::string QueuedCacheFile(std::string_view url, FeedCheck check, const DownloadContext& context);
